/*
 * Fills the character sheet from the player's profile each time it is enabled, and shows the live
 * model by borrowing a scene node from the UI manager whose camera renders into the sheet's image.
 * Enabling switches that scene on and disabling switches it off. The worn pieces are not drawn on
 * enable: show_equip is a separate call, as it needs to know whether slot levels are wanted.
 */
#include "panels/character/shared/ui_charactor.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/shared/page_parts.h"
#include "platform/render/camera.h"
#include "platform/widgets/image.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/icons.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"

namespace dw {

DW_COMPONENT(ui_charactor);

void ui_charactor::fields(field_list& f) {
    f("slots", m_slots);
    f("exp_text", m_exp_text);
    f("exp_pro", m_exp_pro);
    f("player_show", m_player_show);
}

void ui_charactor::on_enable() {
    m_3dshow = ui().m_u3d_show->at("player_show");
    m_3dshow->set_active(true);
    view(m_player_show).as<image>().m_texture = m_3dshow->at<camera>("Camera").m_target;
    if (profile().m_show) profile().m_show->action("show");
    for (const ref<node>& cell : m_slots) view(cell, "effect").hide();
    show_data();
}

void ui_charactor::on_disable() {
    if (m_3dshow) m_3dshow->set_active(false);
}

void ui_charactor::show_data() {
    for (const e_unit_attribute att : k_sheet_attributes) {
        const view line = view(this, "info")[att - e_max_hp];
        line["text"].text(attribute_name(att));
        line["value"].text(attribute_text(att, profile().hero().get_att(att)));
    }
    view(this, "player_level/level_text").text(fmt::format("{} {}", tr("t_localization_113"), profile().level()));
    show_experience();
}

void ui_charactor::show_experience() {
    // The goal is the row of the level to come: at level 10 it is row 11. Without such a row the
    // text is "MAX" and the bar is full.
    const s_t_exp* next = config().get_t_exp(profile().level() + 1);
    const int exp = profile().get_res(e_res_slot_exp);
    view(m_exp_text).text(next ? fmt::format("{}/{}", exp, next->m_exp) : "MAX");
    view(m_exp_pro).fill(next ? ratio(float(exp), float(next->m_exp)) : 1);
}

void ui_charactor::show_equip(bool show_enhance) {
    for (const e_item_slot slot : k_equip_slots) {
        // Cleared before the empty test, so that a piece taken off does not leave its icon behind.
        const view holder = view(slot_cell(slot), "icon").clear();
        const item_ptr worn = profile().get_item(slot);
        if (!worn) continue;
        const view icon = holder.add_item(worn).on_click([worn] { show_item_detail(worn); });
        icon.as<ui_item_icon>().SetEquip(true, show_enhance);
    }
}

void ui_charactor::click(std::string_view value) {
    if (value == "unit_rotation") bus().add_message(value);
    if (value == "att_des") {
        game().show_att_detailed();
        game().play_sound(page_sound::k_detail);
    }
}

}  // namespace dw
