// The HUD, the dialogs and the panels of a run, for `deepwick-drive panels`.

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "drive/arena.h"
#include "drive/panel_pictures.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/local_flags.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_select_item.h"
#include "ui/widgets/info_popups.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_item_detailed.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"
#include "units/hero/trigger.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"
#include "world/hero_lookup.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

/// Items of one type, the best first.
item_list samples(e_item_type type, size_t count) {
    item_list found;
    for (const s_t_item& row : config().m_items) {
        // The count is held between 1 and 5: a stack size of 0 still gives one item, and one of 99
        // gives five.
        if (row.m_type == type) found.push_back(create_item(row.m_id, std::clamp(row.m_stack, 1, 5)));
    }
    // The sort is stable, so items of equal quality keep the order of the table and the same ones
    // are picked on every run.
    std::ranges::stable_sort(found, std::greater{}, [](const item_ptr& each) { return each->m_t_item->m_quality; });
    // Only ever shortens the list. When the table has fewer items than asked for, the caller gets
    // those and no empty entries.
    found.resize(std::min(count, found.size()));
    return found;
}

// The table must hold at least one item of the type, as at(0) throws on an empty list.
item_ptr sample(e_item_type type) { return samples(type, 1).at(0); }
item_ptr diamonds(int count) { return create_item(Constants::DiamondId, count); }
void nothing() {}

void compare_equipment(driver&) {
    // Sorted best first, so back() is the weakest of up to nine pieces and front() the best. The
    // pair is far apart in quality if the table allows it, which gives the comparison something to
    // show.
    const item_list pieces = samples(e_item_equip, 9);
    ui_equip_detailed& popup = *game().m_equip_detailed;
    popup.show_alone(pieces.back());
    // The popup is first opened for one piece alone; its second pane is then filled by hand with
    // the better piece and compared with the first.
    popup.m_equip_des[1]->show(pieces.front(), true);
    popup.m_equip_des[1]->compare_equip(*pieces.back()->m_equip);
    popup.m_equip_des[1]->show_button(tr("t_localization_196"));
    popup.show_tip(tr("100209"));
}

void busy_hud(driver& game) {
    int slot = 0;
    // Fills slots 0 and 1 with the first two candidates, or fewer when there are not as many. The
    // bar is written directly, so the refresh message below has to follow.
    for (const auto& [id, count] : ui_select_item::candidates() | std::views::take(2))
        profile().m_quick_bar[slot++] = id;
    unit_survival_mode& run = *current_run();
    run.m_gear_num = 1;
    // One point more than the m_exp of row 2: a row of 100 would give 101.
    run.add_exp(config().get_t_exp_part(2)->m_exp + 1);
    bus().add_message("refresh_quick_bar");
    bus().add_message(s_message{.m_type = "count_down", .m_values = {tr("t_warning_enemies"), "4"}});
    bus().add_message(s_message{.m_type = "time_event_skip", .m_bools = {true}});
    bus().add_message(s_message{.m_type = "time_limit", .m_values = {"240"}});
    bus().add_message(
        s_message{.m_type = "enter_area", .m_bools = {true}, .m_values = {config().get_t_main_chapter(2)->m_name}});
    // Runs one frame after the last message, so that the HUD is drawn with all of them posted.
    game.step();
}

void fight(driver& game) {
    constexpr int k_warden = 20005020, k_goblin = 20001010;
    enter_arena(game);
    game.play("card 102\ncard 103\ncard 104");
    // The drop lies at the hero's feet and has 1.5 seconds to come to rest before the enemies
    // arrive.
    dw::game().m_item_manager->create_drop(the_hero().position(), sample(e_item_equip), false);
    game.wait(1.5);
    // The enemies come last. Only the short key press and its closing step run after them, so they
    // are still near these places when the picture is taken.
    spawn(k_warden, {7, 0, 2});
    spawn(k_goblin, {-2, 0, 1});
    game.hold(e_key::digit_1, 0.1);
}

void card_shop(driver& game) {
    set_flag("first_buy_card");
    // The coins are set before the shop opens, so its offers are shown against a purse of 400.
    current_run()->set_coins(400);
    ui().show_buy_card();
    // The click fails when its target is not yet shown and reachable, so the shop gets time to
    // open first.
    game.wait(1.5);
    game.click("offers/2/card");
}

void task_card(driver&) {
    // Takes the first task of the table with the type e_die. The result of find is used unchecked,
    // so the table must contain one.
    profile().m_task = game().m_task_manager->add_task(
        std::ranges::find(config().m_task, e_task_type_1::e_die, &s_t_task::m_type_1)->m_id);
    profile().m_task->is_die_complete("0");
    // Marks the task as complete by hand, without any of its work having been done.
    profile().m_task->m_complete = true;
    ui().show_task(true);
}

// Each entry pairs a picture's name with the function that sets the scene. Those that only open a
// panel return at once; those that click into it or need time drive the game themselves.
const camp_picture k_camp_pictures[] = {
    {"hud_camp", [](driver&) { game().show_tip(tr("100149")); }},
    {"confirm", [](driver&) { ui().show_advise(); }},
    {"confirm_priced",
     [](driver&) {
         // Both texts are passed as functions that fetch them when called, and nothing stands in
         // for the action behind the button.
         ui().show_confirm_normal([] { return tr("t_shop_tips_02"); }, [] { return tr("t_localization_474"); }, nothing,
                                  diamonds(40));
     }},
    {"confirm_buy", [](driver&) { ui().show_buy_gold(); }},
    {"accelerate",
     [](driver&) {
         // The end lies one hour after the game's own time, not the real one, so the picture does
         // not change with the day it is taken.
         ui().show_accelerate(
             tr("t_defeated_idle"), tr("t_win_hint"), game().now().add_hours(1), 3, nothing, diamonds(20),
             [] { return true; }, nothing);
     }},
    {"alert", [](driver&) { ui().show_alert(tr("t_shop_tips_02"), tr("t_guide_task")); }},
    {"notice", [](driver&) { ui().show_ui_notice(tr("t_shop_tips_02"), tr("t_guide_task"), nothing); }},
    {"npc_talk", [](driver&) { ui().show_npc_talk(Constants::SmithNpcId); }},
    {"level_up", [](driver&) { ui().show_levelup(1, 5); }},
    {"rewards", [](driver&) { game().show_add_reward(samples(e_item_material, 7), false); }},
    {"rewards_many", [](driver&) { game().show_add_reward(samples(e_item_equip, 12), false); }},
    {"obtained", [](driver&) { game().show_get_tip(tr("t_localization_280"), sample(e_item_usable), ""); }},
    {"item", [](driver&) { game().m_item_detailed->show(sample(e_item_material), nullptr, true); }},
    {"item_buy",
     [](driver&) {
         // Static, so the offer still exists while the popup is open and this function has long
         // returned.
         static const s_t_shop k_offer{.limit = 5, .exchange = Constants::GoldId, .price = 120};
         game().m_item_detailed->show_buy(sample(e_item_usable), k_offer, 1);
         game().m_item_detailed->show_button(tr("t_back_button_02"));
     }},
    {"food", [](driver&) { game().m_food_detailed->show(sample(e_item_usable), true); }},
    {"equipment", compare_equipment},
    {"set_talent", [](driver&) { game().show_gune_detailes(config().m_gunes.at(0)); }},
    {"help",
     [](driver&) {
         game().m_introduce_detailed->show(
             {{tr("t_guide_dig"), tr("t_guide_dig_des")}, {tr("t_hud_task"), tr("t_guide_task")}});
     }},
    {"attributes", [](driver&) { game().show_att_detailed(); }},
    {"attribute_change", [](driver&) { game().show_attr_change([] { ++profile().hero().m_level; }); }},
    {"settings", [](driver& game) { game.click("right_top/setup"); }},
    {"name_entry", [](driver&) { ui().show_inputname(); }},
    {"pointer", [](driver&) { ui().show_point("main_gui/0/bag", e_point_type::Circle, nullptr); }},
    {"story_ending",
     [](driver& game) {
         // Has to come before the wait. Every step ends a shown story while stories are muted, and
         // enter_camp has switched that on, so the ending would be gone after the first frame.
         game.m_mute_stories = false;
         story_manager::_instance->talk("clear_6");
         game.wait(2);
     }},
};

// An empty function, as in hud, takes the run just as it is found.
const dungeon_picture k_dungeon_pictures[] = {
    {"hud", [](driver&) {}},
    {"hud_busy", busy_hud},
    {"hud_building", [](driver& game) { game.play(fmt::format("build {}", Constants::ArcherTowerId)); }},
    {"hud_effects", [](driver& game) { game.click("lamp/root/debuff"); }},
    {"card_shop", card_shop},
    {"defeat", [](driver&) { ui().show_defeated(e_defeated_reason::PlayerDied); }},
    {"defeat_bag",
     [](driver& game) {
         ui().show_defeated(e_defeated_reason::TimeEnd);
         // The panel needs a frame before the click, which looks for its target at once and does
         // not wait for it to appear.
         game.step();
         game.click("ui_defeated/item/add");
     }},
    {"victory", [](driver&) { ui().show_win(); }},
    {"warning", [](driver&) { ui().show_warning(1); }},
    {"guide", [](driver&) { ui().show_guide("main"); }},
    {"guide_task", [](driver&) { ui().show_guide("task"); }},
    {"guide_image", [](driver&) { ui().show_guide_image("seal"); }},
    {"lamp", [](driver& game) { game.click("lamp/root/lamp"); }},
    {"quick_picker", [](driver&) { ui().show_select_item([](int) {}); }},
    {"stela", [](driver&) { ui().show_stela(e_trigger_type::Bean, "t_guide_task"); }},
    {"stela_plain", [](driver&) { ui().show_stela_normal("t_guide_task"); }},
    {"task", task_card},
    {"hud_fight", fight},
};

}  // namespace
}  // namespace dw
