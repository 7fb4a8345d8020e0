/*
 * Does the camp's chores between visits by clicking through its pages. The profile tells what
 * there is to do, and the clicks do it. Steps joined by && stop at the first button that can't be
 * clicked, so a chore with nothing to do simply ends. Chores may leave their pages open, because
 * `settle` brings the bare camp back before the next one.
 */
#include "drive/campaign/housekeeper.h"

#include "core/data/game_data.h"
#include "core/loading.h"
#include "core/sys.h"
#include "drive/campaign/delver.h"
#include "platform/input/input.h"
#include "platform/scene/engine.h"
#include "platform/widgets/widget_system.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/widgets/icons.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr double k_pause = 0.35;
constexpr int k_most_presses = 60;
constexpr int k_tonic = 3000100;

// Gives a copy, so that loops can go on while wearing, opening or decomposing changes the hero's
// own list.
item_list bag() {
    const item_list& all = profile().hero().m_items;
    return {all.begin() + k_bag_start, all.end()};
}

/// Roughly what the character sheet's power would gain from a piece.
float worth(const item_ptr& piece) {
    if (!piece) return 0;
    const auto att = [&](int which) { return piece->m_equip->get_att(static_cast<e_unit_attribute>(which), true); };
    // With 100 in attribute 1, 10 and 5 in 3 and 4, and 2 and 1 in 5 and 6, this gives 100 + 90 +
    // 24 = 214. An empty slot is worth 0.
    return att(1) + 6 * (att(3) + att(4)) + 8 * (att(5) + att(6));
}

}  // namespace

// Waits before the first look, so that what a click brings up has time to appear, and goes on
// while the mask is shown.
void housekeeper::answer_pop_ups() {
    do m_game.wait(k_pause);
    while (answer_pop_up(m_game) || m_game.find_shown("mask_enabled"));
    m_game.check_errors();
}

// True means that the click was made, not that it had an effect.
bool housekeeper::press(std::string_view path) {
    if (!m_game.can_click(path)) return false;
    m_game.click(path);
    answer_pop_ups();
    return true;
}

bool housekeeper::press_icon(const item_ptr& shown) {
    if (!shown) return false;
    const widget_system& widgets = use<widget_system>();
    for (const ui_item_icon* icon : engine::current().root().get_all_below<ui_item_icon>()) {
        // Some lists show a copy of what stacks.
        const bool is_it =
            icon->m_item == shown || (icon->m_item && !shown->m_equip && icon->m_item->id() == shown->id());
        if (!is_it || !widgets.is_shown(icon->owner())) continue;
        // It may be further down its list.
        for (int turns = 0; turns < 20 && !widgets.is_reachable(icon->owner()); ++turns) {
            // The icon's place is read anew on each turn because the list has moved. The pointer
            // goes to the middle of the icon's column first, so that the wheel acts on what lies
            // there.
            const vec2 at = widgets.window_box(icon->owner()).centre();
            const vec2 middle{at.x, widgets.window_size().y / 2};
            use<input>().inject(input_event::pointer(input_event::kind::pointer_move, middle));
            use<input>().inject(input_event::pointer(input_event::kind::wheel, {0, at.y > middle.y ? 1 : -1}));
            m_game.wait(k_pause);
        }
        if (!widgets.is_reachable(icon->owner())) continue;
        m_game.click(icon->owner());
        m_game.wait(k_pause);
        return true;
    }
    return false;
}

void housekeeper::settle() {
    // The camp must be reachable on three looks in a row, as something may still pop up after the
    // first. Outside the camp it returns as soon as loading is done.
    for (int tries = 0, quiet = 0; quiet < 3; ++tries) {
        if (tries == k_most_presses) fail("the camp is out of reach:\n{}", m_game.describe_screen());
        answer_pop_ups();
        if (game().m_loading->owner().is_active()) m_game.wait_for_loading();
        if (!profile().m_at_home) return;
        quiet = m_game.can_click("ui_camp/entrance") ? quiet + 1 : 0;
        if (quiet == 0 && !answer_pop_up(m_game)) m_game.hold(e_key::escape, 0);
    }
}

void housekeeper::do_the_rounds() {
    // Wearing must come before decomposing, which takes every piece of equipment left in the bag.
    // Both run again after the chests, which may bring better pieces, and enhancing follows so
    // that the gold goes into what is finally worn.
    for (const auto chore : {&housekeeper::collect_idle_rewards, &housekeeper::sweep, &housekeeper::wear_the_best,
                             &housekeeper::decompose_the_rest, &housekeeper::claim_missions, &housekeeper::open_parcels,
                             &housekeeper::open_chests, &housekeeper::wear_the_best, &housekeeper::decompose_the_rest,
                             &housekeeper::enhance, &housekeeper::claim_missions, &housekeeper::learn_talents}) {
        settle();
        (this->*chore)();
    }
    settle();
}

void housekeeper::claim_missions() {
    if (!profile().has_complete_mission()) return;
    press("main_gui/0/mission");
    for (const char* tab : {"ui_mission/menu/0", "ui_mission/menu/1", "ui_mission/menu/2"}) {
        press(tab);
        for (int left = k_most_presses; left > 0 && press("get");) --left;
    }
}

void housekeeper::collect_idle_rewards() { press("ui_camp/entrance") && press("pile/box"); }

/// Takes the newest challenge's loot once more, which is allowed when it has been cleared.
void housekeeper::sweep() {
    if (!press("ui_camp/entrance") || !press("ways/challenge")) return;
    m_game.wait(1);
    press("ui_main_chapter/go") && press("ui_challenge/frame/explore");
}

void housekeeper::open_chests() {
    press("ui_camp/box");
    for (const auto& [key, button] :
         {std::pair{Constants::GoldKeyId, "gold/open"}, {Constants::BronzeKeyId, "bronze/open"}}) {
        // Ends when the keys run out, the bag has no room or the button can't be clicked.
        while (profile().has_item(key, 1) && !profile().is_bag_full(3) && press(button)) {
            m_game.wait(1.5);
            answer_pop_ups();
            if (m_game.find_shown("ui_equip_detailed")) m_game.hold(e_key::escape, 0);
            answer_pop_ups();
        }
    }
}

void housekeeper::open_parcels() {
    press("main_gui/0/bag");
    for (const item_ptr& each : bag()) {
        if (each->type() != e_item_random_chest && each->type() != e_item_gift_pack) continue;
        // The count is taken before the first is opened, as `m_num` may change while the stack is
        // used up.
        for (int left = each->m_num; left > 0 && press_icon(each); --left) {
            press("button_root/button");
            if (m_game.find_shown("ui_item_detailed")) m_game.hold(e_key::escape, 0);
        }
    }
}

void housekeeper::wear_the_best() {
    press("main_gui/0/bag");
    for (const item_ptr& each : bag()) {
        // Each piece is compared with what is worn at that moment. With 100 worn and 120 and 150
        // in the bag, both are put on in turn; had 150 come first, 120 would be passed over.
        if (!each->m_equip || worth(each) <= worth(profile().get_item(each->m_t_item->m_slot))) continue;
        if (press_icon(each)) press("button_root/button");
    }
}

void housekeeper::open_smithy(std::string_view tab) {
    press("ui_camp/blacksmith") && press("ui_npc_talk/frame/root/1") && press(tab);
    if (m_game.find_shown("ui_introduce_detailed")) m_game.hold(e_key::escape, 0);
    answer_pop_ups();
}

void housekeeper::decompose_the_rest() {
    if (std::ranges::none_of(bag(), [](const item_ptr& each) { return !!each->m_equip; })) return;
    open_smithy("tab_decompose");
    if (!m_game.can_click("left/decompose")) return;
    for (const item_ptr& each : bag()) {
        // Puts the pieces in one at a time; the two presses after the loop decompose them
        // together.
        if (each->m_equip && press_icon(each)) press("button_root/button");
    }
    press("left/decompose");
    press("ui_double_select/frame/ok");
}

// The slots first, as what is spent on them outlasts any piece.
void housekeeper::enhance() {
    const auto gold = [] { return profile().get_res(e_res_slot_gold); };
    // With 1,000 gold, no new pass over the slots starts at 500 or less. A pass that spends
    // nothing also ends the loop, and the pieces then get what is left.
    const int kept_for_pieces = gold() / 2;
    open_smithy("tab_enhance_ex");
    for (int before = -1; gold() != before && gold() > kept_for_pieces;) {
        before = gold();
        for (const char* slot : {"4", "5", "3", "1", "2", "6"})
            press(fmt::format("slots/{}", slot)) && press("right/enhance");
    }
    press("tab_enhance");
    for (int before = -1; gold() != before;) {
        before = gold();
        for (const int slot : {4, 5, 3, 1, 2, 6}) {
            if (!press_icon(profile().get_item(slot)) || !press("button_root/button")) continue;
            press("left/enhance");
        }
    }
}

void housekeeper::learn_talents() {
    if (!profile().has_complete_skill_book()) return;
    press("main_gui/0/skill_book");
    for (const s_t_skill_book& row : config().m_skill_book) {
        // Asks again for each row, since learning one may have spent the last point.
        if (!profile().has_res(e_res_slot_skill, 1) || profile().get_skill_book(row.m_id)) continue;
        if (!press(fmt::format("skill_list/root/{}", row.m_id))) continue;
        press("ui_skill_book_des/button");
    }
}

void housekeeper::set_out(const s_t_map& map) {
    for (const char* step : {"ui_camp/entrance", map.is_challenge() ? "ways/challenge" : "ways/entrance"}) press(step);
    m_game.wait(1);
    // Only the button that belongs to the open page can be clicked; the other press does nothing.
    for (const char* step : {"ui_main_chapter/go", "ui_challenge/frame/button"}) press(step);
    // The dungeon is only entered once its loading is done, which on a busy machine can outlast the press.
    m_game.wait_for_loading();
    // Compares addresses, so `map` must be the configuration's own row and not a copy.
    if (profile().m_last_dungeon.first != &map)
        fail("the way to {} is shut:\n{}", map.m_map_id, m_game.describe_screen());
    answer_pop_ups();
}

void housekeeper::fill_belt() {
    for (const auto& [place, id] : {std::pair{0, Constants::BandageId}, {1, k_tonic}}) {
        // The list is kept in a variable because `remedy` points into it.
        const item_list carried = bag();
        const auto remedy = std::ranges::find(carried, id, &item::id);
        if (remedy == carried.end() || !press(fmt::format("quickbar/{}/add", place))) continue;
        press_icon(*remedy);
        answer_pop_ups();
    }
}

void housekeeper::go_home() {
    for (int tries = 0; !profile().m_at_home; ++tries) {
        if (tries == k_most_presses) fail("there is no way home:\n{}", m_game.describe_screen());
        // One button at most is pressed per round, and a confirmation that it brings up is
        // answered in the next.
        press("ui_win/button_root/revive") || press("ui_defeated/button_root/continue") ||
            press("ui_double_select/frame/ok") || press("main_gui/0/go_home");
        answer_pop_ups();
        if (!m_game.find_shown("ui_double_select")) m_game.wait(3);
    }
    settle();
}

}  // namespace dw
