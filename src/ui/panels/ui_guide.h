#pragma once

#include "platform/widgets/controls/button.h"
#include "platform/widgets/image.h"

namespace dw {

/// The button that skips a story, once a short countdown has run out.
class ui_skip_story : public component {
public:
    using implies = button;

    void fields(field_list& f) override { f("localization", m_localization); }
    void on_first_enable() override;
    void on_enable() override;
    void update() override;

private:
    void show_time();

    float m_time = 0;
    std::string m_localization;  ///< The caption's key; it has a place for the seconds.
};

/// What lies over the game while a story plays.
class ui_story : public component {
public:
    void methods(method_list& m) override { m("show_story", this, &ui_story::show_story); }
    void show_story();
};

/// The guide: each child but "close" is a page.
class ui_guide : public component {
public:
    void on_first_enable() override;

    /// Answers the close button, for the caller to listen to as well.
    button& show(std::string_view name);
};

/// A tutorial picture. Play stands still while it shows.
class ui_guide_image : public component {
public:
    void fields(field_list& f) override { f("image", m_image); }

    /// A `fault` when the player's language has no such picture.
    void show(const std::string& path);
    void hide();

private:
    ref<image> m_image;
};

}  // namespace dw
