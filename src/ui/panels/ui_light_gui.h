#pragma once

#include "ui/framework/view.h"

namespace dw {

class unit_light;
struct s_t_light;

/// The state of the hero's lamp, and the place to pour oil into it.
class ui_light_gui : public component {
public:
    static constexpr int m_item_id = 3000400;  ///< The oil.

    void on_first_enable() override;
    void on_enable() override;

private:
    void show_time();
    void show_level();
    void pour_oil();

    ref<unit_light> m_light;
};

/// Fills the rows "0", "1"... with what a lamp level does to the hero's attributes, and hides the rest.
void show_lamp_effects(view rows, const s_t_light& level);

}  // namespace dw
