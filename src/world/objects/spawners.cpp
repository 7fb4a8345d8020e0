/*
 * Creates actors on the map and decides when they are let loose. A spawner makes its actor at its
 * own position, at start or on release, and wakes it by timer. Triggers and chests hold lists of
 * spawners and release them when someone walks in. Each guards against firing twice with a flag or
 * by emptying its list.
 */
#include "world/objects/spawners.h"

#include "core/sys.h"
#include "platform/base/random.h"
#include "world/hero_lookup.h"
#include "world/objects/unit_interact.h"

namespace dw {
namespace {

constexpr int k_ambusher_id = 10001002;

ref<unit> create_at(int id, vec3 position) {
    const ref<unit> actor = game().create_unit(id);
    if (!actor) {
        log_error("the unit {} could not be made", id);
        return nullptr;
    }
    actor->owner().set_position(position);
    return actor;
}

}  // namespace

DW_COMPONENT(unit_create);
DW_COMPONENT(unit_trigger);
DW_COMPONENT(trigger_create_unit);
DW_COMPONENT(scene_chest);

ref<unit> spawn_unit(int id, int camp, vec3 position) {
    const ref<unit> actor = create_at(id, position);
    if (!actor) return nullptr;
    actor->m_activate = true;
    actor->create_hp_prg();
    actor->m_camp = camp;
    return actor;
}

void unit_create::fields(field_list& f) {
    f("id", m_id);
    f("camp", m_camp);
    f("auto_create", m_auto_create);
    f("auto_activate", m_auto_activate);
    f("random_angle", m_random_angle);
    f("create_aciton", m_create_aciton);
    f("activate_aciton", m_activate_aciton);
    f("ai_type", m_ai_type, "defense charge patrol hunter attack");
}

void unit_create::start() {
    if (m_auto_create) create();
}

void unit_create::create() {
    if (m_has_created) return;
    m_unit = create_at(m_id, owner().position());
    if (!m_unit) return;
    // Set only after success, so a failed attempt can be repeated by a later call.
    m_has_created = true;

    unit& actor = *m_unit;
    actor.owner().set_name(owner().name());
    actor.owner().set_local_euler({0, m_random_angle ? random_int(0, 360) : owner().local_euler().y, 0});
    actor.owner().set_active(true);
    // The actor stays inactive until the timer fires; with m_auto_activate at 0 or less no timer
    // is started.
    actor.m_activate = false;
    if (m_auto_activate > 0) after(m_auto_activate, [this] { auto_activate(); });

    actor.create_hp_prg();
    actor.m_camp = m_camp;
    actor.m_group = m_group;
    if (actor.m_ai) actor.m_ai->m_ai_type = m_ai_type;
    // An empty guard list leaves the interactable's own guards alone.
    if (const ref<unit_interact> interact = actor.get<unit_interact>(); interact && !m_guards.empty()) {
        interact->m_guards = m_guards;
    }
    if (m_create_aciton.empty()) return;
    actor.action(m_create_aciton);
    actor.play_state(m_create_aciton);
}

void unit_create::activate() {
    // Only plays the action; it is auto_activate that sets the actor's m_activate.
    if (m_unit && !m_unit->is_die() && !m_activate_aciton.empty()) m_unit->action(m_activate_aciton);
}

void unit_create::auto_activate() {
    if (m_unit) m_unit->m_activate = true;
    activate();
}

void unit_trigger::on_trigger_enter(collider& other) {
    if (hero_of(other)) active();
}

void unit_trigger::active() {
    // Taking the list empties it, so a second visit releases nothing.
    for (const ref<unit_create>& spawner : std::exchange(m_unit_creates, {})) {
        if (spawner) spawner->release();
    }
}

void trigger_create_unit::on_trigger_enter(collider& other) {
    if (is_on_heros_side(other)) init();
}

// Every dig nearby switches this node on again, so being off is not enough to remember that it has fired.
void trigger_create_unit::init() {
    // The flag is set before the spawn, so an ambusher that could not be made is not tried again.
    if (!std::exchange(m_fired, true)) spawn_unit(k_ambusher_id, e_camp::Enemy, flat(owner().position()));
    owner().set_active(false);
}

void scene_chest::start() { bus().add_handle(this); }

// The message names no chest, so every chest that hears it opens.
void scene_chest::message(const s_message& message) {
    if (message.m_type == "open_chest") open();
}

void scene_chest::on_trigger_enter(collider& other) {
    if (is_on_heros_side(other)) open();
}

void scene_chest::open() {
    // With guards, the first call only releases them, and later calls destroy the chest once
    // can_open agrees. Without guards the first call falls through and destroys it at once, as
    // all_of holds for an empty list.
    if (!std::exchange(m_activate, true) && !m_unit_creates.empty()) {
        for (const ref<unit_create>& guard : m_unit_creates) guard->release();
    } else if (can_open()) {
        owner().destroy();
    }
}

bool scene_chest::can_open() const {
    return std::ranges::all_of(m_unit_creates, [](const ref<unit_create>& guard) {
        // A guard that is gone, or has no actor, counts as defeated.
        return !guard || !guard->m_unit || guard->m_unit->is_die();
    });
}

}  // namespace dw
