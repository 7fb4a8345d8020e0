/*
 * Turns triggers and parameter values into states and plays the clip of the present one. Each step
 * first settles the state, then moves the clip, then reports the update. m_state and m_playing
 * change together in `enter`, which both `play` and the transitions go through.
 */
#include "platform/anim/animator.h"

#include "platform/scene/asset_field.h"

namespace dw {

DW_COMPONENT(animator);

void animator::fields(field_list& f) {
    animated::fields(f);
    f("controller", m_controller);
}

const animator_controller& animator::rules() const {
    static const animator_controller k_plain;
    return m_controller ? *m_controller : k_plain;
}

void animator::set_float(std::string_view name, float value) {
    if (has_parameter(name)) m_values.insert_or_assign(std::string(name), value);
}

float animator::get_float(std::string_view name) const {
    // A value that was set wins over the controller's default; a name found in neither reads as 0.
    for (const auto* values : {&m_values, &rules().m_parameters})
        if (const auto found = values->find(name); found != values->end()) return found->second;
    return 0;
}

animator_controller::state animator::describe(std::string_view name) const {
    const auto found = rules().m_states.find(name);
    // A name without an entry becomes a state with default settings whose clip has that same name.
    return found == rules().m_states.end() ? animator_controller::state{std::string(name)} : found->second;
}

bool animator::has_state(std::string_view name) const { return m_clips && m_clips->find_clip(describe(name).m_clip); }

bool animator::holds(const animator_controller::condition& test) const {
    const float value = get_float(test.m_parameter);
    switch (test.m_relation) {
        case '<': return value < test.m_value;
        case '>': return value > test.m_value;
        case '!': return value != test.m_value;
        default: return value == test.m_value;
    }
}

std::string animator::destination(std::string_view trigger) const {
    for (const animator_controller::transition& way : rules().m_transitions) {
        if (way.m_trigger != trigger || (!way.m_from.empty() && way.m_from != m_state)) continue;
        if (std::ranges::all_of(way.m_conditions, [&](const auto& test) { return holds(test); }) && has_state(way.m_to))
            return way.m_to;
    }
    // With no fitting transition the trigger itself is taken as the state's name. An empty trigger
    // thus gives an empty answer, which follow_transitions reads as "stay".
    return std::string(trigger);
}

void animator::enter(const std::string& name, bool fade) {
    if (!has_state(name)) return;
    const std::string left = std::exchange(m_state, name);
    m_playing = describe(name);
    // The mixer starts before the hooks fire, so a hook already sees the new state, even the exit
    // hook. The very first state has nothing to fade from and gets a fade of 0.
    m_mixer.start(owner(), m_clips, *m_clips->find_clip(m_playing.m_clip),
                  fade && !left.empty() ? m_playing.m_fade : 0);
    if (!left.empty()) m_on_state_exit(left);
    m_on_state_enter(name);
}

void animator::follow_transitions() {
    // The list is emptied first, so a trigger set by a hook during this loop waits for the next
    // step.
    for (const std::string& trigger : std::exchange(m_triggers, {})) {
        const std::string wanted = destination(trigger);
        // Triggering a looping state again leaves it running, while a clip that does not loop
        // starts over.
        const bool already_looping = wanted == m_state && m_mixer.current() && m_mixer.current()->m_loop;
        if (!already_looping) enter(wanted, true);
    }
    // Transitions without a trigger are tried on every step and depend on their conditions alone.
    if (const std::string wanted = destination(""); !wanted.empty() && wanted != m_state) enter(wanted, true);
    // A mixer without a clip counts as finished, so this also enters the default state on the
    // first step. m_next is copied because `enter` overwrites m_playing while still using the
    // name.
    if (m_mixer.is_finished() && !m_playing.m_hold)
        enter(has_state(m_playing.m_next) ? std::string(m_playing.m_next) : rules().m_default, true);
}

void animator::animate(float step) {
    follow_transitions();
    if (m_state.empty()) return;
    const float factor = m_playing.m_speed_parameter.empty() ? 1 : get_float(m_playing.m_speed_parameter);
    advance_clip(step, m_playing.m_speed * factor);
    // Held just short of the end, so that a hook which counts laps never sees a second one begin.
    constexpr float k_end = 0.9999F;
    m_on_state_update(std::string(m_state), m_mixer.is_finished() ? k_end : normalized_time());
}

}  // namespace dw
