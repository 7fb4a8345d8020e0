/*
 * Declares the settings panel, whose click and slider handlers are also registered by name in
 * methods, so renaming one means changing the registration too.
 */
#pragma once

#include "platform/scene/node.h"

namespace dw {

class slider;
class toggle_group;

/// The settings. Nothing is applied before "ok".
class ui_setup_gui : public component {
public:
    void fields(field_list& f) override;
    void methods(method_list& m) override;
    void on_first_enable() override;
    void on_enable() override;
    void on_disable() override;

    /// "ok", "cancel", "return" or "bind".
    void click(std::string_view value);
    void SetMusic() { SetValue(*m_music_slider); }
    void SetSound() { SetValue(*m_sound_slider); }

private:
    static void SetValue(slider& volume);
    void apply();

    // The order of the toggles matters: a place is itself the number of the quality or screen
    // setting, while for m_frame it is an index into the list of frame rates.
    ref<toggle_group> m_quality;
    ref<toggle_group> m_frame;
    ref<toggle_group> m_resolving;
    ref<slider> m_music_slider;
    ref<slider> m_sound_slider;
};

}  // namespace dw
