/*
 * Turns map markers into messages and reacts to messages in turn. Areas announce the hero, and
 * teleports register with the world and hook their interactable. Hints and anvils subscribe to the
 * bus and filter what they hear.
 */
#include "world/objects/markers.h"

#include "player/local_flags.h"
#include "world/hero_lookup.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"

namespace dw {

DW_COMPONENT(unit_area);
DW_COMPONENT(unit_teleport);
DW_COMPONENT(unit_tipeffect);
DW_COMPONENT(unit_anvil);

void unit_area::Init(std::string code) {
    m_name_code = std::move(code);
    at<unit_interact>(".").sleep();
}

void unit_area::on_trigger_enter(collider& other) {
    if (!hero_of(other)) return;
    bus().add_message(
        {.m_type = "enter_area", .m_bools = {first_time("first_area_" + m_name_code)}, .m_values = {tr(m_name_code)}});
}

void unit_teleport::start() {
    world().add_teleport_point(*this);
    at<unit_interact>(".").Activate.add(this, [this] { activate(); });
}

void unit_teleport::activate() const { world().teleport(*this, m_point); }

void unit_tipeffect::on_create() { bus().add_handle(this); }

// The fog flood switches a cell's objects on at every dig nearby; a hint that was dismissed stays away.
void unit_tipeffect::on_enable() {
    if (m_hidden) owner().set_active(false);
}

void unit_tipeffect::Init(int kind, std::string name) {
    type = kind;
    id = std::move(name);
}

void unit_tipeffect::message(const s_message& message) {
    const bool show = message.m_type == "display_tip_effect";
    if (!show && message.m_type != "hide_tip_effect") return;
    // A filter that the message leaves out matches everything: for a hint of type 1, ints {2} are
    // ignored, while {1} or no ints pass. A hint with an empty id accepts any name.
    if (!message.m_ints.empty() && message.m_ints[0] != type) return;
    if (!id.empty() && !message.m_values.empty() && message.m_values[0] != id) return;
    show ? display() : hide();
}

void unit_tipeffect::display() {
    // Cleared before the node is switched on, or on_enable would switch it off again.
    m_hidden = false;
    owner().set_active(true);
}

void unit_tipeffect::hide() {
    m_hidden = true;
    owner().set_active(false);
}

void unit_anvil::start() { bus().add_handle(this); }

void unit_anvil::message(const s_message& message) {
    // With max_num 1, the first "create_only" heard brings the count to 1 and the anvil stays; the
    // second makes it 2 and removes it.
    if (message.m_type == "create_only" && ++clear_count > max_num) remove();
}

void unit_anvil::remove() {
    owner().destroy();
    bus().remove_handle(this);
}

}  // namespace dw
