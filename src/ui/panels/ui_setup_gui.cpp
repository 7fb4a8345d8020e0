/*
 * Loads the current settings into the widgets, lets the player change them and writes them back
 * only on "ok". Until then a moved slider changes just its caption, so "cancel" need only hide the
 * panel. Play is paused while the panel is enabled and resumes when it is disabled, whichever
 * button closed it.
 */
#include "ui/panels/ui_setup_gui.h"

#include "core/sys.h"
#include "platform/formats/text.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/slider.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "ui/panels/ui_defeated.h"

namespace dw {
namespace {

constexpr std::array k_frame_rates{30, 60};
constexpr int k_bind_account = 0;

/// A place that the group does not have turns all off.
void select(const toggle_group& group, std::ptrdiff_t place) {
    // Counts down to the chosen toggle: with place 1 the toggles see 1, 0 and -1, so only the
    // second turns on. A negative place never meets 0.
    for (toggle* each : group.toggles()) each->set_on_silently(place-- == 0);
}

}  // namespace

DW_COMPONENT(ui_setup_gui);

void ui_setup_gui::fields(field_list& f) {
    f("quality", m_quality);
    f("frame", m_frame);
    f("resolving", m_resolving);
    f("music_slider", m_music_slider);
    f("sound_slider", m_sound_slider);
}

void ui_setup_gui::methods(method_list& m) {
    m("click", this, &ui_setup_gui::click);
    m("SetMusic", this, &ui_setup_gui::SetMusic);
    m("SetSound", this, &ui_setup_gui::SetSound);
}

void ui_setup_gui::on_first_enable() {
    for (toggle* each : owner().get_all_below<toggle>()) {
        each->m_on_change.add(this, [](bool on) {
            // Switching options turns one toggle on and another off; only the first makes a sound.
            if (on) game().play_sound(ui_sound::k_option);
        });
    }
}

void ui_setup_gui::on_enable() {
    // Volumes are stored as a share of the slider's range: 0.5 with a maximum of 100 puts it at
    // 50. Applying divides by the maximum again.
    m_music_slider->set_value(game().m_music_volume() * m_music_slider->max());
    m_sound_slider->set_value(game().m_sound_volume() * m_sound_slider->max());
    SetMusic();
    SetSound();
    select(*m_quality, game().m_quality);
    // 60 is found at place 1. A rate outside the list gives place 2, which selects nothing in a
    // group of two.
    select(*m_frame, std::ranges::find(k_frame_rates, game().m_fps) - k_frame_rates.begin());
    select(*m_resolving, game().m_screen);

    pause_play(true);
    view(this, "frame/button_root/return").hide();
    // With a bound account too: this is the only way to switch accounts or to delete one.
    view(this, "frame/button_root/account").show(profile().m_at_home);
}

void ui_setup_gui::on_disable() { pause_play(false); }

void ui_setup_gui::SetValue(slider& volume) { view(&volume, "../value").text(float_text(volume.value())); }

void ui_setup_gui::click(std::string_view value) {
    if (value == "ok") {
        ui().hide();
        apply();
        game().play_sound(ui_sound::k_button);
    } else if (value == "cancel") {
        ui().hide();
        game().play_sound(ui_sound::k_click);
    } else if (value == "return") {
        // After a yes the panel is hidden before the hero goes home; after a no it stays open.
        confirm_leaving([] { ui().hide(); }, nullptr);
    } else if (value == "bind") {
        game().play_sound(ui_sound::k_click);
        ui().show_account(k_bind_account);
    }
}

void ui_setup_gui::apply() {
    game().set_music_volume(ratio(m_music_slider->value(), m_music_slider->max()));
    game().set_sound_volume(ratio(m_sound_slider->value(), m_sound_slider->max()));
    // A negative place means that no option is on, and the old setting is kept. The same holds for
    // the frame rate and the screen.
    if (const int quality = m_quality->selected(); quality >= 0) game().set_quality(quality);
    // The frame group must not have more toggles than k_frame_rates has entries, or at() throws.
    if (const int rate = m_frame->selected(); rate >= 0) game().set_fps(k_frame_rates.at(rate));
    if (const int screen = m_resolving->selected(); screen >= 0) game().set_screen(screen);
    game().save_setup();
}

}  // namespace dw
