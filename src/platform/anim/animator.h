#pragma once

#include "platform/anim/animated.h"
#include "platform/anim/animator_controller.h"

namespace dw {

/// A state machine over a model's clips.
///
/// Each clip is a state, entered by the trigger of its name; one that does not loop then gives way to the default
/// state. A controller adds parameters, further states and transitions. A state whose clip the model lacks does not
/// exist, so one controller serves many models, and a trigger that leads nowhere is dropped.
class animator : public animated {
public:
    void fields(field_list& f) override;

    /// Acted on in this frame's animation step, in the order set.
    void set_trigger(std::string_view name) { m_triggers.emplace_back(name); }
    void reset_trigger(std::string_view name) { std::erase(m_triggers, name); }

    /// Bools and whole numbers are kept as floats. Setting a parameter that the controller lacks does nothing.
    bool has_parameter(std::string_view name) const { return rules().m_parameters.contains(name); }
    void set_float(std::string_view name, float value);
    void set_int(std::string_view name, int value) { set_float(name, float(value)); }
    void set_bool(std::string_view name, bool value) { set_float(name, value ? 1 : 0); }
    float get_float(std::string_view name) const;

    bool has_state(std::string_view name) const;
    /// Enters a state at once, without a fade; nothing when there is no such state.
    void play(std::string_view name) { enter(std::string(name), false); }

    /// Empty before the first step.
    const std::string& state() const { return m_state; }
    /// How many times the state's clip has run: 2.5 is halfway through the third.
    float normalized_time() const { return m_mixer.progress(); }

    // Hooks, each with the state's name. Updates also give the normalized time.
    event<const std::string&> m_on_state_enter, m_on_state_exit;
    event<const std::string&, float> m_on_state_update;

private:
    const animator_controller& rules() const;
    animator_controller::state describe(std::string_view name) const;
    bool holds(const animator_controller::condition& test) const;
    /// Where the first fitting transition leads; empty when none fits.
    std::string destination(std::string_view trigger) const;
    void enter(const std::string& name, bool fade);
    void follow_transitions();
    void animate(float step) override;

    std::shared_ptr<const animator_controller> m_controller;
    std::map<std::string, float, std::less<>> m_values;
    std::vector<std::string> m_triggers;
    std::string m_state;
    animator_controller::state m_playing;
};

}  // namespace dw
