/*
 * Shows a stela's inscription and, in the first of the two panels, lets the hero awaken it.
 * Awakening swaps the button for a disabled one that only gives a tip, and the message for
 * entering a dungeon swaps them back. Init has to supply the text and the trigger type before the
 * button is of use.
 */
#include "ui/panels/ui_stela.h"

#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/view.h"
#include "units/hero/trigger.h"
#include "world/hero_lookup.h"
#include "world/scene_manager.h"

namespace dw {

DW_COMPONENT(ui_stela);
DW_COMPONENT(ui_stela_normal);

void ui_stela::fields(field_list& f) {
    f("inscription", m_text);
    f("button", m_button);
    f("disabled", m_disabled);
}

void ui_stela::on_first_enable() {
    bus().add_handle(this);
    view(this, "close").on_click([] { ui().hide(); });
    view(m_disabled).on_click([] { refuse("100209"); });
}

void ui_stela::message(const s_message& message) {
    if (message.m_type == "enter_dungeon") show_spent(false);
}

void ui_stela::Init(e_trigger_type type, const std::string& langcode) {
    view(m_button).on_click([this, type] {
        // For other types the click does nothing and the panel stays open.
        if (type == e_trigger_type::Bean) activate(type);
    });
    view(m_text).text(tr(langcode));
}

void ui_stela::activate(e_trigger_type type) {
    hero_controller()->starup_trigger(type);
    world().action_time_ecent("bean_guards");
    // Sent after the trigger has started, with its type as the only number.
    bus().add_message(s_message{.m_type = "starup_trigger", .m_ints = {static_cast<int>(type)}});
    show_spent(true);
    ui().hide();
}

void ui_stela::show_spent(bool spent) {
    m_button->set_active(!spent);
    m_disabled->set_active(spent);
}

void ui_stela_normal::on_first_enable() {
    view(this, "close").on_click([] { ui().hide(); });
}

void ui_stela_normal::Init(const std::string& langcode) { view(m_text).text(tr(langcode)); }

}  // namespace dw
