#pragma once

#include "platform/widgets/label.h"

// Small components that let a template do without code.

namespace dw {

/// Puts the text of `key` into its node's label when that is first shown. The theme gives every label one.
class ui_language : public component {
public:
    void fields(field_list& f) override { f("key", m_id); }
    void on_first_enable() override;

    std::string m_id;
};

/// Makes its node a button, if it is none, that plays a row of the sound table.
class click_sound : public component {
public:
    void fields(field_list& f) override { f("sound", m_sound_id); }
    void on_first_enable() override;
    void Click() const;

    int m_sound_id = 0;
};

/// Marks a button that closes its panel.
class close_panel : public component {};

/// Shows its label only while the list `of` has no active rows.
class empty_note : public component {
public:
    using implies = label;

    void fields(field_list& f) override { f("of", m_list); }
    void late_update() override;

private:
    ref<node> m_list;
};

/// Pops its node in each time it is shown.
class ui_show_effect : public component {
public:
    using implies = rect;

    void on_enable() override;
};

}  // namespace dw
