/*
 * Offers an interactable to the hero while he stands in its trigger, and carries out its effects
 * when it is activated. Activation first passes can_activate, then marks the object as used,
 * records and runs its events, drops loot, takes the required items and finally notifies
 * listeners. A single-use object withdraws its offer for good.
 */
#include "world/objects/unit_interact.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/formats/xml.h"
#include "player/items/item_manager.h"
#include "units/combat/unit_data.h"
#include "world/hero_lookup.h"
#include "world/objects/spawners.h"
#include "world/scene_manager.h"

namespace dw {

DW_COMPONENT(unit_interact);

void unit_interact::fields(field_list& f) {
    f("unit", m_unit);
    f("player_action", m_player_action);
    f("activate_action", m_activate_action);
    f("pick", m_pick);
    f("single", m_single);
    f("reset", m_reset);
    f("start_event_id", m_start_event_id);
    f("activate_event_id", m_activate_event_id);
    f("chai", m_chai);
}

void unit_interact::Init(const pugi::xml_node& xe) {
    // The field's present value is the fallback, so a missing attribute changes nothing.
    const auto read = [&](const char* name, auto& field) { field = optional_attribute(xe, name, field); };
    read("player_action", m_player_action);
    read("activate_action", m_activate_action);
    read("pick", m_pick);
    read("single", m_single);
    read("reset", m_reset);
    read("start_event_id", m_start_event_id);
    read("activate_event_id", m_activate_event_id);
    read("chai", m_chai);
}

void unit_interact::start() { run_scene_events(m_start_event_id); }

void unit_interact::on_disable() {
    // The node can be disabled while the game is shutting down or before a player exists, when
    // there is no hero to ask.
    if (!sys::_instance || !game().m_player) return;
    if (const ref<unit_player> hero = hero_controller()) hero->remove_interact(*this);
}

void unit_interact::on_trigger_enter(collider& other) {
    if (const ref<unit_player> hero = hero_of(other); hero && !m_activate) hero->add_interact(*this);
}

void unit_interact::on_trigger_exit(collider& other) {
    if (const ref<unit_player> hero = hero_of(other)) hero->remove_interact(*this);
}

bool unit_interact::is_guarded() const {
    return std::ranges::any_of(m_guards, [](const ref<unit_create>& guard) {
        const unit* actor = guard ? guard->m_unit.get() : nullptr;
        // A dead guard that can still revive keeps guarding; one whose actor was never made does
        // not.
        return actor && (!actor->is_die() || actor->m_data->has_revive());
    });
}

bool unit_interact::can_activate(bool ctip) const {
    // These conditions refuse without a tip; the refusals below are collected first, so that the
    // hero sees all of them together.
    if (!std::ranges::all_of(CanActivate, [](const auto& condition) { return condition(); })) return false;

    std::vector<std::string> refusals;
    if (is_guarded()) refusals.push_back(tr("100010"));
    // Items come in pairs of entries. Adding to i instead of subtracting from the size keeps an
    // empty list from wrapping around, and a last entry without a partner is ignored.
    for (size_t i = 0; i + 1 < m_items.size(); i += 2) {
        if (profile().has_item(m_items[i], m_items[i + 1])) continue;
        refusals.push_back(config().get_t_language("100017", need(config().get_t_item(m_items[i]), "an item").m_name));
    }
    if (m_need_beans && hero_controller()->count_beans(false) > 0) refusals.push_back(tr("100207"));
    if (ctip) {
        for (const std::string& refusal : refusals) game().show_tip(refusal);
    }
    return refusals.empty();
}

void unit_interact::activate(bool /*tip*/) {
    // Tips appear only when no FailActivate handler is there to answer the refusal.
    if (!can_activate(FailActivate.empty())) return FailActivate();
    already();

    std::vector<std::string> commands;
    // The record covers the events of both lists, but only the activation ones are run below,
    // since start has already run the others.
    for (const std::string& id : split_list(m_start_event_id + '|' + m_activate_event_id)) {
        std::ranges::copy(world().action_ineract_event(id), std::back_inserter(commands));
    }
    world().mark_interact(m_unit, commands, m_reset);
    run_scene_events(m_activate_event_id);

    if (m_unit) game().m_item_manager->create_drop(*m_unit);
    for (size_t i = 0; i + 1 < m_items.size(); i += 2) profile().consume_item(m_items[i], m_items[i + 1]);
    // Comes last, so handlers find the items already taken and the object marked.
    Activate();
}

void unit_interact::chain() {
    // can_activate does not look at m_activate, so this test is what keeps a used single object
    // from being set off again.
    if (m_chai && !(m_single && m_activate)) activate();
}

void unit_interact::already() {
    if (m_unit && !m_activate_action.empty()) m_unit->action(m_activate_action);
    // A reusable object stops here and stays on offer to the hero.
    if (!m_single) return;
    m_activate = true;
    if (const ref<unit_player> hero = hero_controller()) hero->remove_interact(*this);
}

void unit_interact::run_scene_events(const std::string& ids) {
    for (const std::string& id : split_list(ids)) world().action_scene_event(owner().position(), owner(), id);
}

}  // namespace dw
