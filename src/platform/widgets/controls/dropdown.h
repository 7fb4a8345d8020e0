#pragma once

#include "platform/widgets/controls/button.h"
#include "platform/widgets/label.h"

namespace dw {

/// A button that shows one of several options and opens a list of them all.
///
/// `menu` is an inactive backdrop button holding "list" and, anywhere in that, the toggle "option". A copy of it is
/// put on top of the whole canvas, so that no panel or scroll view covers the list.
class dropdown : public button {
public:
    void fields(field_list& f) override;
    void on_create() override { show_caption(); }
    void on_disable() override;

    const std::vector<std::string>& options() const { return m_options; }
    /// Keeps the chosen place where the new list has it, and fires nothing.
    void set_options(std::vector<std::string> options);
    int value() const { return m_value; }
    /// Fires `m_on_change` only on a real change.
    void set_value(int value);

    void click() override;
    bool is_wired() const override { return true; }

    event<int> m_on_change;

private:
    int clamped(int value) const { return std::max(0, std::min(value, int(m_options.size()) - 1)); }
    void add_option(node& pattern, int index);
    void close();
    void show_caption();

    std::vector<std::string> m_options;
    int m_value = 0;
    ref<label> m_caption;
    ref<node> m_menu;
    ref<node> m_open_menu;
};

}  // namespace dw
