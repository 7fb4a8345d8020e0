/*
 * Fills the task card from the current dungeon task and stamps it when the task is complete. The
 * first opening after completion starts the celebration: it reports the win, pauses play, blocks
 * input with a mask and lets the seal fall. Later openings show the seal already in place. Closing
 * the card resumes play.
 */
#include "ui/panels/ui_task.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/scroll.h"
#include "player/map_reports.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_stamp_delay = 0.5F;
constexpr float k_stamp_seconds = 0.2F;
constexpr float k_stamp_start_scale = 7;
constexpr float k_stamp_jolt = 9;

std::string color_tag(color value) {
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5, then 128, written as 80. Alpha is
    // left out.
    const glm::ivec4 bytes(value * 255.F + 0.5F);
    return fmt::format("<color=#{:02x}{:02x}{:02x}>", bytes.r, bytes.g, bytes.b);
}

}  // namespace

DW_COMPONENT(ui_task);
DW_COMPONENT(ui_task_complete);

void ui_task::on_first_enable() {
    view(this, "frame/seal").picture(config().get_language_texture("seal"));
    view(this, "close").on_click([this] { close(); });
}

void ui_task::close() {
    view(this).hide();
    game().play_sound(ui_sound::k_task_close);
    game().m_game_pause = false;
}

std::string ui_task::colored_tip(const std::string& tip, bool complete) {
    // With no opening parenthesis the second search starts at npos and fails too, so one test
    // covers both. In "Rats (2/5)" the colour encloses just 2/5.
    const size_t open = tip.find('('), shut = tip.find(')', open);
    if (shut == std::string::npos) return tip;
    return tip.substr(0, open + 1) + color_tag(good_or_bad(complete)) + tip.substr(open + 1, shut - open - 1) +
           "</color>)";
}

void ui_task::on_enable() {
    const std::shared_ptr<dungeon_task> current = profile().m_task;
    // Without a task there is nothing to show, so the card closes itself at once.
    if (!current) return owner().set_active(false);

    const view frame = view(this, "frame");
    frame["name"].text(current->m_t_task->m_name);
    frame["describe/des"].text(current->m_t_task->m_des);
    frame["tips/Viewport/root"].list(
        at("tip_sub"), std::views::iota(size_t{0}, current->m_tips.size()),
        [&](view row, size_t i) { row["Text"].text(colored_tip(current->m_tips[i], current->m_completes.at(i))); });
    frame["targets"].show(!current->m_tips.empty());
    frame["tips"].as<scroll>().scroll_to_top();
    frame["complete"].show(current->m_complete);

    const bool celebrated = m_task_id == current->m_t_task->m_id;
    // A task not yet celebrated keeps its seal hidden until stamp shows it. The scale is set back
    // to 1 for a seal that is already in place.
    frame["seal"].show(current->m_complete && celebrated)->set_local_scale(1);
    if (current->m_complete && !celebrated) celebrate(*current);
    game().play_sound(ui_sound::k_task_open);
}

void ui_task::celebrate(const dungeon_task& done) {
    // Remembered before anything else, so that opening the card again does not report the win
    // twice.
    m_task_id = done.m_t_task->m_id;
    profile().m_last_dungeon.second = true;
    report_map_won(need(world().m_t_map, "the map"));
    profile().complete_mission(e_mission_type::target, {m_task_id});

    game().m_game_pause = true;
    ui().set_mask(true);
    // The stamp lifts the mask, also when the card has been swept away meanwhile.
    after("complete", k_stamp_delay, [this] { stamp(); });
}

void ui_task::stamp() {
    game().play_sound(ui_sound::k_stamp);
    node& seal = *view(this, "frame/seal").show();
    seal.set_local_scale(k_stamp_start_scale);
    // The seal shrinks from 7 times its size to 1 in 0.2 seconds. Only on landing does the mask
    // lift, about 0.7 seconds after the celebration began, and the card shake.
    tween::scale(seal, 1, k_stamp_seconds).ease(e_ease::in_quad).then([this] {
        ui().set_mask(false);
        tween::shake(at("frame"), {k_stamp_jolt, k_stamp_jolt, 0}, k_stamp_seconds);
        game().play_sound("music/mission_complete");
    });
}

void ui_task_complete::on_first_enable() {
    // The click ends the pause that on_enable began.
    view(this).on_click([] { game().m_game_pause = false; });
}

void ui_task_complete::on_enable() {
    game().m_game_pause = true;
    game().play_sound(ui_sound::k_victory);
}

}  // namespace dw
