#pragma once

#include "panels/character/skills/skill_slots.h"

namespace dw {

class toggle;

/// The bag's page of skills: the three in use, and the list from which others are dragged onto them.
class ui_player_bag_skill : public component {
public:
    using implies = skill_slots;

    void init();

private:
    void create_skill_sub(const std::shared_ptr<skill>& cskill);
};

/// The bag's page of set talents, each with how many worn pieces carry it.
class ui_player_bag_gune : public component {
public:
    void init();
};

/// Colours the text and the picture of a toggle by whether it is on.
class ui_player_bag_menu_toggle : public component {
public:
    void fields(field_list& f) override;
    void on_first_enable() override;

private:
    void show(bool on) const;

    ref<node> m_text;
    ref<node> m_image;
    color m_select_color = k_white;
    color m_normal_color = k_white;
};

}  // namespace dw
