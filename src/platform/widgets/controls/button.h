#pragma once

#include "platform/input/key.h"
#include "platform/widgets/rect.h"

namespace dw {

/// Makes its node's rectangle clickable. It lights up under the pointer and sinks when pressed.
/// A button that nobody listens to passes its clicks to the buttons above it; a disabled one is not hit at all.
class button : public component, public pointer_target {
public:
    using implies = rect;

    void fields(field_list& f) override;
    void on_enable() override { show_state(); }
    void on_disable() override;

    /// Does what a click does, whether or not a pointer could reach the button.
    virtual void click();

    /// A button that is not interactable is dimmed and swallows its clicks.
    void set_interactable(bool interactable);

    virtual bool is_wired() const { return !m_on_click.empty() || m_call; }
    bool answers(e_key key) const { return is_enabled() && std::ranges::count(m_hotkeys, key) > 0; }

    void on_pointer_enter(const pointer_event&) override;
    void on_pointer_exit(const pointer_event&) override;
    void on_pointer_down(const pointer_event&) override;
    void on_pointer_up(const pointer_event&) override;
    bool on_click(const pointer_event&) override;

    event<> m_on_click;
    template_call m_call;  ///< `click` in a template.
    std::vector<e_key> m_hotkeys;
    bool m_plain = false;  ///< Shows no hover or press: for backdrops.

private:
    void show_state();

    bool m_interactable = true;
    bool m_hovered = false;
    bool m_pressed = false;
};

/// A button that is on or off. It shows its child "on" or its child "off" to match, where it has them.
/// Below a `toggle_group`, turning one on turns the others off.
class toggle : public button {
public:
    void fields(field_list& f) override;
    void on_create() override { show_marks(); }

    bool is_on() const { return m_on; }
    /// Fires `m_on_change` only on a real change: first for the one that goes off, then for this.
    void set_on(bool on);
    void set_on_silently(bool on);

    void click() override;
    bool is_wired() const override { return true; }

    event<bool> m_on_change;
    template_call m_change_call;  ///< `change` in a template; given "true" or "false".

private:
    void change(bool on, bool notify);
    void show_marks();

    bool m_on = false;
};

/// At most one of the toggles below it is on, and a click does not turn that one off.
class toggle_group : public component {
public:
    /// Its toggles in the order of the tree.
    std::vector<toggle*> toggles() const;
    /// The place of the one that is on, or -1.
    int selected() const;
};

/// Hands pointer events to code or to a template's bindings. It takes drags only while somebody listens for them.
class pointer_events : public component, public pointer_target {
public:
    using implies = rect;
    using signal = event<const pointer_event&>;

    void fields(field_list& f) override;

    void on_pointer_down(const pointer_event& happening) override;
    void on_pointer_up(const pointer_event& happening) override;
    bool on_begin_drag(const pointer_event& happening) override;
    void on_drag(const pointer_event& happening) override { m_on_drag(happening); }
    void on_end_drag(const pointer_event& happening) override { m_on_end_drag(happening); }

    void clear_drag();

    signal m_on_down, m_on_up, m_on_begin_drag, m_on_drag, m_on_end_drag;

private:
    template_call m_down_call, m_up_call;
};

}  // namespace dw
