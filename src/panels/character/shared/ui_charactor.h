#pragma once

#include "core/data/item_records.h"
#include "platform/scene/node.h"

namespace dw {

/// The character sheet: level and experience, the six worn pieces around a live model, and the main attributes.
class ui_charactor : public component {
public:
    void fields(field_list& f) override;
    void methods(method_list& m) override { m("click", this, &ui_charactor::click); }
    void on_enable() override;
    void on_disable() override;

    void show_data();
    /// With `show_enhance` each piece also shows the level of its slot.
    void show_equip(bool show_enhance);
    /// "unit_rotation" lets a drag turn the model; "att_des" opens the list of all attributes.
    void click(std::string_view value);

    /// The cell of an equipment slot; its child "effect" is a burst of sparks.
    node& slot_cell(e_item_slot slot) const { return *m_slots.at(slot - e_item_slot_head); }

private:
    void show_experience();

    std::vector<ref<node>> m_slots;
    ref<node> m_exp_text;
    ref<node> m_exp_pro;
    ref<node> m_player_show;
    ref<node> m_3dshow;
};

}  // namespace dw
