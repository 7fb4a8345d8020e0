/*
 * Creates the game's panels from templates and controls which is visible. Stack panels are found
 * or made by name; showing one hides the panel below it, and hiding it brings that one back.
 * Actions queued for the HUD run from update(), one at a time, while "main_gui" is on top.
 * Messages from the bus drive the black fades, empty the queue on entering a dungeon and read
 * templates ahead on coming home.
 */
#include "ui/framework/ui_manager.h"

#include "core/data/game_data.h"
#include "platform/assets/assets.h"
#include "platform/render/camera.h"
#include "platform/render/display.h"
#include "platform/render/particles.h"
#include "platform/scene/node_template.h"
#include "platform/tween/puppet.h"
#include "platform/tween/tween_animation.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

constexpr float k_black_fade_seconds = 1;

/// A hidden copy of a panel's template. It is made under a hidden node, so that it is not enabled before it is shown.
node& make_panel(const std::string& name, node& parent) {
    const auto pattern = node_template::require("ui/" + name);
    node& holder = node::create("new_panel", parent);
    holder.set_active(false);
    node& panel = pattern->instantiate(holder);
    // find() and is_open() go by this name, so a panel made once is found again instead of being
    // made twice.
    panel.set_name(name);
    // Has to come before the move to the real parent: outside the hidden holder an active panel
    // would be enabled at once.
    panel.set_active(false);
    panel.set_parent(parent);
    holder.destroy();
    return panel;
}

void hide_children(const node& parent) {
    for (node* each : parent.children()) each->set_active(false);
}

}  // namespace

DW_COMPONENT(ui_manager);

void ui_manager::fields(field_list& f) {
    f("root", m_root);
    f("res_root", m_res_root);
    f("other_ui", m_other_ui);
    f("light_mask", m_light_mask);
    f("u3d_show", m_u3d_show);
}

void ui_manager::on_first_enable() {
    // The camp is placed right after "Top" among its siblings. Each panel is guarded on its own,
    // so one that fails does not keep the others from being made.
    guarded("making the camp",
            [this] { make_panel("ui_camp", *m_root).set_sibling_index(m_root->at("Top").sibling_index() + 1); });
    for (const std::string& name : m_other_ui)
        guarded("making an overlay", [&] { make_panel(name, m_root->at("ui_others")); });
}

void ui_manager::start() { bus().add_handle(this); }

void ui_manager::update() {
    // A drag ends when its source is gone or hidden, for example because its panel closed under
    // the pointer.
    if (m_drag_obj && !(m_drag_source && m_drag_source->is_active_in_tree())) cancel_drag();
    if (m_wait_ui || m_ui_queue.empty() || !is_open("main_gui")) return;
    const callback action = std::move(m_ui_queue.front());
    // Taken off the queue before it runs, since the action may itself queue more or clear the
    // queue. If it opens a panel, the HUD is no longer on top and the next action waits until that
    // panel closes.
    m_ui_queue.pop_front();
    action();
}

void ui_manager::message(const s_message& message) {
    if (message.m_type == "mask_black_to") black_to(k_black_fade_seconds);
    if (message.m_type == "mask_black_from") black_from(k_black_fade_seconds);
    // Actions still waiting for the HUD at this point are dropped, not postponed.
    if (message.m_type == "enter_dungeon") m_ui_queue.clear();
    if (message.m_type == "go_home") read_panels_ahead();
}

/// At camp the player goes from panel to panel, so their templates are read on arrival rather than when each first
/// opens. Like every asset they stay loaded, so that later arrivals find them ready.
void ui_manager::read_panels_ahead() {
    constexpr std::string_view k_prefix = "ui/ui_";
    for (const std::string& file : use<assets>().list(k_prefix)) {
        const std::string path = file.substr(0, file.rfind('.'));
        // Only files directly in "ui/" count. "ui/ui_win" has no slash after the prefix and is
        // read; "ui/ui_win/part" has one and is skipped.
        if (path.find('/', k_prefix.size()) == std::string::npos)
            guarded("reading a panel", [&] { node_template::require(path); });
    }
}

ref<node> ui_manager::find(std::string_view name) const {
    const ref<node> found = m_root->find(name);
    return found ? found : m_res_root->find(name);
}

// The name carries no folder: "ui_login" is made from "ui/ui_login". A name that is neither in the
// scene nor among the assets is logged and gives null, which both forms of show() check for.
ref<node> ui_manager::find_or_load(const std::string& name) {
    if (const ref<node> found = find(name)) return found;
    if (use<assets>().exists("ui/" + name)) return make_panel(name, *m_res_root);
    log_error("uiNameError: {}", name);
    return nullptr;
}

void ui_manager::show(const std::string& name) {
    const ref<node> panel = find_or_load(name);
    if (!panel) return;
    // The old top is switched off before the new one is switched on. Showing the top panel again
    // therefore disables and enables it, and it ends up active although it is on the stack twice.
    if (!m_ui_stask.empty()) m_ui_stask.back()->set_active(false);
    m_ui_stask.push_back(panel);
    panel->set_active(true);
    play_first_open_story(name);
}

void ui_manager::play_first_open_story(const std::string& name) {
    const s_t_guidestory* story = config().get_t_guidestory(e_story_type::UI, name);
    // first_time() is asked only when there is a story, so a panel without one does not use up its
    // flag.
    if (story && first_time("first_open_" + name)) story_manager::_instance->talk(story->m_script_name);
}

bool ui_manager::show(const std::string& name, int index) {
    const ref<node> panel = find_or_load(name);
    if (!panel) return false;
    const ref<INpcTalk> tabs = panel->get<INpcTalk>();
    if (!tabs) log_error("the panel \"{}\" has no tabs", name);
    // Nothing is pushed here; show_tab() calls show(name) itself once it has accepted the tab.
    return tabs && tabs->show_tab(index);
}

void ui_manager::hide() {
    if (m_ui_stask.empty()) return;
    const ref<node> top = m_ui_stask.back();
    m_ui_stask.pop_back();
    top->set_active(false);
    // Comes after the top was switched off, so that a panel which lies on the stack twice in a row
    // is left active.
    if (!m_ui_stask.empty()) m_ui_stask.back()->set_active(true);
}

void ui_manager::hide_ui() {
    // The stack is already empty while the panels are switched off, so code that runs on disabling
    // sees no open panel.
    for (const ref<node>& each : std::exchange(m_ui_stask, {})) each->set_active(false);
}

void ui_manager::show_main_gui() {
    if (is_open("main_gui")) return;
    hide_ui();
    show("main_gui");
}

void ui_manager::prepare_drawing() {
    // Returning before m_show is set leaves the mark unset, so a later call tries again.
    if (m_drawing_prepared || !profile().m_show) return;
    m_drawing_prepared = true;
    node& set = m_u3d_show->at("player_show");
    // The set has to be active for the rehearsal, and gets its former state back afterwards.
    const bool was_active = set.is_active();
    set.set_active(true);
    const camera* const preview = &set.at<camera>("Camera");
    use<display>().rehearse({&preview, 1});
    set.set_active(was_active);
}

bool ui_manager::is_open(std::string_view name) const {
    return !m_ui_stask.empty() && m_ui_stask.back()->name() == name;
}

void ui_manager::black_to(float time) {
    node& mask = m_root->at("mask_black");
    mask.set_active(true);
    // An earlier black_from() that is still running would otherwise switch the mask off when it
    // ends, in the middle of this fade.
    tween::kill(mask);
    tween::fade(mask, 1, time);
}

void ui_manager::black_from(float time) {
    node& mask = m_root->at("mask_black");
    mask.set_active(true);
    tween::kill(mask);
    // At alpha 0 the mask is invisible but still lies over the screen, so it is switched off once
    // the fade is done.
    tween::fade(mask, 0, time).then([&mask] { mask.set_active(false); });
}

void ui_manager::set_mask(bool cannotOperate) { m_root->at("mask_enabled").set_active(cannotOperate); }

void ui_manager::hide_others_ui() { hide_children(m_root->at("ui_others")); }

void ui_manager::hide_detailed() { hide_children(m_root->at("ui_detailed")); }

void ui_manager::clear_all() {
    hide_confirm();
    hide_detailed();
    hide_others_ui();
    cancel_drag();
    // Both end a visit to a map, and neither belongs to the next one.
    for (const char* ending : {"ui_defeated", "ui_win"}) m_root->at(ending).set_active(false);
}

void ui_manager::switch_tweens(node& root, bool on) {
    for (tween_animation* each : root.get_all_below<tween_animation>()) {
        // Only live animations are touched; the others are neither started nor paused.
        if (each->is_live()) on ? each->play() : each->pause();
    }
}

void ui_manager::play_effect(node& root, bool play) { play ? play_particles(root) : stop_particles(root); }

void ui_manager::play_live2d(node& ts, const std::string& anim, bool loop) { ts.at<puppet>(".").play(anim, loop); }

// Pausing sets the speed to 0, and resuming always sets it to 1, whatever it was before.
void ui_manager::pause_live2d(node& ts, bool pause) { ts.at<puppet>(".").m_speed = pause ? 0 : 1; }

std::string ui_manager::set_color(std::string_view value, std::string_view color_code) {
    // color_code comes without the leading #, which is added here.
    return fmt::format("<color=\"#{}\">{}</color>", color_code, value);
}

}  // namespace dw
