/*
 * Presents one map with its goals and leads to entering it or, for a main chapter, to sweeping it
 * for rewards. Init fills the frame and binds the buttons to the given map. The explore button
 * opens a detail view whose ok button sweeps, and that view stays open so the player can go on
 * while sweeps are left. Entering differs by kind: a challenge brings a boss task and a counter,
 * while a chapter sets the current dungeon.
 */
#include "panels/shop/adventure/ui_challenge.h"

#include "panels/shop/rules/rewards.h"
#include "panels/shop/shop_panel.h"
#include "player/missions/task_manager.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr int k_sound_open = 45;
constexpr int k_sound_set_out = 46;

int sweeps_left() { return vip_row().m_explorations - profile().m_explorations_count; }

}  // namespace

DW_COMPONENT(ui_challenge);

void ui_challenge::on_first_enable() {
    view(this, "close").on_click(close);
    view(this, "ui_detail/close").on_click([this] { view(this, "ui_detail").hide(); });
}

void ui_challenge::Init(const s_t_map& map) {
    game().play_sound(k_sound_open);
    const view frame = view(this, "frame").show();
    frame["name"].text(map.m_name);
    frame["des"].text(map.m_des);
    frame["boss"].picture(map.m_monster_icon());
    frame[game().m_language == e_language::Simplified ? "seal_cn" : "seal_en"].hide();
    show_targets(map);
    view(this, "ui_detail").hide();

    // The handlers keep a reference, so the map must outlive them.
    frame["button"].on_click([&map] {
        enter(map);
        close();
    });
    // Hidden for a challenge, which the cast to a main chapter below depends on.
    frame["explore"].show(!map.is_challenge()).on_click([this, &map] {
        if (profile().m_main_chapter_id < map.m_id) return refuse("100105");
        show_detail(static_cast<const s_t_main_chapter&>(map));
    });
}

void ui_challenge::show_targets(const s_t_map& map) {
    const view list = view(this, "frame/target_root").clear();
    for (int index = 0; index < std::ssize(map.m_target_type); ++index) {
        std::string description;
        // Also fills the description that the row needs, so it runs first.
        const bool met = game().m_task_manager->is_complete_target(map, index, description);
        const view row = list.add_row(m_target_sub);
        row["type"].text(description)["line"].show(met);
        // A goal's star is earned with it: grey until then.
        row["star"].grey(!met).tint(met ? k_white : theme_color("off"));
    }
}

void ui_challenge::enter(const s_t_map& map) {
    game().play_sound(k_sound_set_out);
    player& hero = profile();
    // The task is added before the map is created; the is_die_complete call on it waits until
    // create_map has run.
    if (map.is_challenge())
        hero.m_task = game().m_task_manager->add_task(static_cast<const s_t_chapter&>(map).m_boss_id);
    world().create_map(map, "0", "rope");
    if (map.is_challenge()) {
        if (hero.m_task) hero.m_task->is_die_complete("0");
        ++hero.m_challenge_count[map.m_id];
    } else {
        hero.m_dungeons_id = map.m_id;
        config().custon_event(fmt::format("enter_{}", map.m_id));
    }
}

void ui_challenge::show_detail(const s_t_main_chapter& main) {
    item_list finds;
    // Samples for display; the rewards themselves are made by clean_rewards at each sweep.
    for (const int id : main.m_explore_item) finds.push_back(create_item(id));
    const view detail = view(this, "ui_detail").show();
    show_rewards(detail["frame/item_root"], finds);
    show_sweeps_left();
    detail["frame/button_root/ok"].on_click([this, &main] { sweep(main); });
}

void ui_challenge::show_sweeps_left() {
    view(this, "ui_detail/frame/count").text(tr_with("t_localization_518", sweeps_left()));
}

void ui_challenge::sweep(const s_t_main_chapter& main) {
    if (sweeps_left() <= 0) return refuse("100411");
    const item_list rewards = clean_rewards(main);
    // Both refusals come before the count goes up, so a refused sweep costs none of the allowance.
    if (profile().is_bag_full(rewards)) return refuse("100001");
    ++profile().m_explorations_count;
    game().show_add_reward(rewards, false);
    report_once("first_explore");
    show_sweeps_left();
}

void ui_challenge::close() {
    ui().hide();
    game().play_sound(ui_sound::k_click);
}

}  // namespace dw
