/*
 * Orders the hero's equipment and decides when a piece or a slot may be enhanced, starred or put
 * into resonance, working directly on the profile. The checks that take a tip change nothing else
 * and stop at the first failed condition, so the order of their tests decides which message is
 * shown. Checking and paying are separate steps: a caller asks first, then pays. Slot levels are
 * kept in the profile, apart from each piece's own level, yet both are looked up in the same
 * enhance table.
 */
#include "panels/character/rules/smithing.h"

#include <cmath>
#include <tuple>

#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/player.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

// Returning false lets a check set its tip and leave in one statement.
bool refuse(std::string& tip, std::string text) {
    tip = std::move(text);
    return false;
}

bool hasEnoughGold(const s_t_enhance& step) { return profile().has_res(e_res_slot_gold, step.m_gold); }

bool hasEnoughIron(const s_t_enhance& step) { return profile().has_res(e_res_slot_iron, step.m_iron); }

}  // namespace

bool is_finer(const item& x, const item& y) {
    const auto rank = [](const item& piece) {
        // The id is negated because the tuples are compared with >, so among otherwise equal
        // pieces the smaller id comes first.
        return std::tuple(piece.m_t_item->m_quality, piece.m_equip->m_star, piece.m_equip->m_real_level, -piece.id());
    };
    return rank(x) > rank(y);
}

int sortequips(const item& x, const item& y) {
    if (x.is_worn() != y.is_worn()) return x.is_worn() ? -1 : 1;
    // Gives -1 when x is finer, 1 when y is, and 0 for a tie, which the stable sort leaves in its
    // earlier order.
    return int(is_finer(y, x)) - int(is_finer(x, y));
}

void sort_equipment(item_list& pieces) {
    std::ranges::stable_sort(pieces, [](const item_ptr& x, const item_ptr& y) { return sortequips(*x, *y) < 0; });
}

item_list hero_equipment(const std::function<bool(const item_ptr&)>& test) {
    item_list pieces;
    for (const item_ptr& each : profile().hero().m_items) {
        // Empty places and items that are not equipment are dropped before the test runs, so a
        // test may read m_equip without checking it.
        if (each && each->m_equip && test(each)) pieces.push_back(each);
    }
    sort_equipment(pieces);
    return pieces;
}

const s_t_enhance* next_enhance_step(const item& piece) {
    return config().get_t_enhance(piece.m_equip->m_real_level + 1);
}

bool MaxEnhance(const item& piece) {
    // A piece is at its maximum at its item's own cap or at the end of the table, whichever comes
    // first. The second condition is what lets canEnhance dereference the next step after this
    // check.
    return piece.m_equip->m_real_level >= piece.m_t_item->m_enhance_level || !next_enhance_step(piece);
}

bool canEnhance(const item_ptr& piece, std::string& tip) {
    if (!piece || !piece->m_equip) return refuse(tip, tr("100035"));
    if (MaxEnhance(*piece)) return refuse(tip, tr("100003"));
    const s_t_enhance& step = *next_enhance_step(*piece);
    if (piece->m_equip->m_star < step.m_star) return refuse(tip, tr("100013"));
    if (!hasEnoughGold(step)) return refuse(tip, tr("100004"));
    if (!hasEnoughIron(step)) return refuse(tip, tr("100005"));
    if (profile().m_resonance_level < step.m_resonance) {
        return refuse(tip, config().get_t_language("100170", step.m_resonance));
    }
    return true;
}

bool pay_for(const s_t_enhance& step) {
    // Iron is checked before any gold is taken. Without that, a shortage of iron would show only
    // after the gold had gone.
    return hasEnoughIron(step) && profile().sub_res(e_res_slot_gold, step.m_gold) &&
           profile().sub_res(e_res_slot_iron, step.m_iron);
}

bool enhance_piece(const item& piece) {
    // The row is looked up before the level rises, so going from 4 to 5 pays the price of row 5.
    // Star, resonance and the item's own cap are not tested here; canEnhance covers those.
    if (!pay_for(need(next_enhance_step(piece), "the next enhance row"))) return false;
    ++piece.m_equip->m_real_level;
    return true;
}

bool max_star(const item& piece) {
    return piece.m_equip->m_star >= need(piece.m_equip->m_t_item_quality, "a quality row").m_star_max;
}

bool is_star_copy(const item& piece, const item& copy) {
    // Copies share their id with the piece, so the address is what rules out the piece itself.
    // Both items must be equipment.
    return &copy != &piece && copy.id() == piece.id() && copy.m_equip->m_star == piece.m_equip->m_star &&
           !copy.is_worn();
}

int slot_level(e_item_slot slot) { return profile().m_enhance_levels.get(slot, 1); }

int lowest_slot_level() { return slot_level(get_min_slot()); }

e_item_slot get_min_slot() {
    // The first of equal minimums wins, so the order of this list settles ties: with weapon and
    // head both at 3 and the rest higher, the weapon is returned.
    return std::ranges::min({e_item_slot_weapon, e_item_slot_armor, e_item_slot_shoulder, e_item_slot_shoes,
                             e_item_slot_glove, e_item_slot_head},
                            {}, slot_level);
}

const s_t_enhance* next_slot_step(e_item_slot slot) {
    const int next = slot_level(slot) + 1;
    return next <= config().get_const_int("slot_level_max") ? config().get_t_enhance(next) : nullptr;
}

bool can_enhance_slot(e_item_slot slot, std::string& tip) {
    // Compares enum values by their order, so the slots that can be enhanced must stay between
    // head and shoes.
    if (slot < e_item_slot_head || slot > e_item_slot_shoes) return refuse(tip, tr("100403"));
    const s_t_enhance* step = next_slot_step(slot);
    if (!step) return refuse(tip, tr("100423"));
    // Testing the lowest level makes all six slots keep pace: with m_common at 5, one slot still
    // at 4 holds back the others.
    if (lowest_slot_level() < step->m_common) return refuse(tip, config().get_t_language("100405", step->m_common - 1));
    if (!hasEnoughGold(*step) || !hasEnoughIron(*step)) return refuse(tip, tr("100404"));
    return true;
}

float slot_bonus_at(float base, const s_t_enhance& step) { return base * step.m_parts_level; }

float sheet_att_with_slot_at(e_item_slot slot, int level, e_unit_attribute att) {
    // The destructor puts the real level back after the return value has been worked out, and also
    // if the calculation throws.
    struct put_back {
        int& m_level;
        int m_kept;
        ~put_back() { m_level = m_kept; }
    };
    int& slot_level_now = profile().m_enhance_levels[slot];
    const put_back restore{slot_level_now, slot_level_now};
    slot_level_now = level;
    return profile().hero().peek_att(att);
}

int open_resonance_places() { return need(profile().get_t_vip(), "the VIP row").m_resonance; }

item_list resonance_candidates() {
    const player& me = profile();
    item_list pieces = me.hero().m_items;
    pieces.insert(pieces.end(), me.m_warehouse.begin(), me.m_warehouse.end());
    // The best piece is recognised by identity, not by its values, so an equal twin of it remains
    // a candidate. The list is a copy, and erasing from it leaves the bag alone.
    std::erase_if(pieces, [&](const item_ptr& each) {
        return !each || !each->m_equip || each->m_equip->m_resonance ||
               each->m_equip == me.get_highest_equip(each->m_equip->slot(), true, false);
    });
    std::ranges::stable_sort(pieces, [](const item_ptr& x, const item_ptr& y) { return is_finer(*x, *y); });
    return pieces;
}

bool can_resonate(const equip& piece, std::string& tip) {
    const player& me = profile();
    if (me.m_resonance_level < piece.m_real_level) return refuse(tip, tr("100168"));
    // A place that is cooling down still counts as taken: 3 resonating pieces and 2 cooldowns fill
    // 5 places.
    if (std::ssize(me.m_resonance) + std::ssize(me.m_resonance_cooldown) >= open_resonance_places()) {
        return refuse(tip, tr("100169"));
    }
    return true;
}

void enter_resonance(const std::shared_ptr<equip>& piece) {
    // The flag and the list must change together, because resonance_candidates goes by the flag
    // and can_resonate by the list's size. Nothing is checked here, so can_resonate has to be
    // asked first.
    piece->m_resonance = true;
    profile().m_resonance.push_back(piece);
}

bool end_resonance_cooldowns() {
    // A cooldown ending exactly now is already over.
    return std::erase_if(profile().m_resonance_cooldown, [](date_time end) { return game().now() >= end; }) > 0;
}

}  // namespace dw
