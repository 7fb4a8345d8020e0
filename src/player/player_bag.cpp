/*
 * Moves items into and out of the hero's list and the warehouse, and pays for purchases. The
 * hero's list is one vector: entries below `k_bag_start` are equipment slots and may be null,
 * while the bag follows without gaps. An arriving item is first offered to `take_unkept`, then
 * checked for space and announced, and ends as a resource, a worn piece or bag stacks. Space is
 * measured in entries, not in item counts, against the limits of the VIP row. Purchases check the
 * price, then the space as it will be after payment, and take the payment before handing over
 * goods.
 */
#include <span>

#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/gift_pack.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/items/stacking.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"

namespace dw {
namespace {

constexpr int k_sound_no_room = 52;

/// The entries behind the equipment slots.
std::span<const item_ptr> bag_of(const player& me) { return std::span(me.hero().m_items).subspan(k_bag_start); }

// Sums the stack sizes, not the entries. The null test lets it run over the whole hero list, where
// an equipment slot may be empty, as well as over the bag alone.
int count_in(std::span<const item_ptr> entries, int id) {
    int count = 0;
    for (const item_ptr& entry : entries) {
        if (entry && entry->id() == id) count += entry->m_num;
    }
    return count;
}

const s_t_vip& allowance(const player& me) { return need(me.get_t_vip(), "the VIP row"); }

void tell_shortage(const item& price) { game().show_tip(config().get_t_language("100107", price.m_t_item->m_name)); }

}  // namespace

// Answers true on each path, even when the item ends up on the ground, so the result does not tell
// whether it reached the bag.
bool player::add_item(const item_ptr& citem, bool cnew, bool fly_effect) {
    if (take_unkept(*citem)) return true;
    if (is_bag_full(citem)) {
        game().m_item_manager->create_drop(m_unit->position(), citem, true);
        return true;
    }

    citem->m_new = cnew;
    // Comes before stacking, which lowers the count of `citem`, possibly to 0.
    announce_item(citem, cnew, fly_effect);
    if (citem->type() == e_item_res) {
        add_res(citem->m_t_item->get_value_int(0), citem->m_num);
        return true;
    }
    // An identified piece goes straight on when its slot is empty. This path skips the handbook
    // entry and the resonance update below.
    if (citem->m_equip && !get_item(citem->m_equip->slot()) && citem->is_identify()) {
        wear(citem);
        return true;
    }

    item_list& items = hero().m_items;
    fill_stacks(items, *citem);
    // Only what the existing stacks could not take becomes a new entry. `m_pos` is the index in
    // the whole list, equipment slots included.
    if (citem->m_num > 0) {
        citem->m_pos = static_cast<int>(items.size());
        items.push_back(citem);
    }
    if (citem->m_equip) update_resonance_level();
    if (citem->type() == e_item_usable) bus().add_message("refresh_quick_bar");
    record_in_handbook(citem->id());
    return true;
}

/// Applies an item that is spent on arrival; false for any other. Outside a run, what belongs to a run is lost.
bool player::take_unkept(const item& citem) {
    unit_survival_mode* const run = m_unit->m_unit_player ? m_unit->m_unit_player->m_survival.get() : nullptr;
    switch (citem.type()) {
        case e_item_autouse: use_item(citem); return true;
        case e_item_activity: set_activity(m_activity() + citem.m_num); return true;
        case e_item_gamepass: add_gamepass_exp(citem.m_num); return true;
        // The three run cases answer true even without a run, or `add_item` would go on to put the
        // item in the bag. Experience is the count times the row's value, so 3 items worth 20 give
        // 60; coins and gear go by the count alone.
        case e_item_survival_exp:
            if (run) run->add_exp(citem.m_num * citem.m_t_item->get_value_int(0));
            return true;
        case e_item_survival_coin:
            if (run) run->set_coins(run->m_coins() + citem.m_num);
            return true;
        case e_item_survival_gear:
            if (run) run->m_gear_num += citem.m_num;
            return true;
        default: return false;
    }
}

// Nothing here lowers the count of the item, so taking it away is left to the caller.
void player::use_item(const item& citem) {
    const auto effect = skill_manager::create_skill(citem.m_t_item->get_value_int(0), 0, m_unit);
    m_unit->action(effect->row().m_action, effect);
}

void player::announce_item(const item_ptr& citem, bool cnew, bool fly_effect) {
    // The tip replaces the flying icon: a new item of golden quality or better gets no effect,
    // even if `fly_effect` is set.
    if (cnew && citem->m_t_item->m_quality >= e_item_golden) {
        game().show_get_tip(tr("t_settlement_tip_07"), citem, "bag");
    } else if (fly_effect && game().m_ui_root) {
        game().show_get_effect(game().m_ui_root->position(), "bag",
                               citem->m_stone ? citem->m_stone->picture() : citem->get_icon());
    }
}

void player::record_in_handbook(int item_id) {
    const auto& entries = config().m_handbook;
    // Looks the row up by item id but records the row's own id. An item without a row is passed
    // over.
    const auto entry = std::ranges::find(entries, item_id, &s_t_handbook::m_handbook);
    if (entry != entries.end()) add_once(m_handbook, entry->m_id);
}

bool player::need_bag_space(const item& citem) const {
    return citem.type() != e_item_res && needs_entry(hero().m_items, citem);
}

bool player::need_bag_space(const item& citem, int& remain) const {
    const bool needed = need_bag_space(citem);
    // A `remain` of 0 has two meanings: no new entry is needed, or one is needed and the stacks
    // have no room. With room for 4 in the stacks and 10 arriving, it is 4.
    remain = needed ? stack_room(hero().m_items, citem) : 0;
    return needed;
}

/// Counted from the back, as that is where `consume_item` takes from.
int player::release_bag_space(int id, int num) const {
    const auto bag = bag_of(*this);
    int emptied = 0;
    for (auto entry = bag.rbegin(); entry != bag.rend(); ++entry) {
        if ((*entry)->id() != id) continue;
        // A stack that is only partly used keeps its entry, so counting ends here. Paying 7 from
        // stacks of 5 and 3, the 3 at the back, empties one: the 3 goes, and the remaining 4 leave
        // 1 in the other.
        if (num < (*entry)->m_num) break;
        num -= (*entry)->m_num;
        ++emptied;
    }
    return emptied;
}

// Asks whether `count` more entries would exceed the limit. With 39 of 40 used, 1 still fits and 2
// do not. The count may be negative when a payment frees more entries than the goods need.
bool player::is_bag_full(int count) const { return allowance(*this).m_bag < count + std::ssize(bag_of(*this)); }

bool player::is_bag_full(const item_ptr& citem) const { return need_bag_space(*citem) && is_bag_full(1); }

bool player::is_bag_full(const item_list& citems, int release_space) const {
    const auto needed = std::ranges::count_if(citems, [&](const item_ptr& each) { return need_bag_space(*each); });
    return is_bag_full(static_cast<int>(needed) - release_space);
}

bool player::is_bag_full(const item_ptr& citem, const item_ptr& exchange) const {
    return need_bag_space(*citem) && is_bag_full(1 - release_bag_space(exchange->id(), exchange->m_num));
}

bool player::is_bag_full(const item_list& citems, const item_ptr& exchange) const {
    return is_bag_full(citems, release_bag_space(exchange->id(), exchange->m_num));
}

bool player::is_bag_full(const item_list& citems, int& num, ordered_map<int, int>& index_num) const {
    index_num.clear();
    for (int i = 0; i < std::ssize(citems); ++i) {
        if (int remain = 0; need_bag_space(*citems[i], remain)) index_num[i] = remain;
    }
    // With 38 entries used, 4 more needed and a limit of 40, `num` is 2. When everything fits it
    // is 0 or negative, the latter being the entries left over.
    num = static_cast<int>(bag_of(*this).size() + index_num.size()) - allowance(*this).m_bag;
    return num > 0;
}

// Unlike the bag's check, this makes no exception for resources.
bool player::need_warehouse_space(const item& citem) const { return needs_entry(m_warehouse, citem); }

bool player::is_warehouse_full(int count) const {
    return allowance(*this).m_warehouse < count + std::ssize(m_warehouse);
}

bool player::is_warehouse_full(const item_ptr& citem) const {
    return need_warehouse_space(*citem) && is_warehouse_full(1);
}

bool player::is_warehouse_full(const item_list& citems) const {
    const auto needs_space = [&](const item_ptr& each) { return need_warehouse_space(*each); };
    return is_warehouse_full(static_cast<int>(std::ranges::count_if(citems, needs_space)));
}

bool player::add_warehouse(const item_ptr& citem) {
    if (is_warehouse_full(citem)) return false;
    item_manager::AddItem(m_warehouse, citem);
    return true;
}

// Matches the very object, not its id, and does nothing when it is not stored here.
void player::remove_warehouse(const item_ptr& citem) { std::erase(m_warehouse, citem); }

item_ptr player::get_item(int slot) const {
    const item_list& items = hero().m_items;
    return slot >= 0 && slot < std::ssize(items) ? items[slot] : nullptr;
}

// Includes worn pieces, which `consume_item` does not touch. `has_item` can therefore be true for
// a price that `consume_item` then refuses.
int player::get_item_num(int id) const {
    if (int slot = 0; is_res(id, slot)) return get_res(slot);
    return count_in(hero().m_items, id);
}

void player::remove_item(const item_ptr& citem) {
    item_list& items = hero().m_items;
    const auto entry = std::ranges::find(items, citem);
    // A null `citem` would match an empty equipment slot, so it is ruled out. An item that lies
    // elsewhere also ends here, which lets `discard_item` call this without knowing where the item
    // is.
    if (!citem || entry == items.end()) return;
    // Erasing an equipment slot would shift every later entry out of its place, so a worn piece is
    // taken off instead.
    if (const int index = static_cast<int>(entry - items.begin()); index < k_bag_start) {
        take_off(index);
    } else {
        items.erase(entry);
    }
    if (citem->m_equip) update_resonance_level();
}

void player::remove_item(int id) {
    const item_list& items = hero().m_items;
    // The search starts at the equipment slots, so a worn piece is found before one of the same
    // row in the bag.
    const auto entry = std::ranges::find_if(items, [&](const item_ptr& each) { return each && each->id() == id; });
    if (entry != items.end()) remove_item(*entry);
}

void player::discard_item(const item_ptr& citem) {
    if (citem->m_equip && citem->m_equip->m_resonance) leave_resonance(citem->m_equip);
    remove_warehouse(citem);
    remove_item(citem);
}

bool player::consume_item(int id, int num) {
    if (int slot = 0; is_res(id, slot)) return sub_res(slot, num);
    // Settles the outcome before anything changes, and guarantees that the loop below ends inside
    // the bag, where entries are not null.
    if (count_in(bag_of(*this), id) < num) return false;

    // Walking backwards keeps the index valid, as an erased entry shifts only those already
    // visited. Taking 4 from stacks of 5 and 3, the 3 at the back, discards the 3 and leaves 4 in
    // the other.
    for (int index = static_cast<int>(hero().m_items.size()) - 1; num > 0; --index) {
        const item_ptr entry = get_item(index);
        if (entry->id() != id) continue;
        if (num < entry->m_num) {
            entry->m_num -= num;
            break;
        }
        num -= entry->m_num;
        discard_item(entry);
    }
    return true;
}

bool player::consume_item_type(e_item_type type) {
    const auto bag = bag_of(*this);
    // Searches from the front, while `consume_item` takes from the back.
    const auto entry = std::ranges::find(bag, type, &item::type);
    if (entry == bag.end()) return false;
    if ((*entry)->m_num > 1) {
        --(*entry)->m_num;
    } else {
        discard_item(*entry);
    }
    return true;
}

bool player::buy_item(const item_list& items, const item_ptr& exchange) {
    if (!has_item(exchange->id(), exchange->m_num)) {
        tell_shortage(*exchange);
        return false;
    }
    if (is_bag_full(items, exchange)) {
        game().show_tip(tr("100025"));
        return false;
    }
    // The goods are shown only if the payment went through.
    return consume_item(exchange->id(), exchange->m_num) && game().show_add_reward(items, false);
}

bool player::buy_item(int item_id, int item_value, int exchange_id, int price) {
    const item_ptr payment = create_item(exchange_id, price);
    if (!has_item(exchange_id, price)) {
        // The tip appears only for a resource; a shortage of another item is refused silently.
        if (payment->type() == e_item_res) tell_shortage(*payment);
        return false;
    }
    const item_list goods = item_manager::takeapart_item(create_item(item_id, item_value));
    if (is_bag_full(goods, payment)) {
        game().show_tip(tr("100025"));
        game().play_sound(k_sound_no_room);
        return false;
    }
    // Paying comes first because the space check counted on the entries it frees. Otherwise
    // `add_item` could find the bag full and drop goods beside the hero.
    if (!consume_item(exchange_id, price)) return false;
    for (const item_ptr& stack : goods) add_item(stack, false, false);
    return true;
}

void player::add_identify(const item_ptr& citem) {
    // The tip appears only the first time an identify id is recorded, so items sharing that id
    // announce it once.
    if (add_once(m_identifys, citem->m_t_item->m_identify_id)) game().show_get_tip(tr("t_get_item_tip_01"), citem, "");
}

void player::item_old() {
    for (const item_ptr& entry : hero().m_items) {
        if (entry) entry->m_new = false;
    }
}

bool player::can_open_gift() const {
    return std::ranges::any_of(bag_of(*this), [](const item_ptr& entry) { return is_ripe_level_pack(*entry); });
}

}  // namespace dw
