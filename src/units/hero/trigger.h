#pragma once

#include <string>

namespace dw {

enum class e_trigger_type { Bean };

/// Something on the map that stays hidden, even when the fog lifts, until an event starts its kind.
class ITrigger {
public:
    /// Brings it to life.
    virtual void StarUp() = 0;
    /// Makes it known to the hero.
    virtual void Register() = 0;

    e_trigger_type Type = e_trigger_type::Bean;
    std::string Controller;

protected:
    ~ITrigger() = default;
};

}  // namespace dw
