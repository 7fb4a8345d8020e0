/*
 * Builds a trigger sphere and tells each actor that enters or leaves it. Actors without data and
 * the excluded one are ignored. Those that entered are remembered, so that switching the light off
 * can release them.
 */
#include "world/objects/light_range.h"

#include "platform/base/ordered_map.h"
#include "platform/render/light.h"
#include "units/actor/unit.h"

namespace dw {

DW_COMPONENT(light_range);

void light_range::fields(field_list& f) {
    f("exclude", m_exclude);
    f("range", m_range);
}

void light_range::start() {
    const ref<light> lamp = get<light>();
    add_trigger_sphere(owner(), lamp ? lamp->m_range : m_range);
}

void light_range::on_disable() {
    // The list also holds actors that have walked out since, because on_trigger_exit does not
    // shorten it; destroyed ones read as null.
    for (const ref<unit>& actor : std::exchange(m_units, {})) {
        if (actor) actor->remove_light_range(this);
    }
}

ref<unit> light_range::actor_of(const collider& other) const {
    const ref<unit> actor = other.get<unit>();
    return actor && actor->m_data && actor != m_exclude ? actor : nullptr;
}

void light_range::on_trigger_enter(collider& other) {
    const ref<unit> actor = actor_of(other);
    if (!actor) return;
    std::erase(m_units, nullptr);
    add_once(m_units, actor);
    actor->add_light_range(this);
}

void light_range::on_trigger_exit(collider& other) {
    if (const ref<unit> actor = actor_of(other)) actor->remove_light_range(this);
}

}  // namespace dw
