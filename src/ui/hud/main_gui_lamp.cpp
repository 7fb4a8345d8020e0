// The HUD's lamp switch, lamp read-outs and the darkness that closes in as the lamp burns down.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/tween/tween_animation.h"
#include "platform/widgets/controls/button.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "ui/hud/main_gui.h"
#include "ui/panels/ui_light_gui.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_player.h"

namespace dw {
namespace {

constexpr float k_full_light_scale = 10;

// Both halves are set together, because the one that shows is swapped before the buttons are
// enabled again.
void enable_switch(view lamp_button, bool enabled) {
    for (const char* side : {"on", "off"}) lamp_button[side].as<button>().set_interactable(enabled);
}

}  // namespace

void main_gui::wire_lamp() {
    view(this, "lamp/root/lamp").on_click([] { ui().show("ui_light_gui"); });
    view(m_debuff).on_click([this] { show_debuff(); });
    view(this, "debuff_panel/frame").on_click([this] { view(this, "debuff_panel").hide(); });
    // The visible half stands for the present state, so a click asks for the opposite: pressing
    // lamp_button/off calls switch_lamp(true).
    for (const bool on : {false, true}) {
        view(this, on ? "lamp_button/off" : "lamp_button/on").on_click([this, on] {
            switch_lamp(on);
            game().play_sound(on ? ui_sound::k_lamp_on : ui_sound::k_lamp_off);
        });
    }

    lamp().m_action_update.add(this, [this] { read_lamp_time(); });
    lamp().m_action_change.add(this, [this] { on_lamp_change(); });
    lamp().m_on_action.add(this, [this] { show_lamp(true); });
    lamp().m_off_action.add(this, [this] {
        show_lamp(false);
        m_unit_player->set_sneak(false);
        // Zero does not hide the countdown at once: count_down_time() writes it one last time,
        // drops it to -1 and hides the panel on the call after.
        m_count_down_time = 0;
    });
    // The first map lit its lamp before there was a HUD to tell.
    show_lamp(!profile().m_at_home);
    if (!profile().m_at_home) on_lamp_change();
}

void main_gui::show_lamp(bool in_dungeon) {
    for (const view part : {view(this, "lamp"), view(ui().m_light_mask), view(this, "ui_mini_map")})
        part.show(in_dungeon);
    read_lamp_time();
    show_lamp_switch(!lamp().m_pause);
}

void main_gui::show_lamp_switch(bool on) {
    view(this, "lamp_button/on").show(on);
    view(this, "lamp_button/off").show(!on);
}

void main_gui::on_lamp_change() {
    const float brightness = need(lamp().get_t_Light(), "the lamp's level").m_brightness;
    // Brightness 0.5 gives a scale of 5; from 0.1 downwards the scale stays at 1, so mask and
    // light do not shrink to nothing.
    const float scale = std::max(k_full_light_scale * brightness, 1.F);
    ui().m_light_mask->set_local_scale(scale);
    view(m_light, "image").tint({1, 1, 1, brightness});
    m_light->at("light").set_local_scale(scale);
    view(this, "debuff_panel").hide();
    read_lamp_time();
    // A burnt-out lamp goes through the same flick as a click. When that ends the "on" half is
    // hidden, so later changes without brightness do not start it again.
    if (lamp().m_real_brightness() <= 0 && !lamp().m_pause && at("lamp_button/on").is_active()) switch_lamp(false);
}

void main_gui::read_lamp_time() {
    // Each read overwrites the value that update_lamp_time() has been draining, so drift between
    // the two does not build up.
    m_lamp_time = static_cast<float>(lamp().m_time);
    view(this, "lamp/time_text").text(lamp().m_time_text());
}

/// Drains the ring smoothly between the lamp's whole seconds.
void main_gui::update_lamp_time() {
    if (!game().m_time_event_pause) m_lamp_time -= delta_time();
    const s_t_light* level = lamp().get_t_Light();
    // With 30 seconds left of a level's 120 the ring is a quarter full. A lamp without a level
    // shows an empty ring.
    view(this, "lamp_button/time").fill(level ? clamp01(ratio(m_lamp_time, static_cast<float>(level->m_time))) : 0);
}

// The lamp itself changes when the flick ends, not during this call. Until then both buttons are
// disabled, so a second click cannot start another switch. The refusal comes first and leaves the
// buttons as they were.
void main_gui::switch_lamp(bool switchon) {
    if (switchon && lamp().m_real_brightness() <= 0) return refuse("100183");
    enable_switch(view(this, "lamp_button"), false);
    tween_animation& flick = at<tween_animation>("lamp_button");
    flick.m_on_complete.set(this, [this, switchon] {
        show_lamp_switch(switchon);
        lamp().switch_lamp(switchon);
        m_unit_player->set_sneak(!switchon);
        enable_switch(view(this, "lamp_button"), true);
    });
    flick.restart();
}

void main_gui::show_debuff() {
    show_lamp_effects(view(this, "debuff_panel").show()["att"], need(lamp().get_t_Light(), "the lamp's level"));
}

}  // namespace dw
