#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dw {

struct asset_file;

/// Where an animator departs from "one state and one trigger for each clip": an XML asset (docs/models.md).
struct animator_controller {
    struct state {
        std::string m_clip;
        float m_speed = 1;
        std::string m_speed_parameter;  ///< multiplies the speed
        float m_fade = 0.1F;            ///< into this state
        std::string m_next;             ///< follows a clip that does not loop; empty for the default state
        bool m_hold = false;            ///< stays on its last pose instead
    };

    struct condition {
        std::string m_parameter;
        char m_relation = '=';  ///< one of = ! < >
        float m_value = 0;
    };

    struct transition {
        std::string m_from;  ///< empty for any state
        std::string m_trigger;
        std::vector<condition> m_conditions;
        std::string m_to;
    };

    /// Throws a `fault` that names file and line.
    static std::shared_ptr<animator_controller> load(const asset_file& file);

    std::string m_default = "idle";
    std::map<std::string, float, std::less<>> m_parameters;
    std::map<std::string, state, std::less<>> m_states;
    std::vector<transition> m_transitions;
};

}  // namespace dw
