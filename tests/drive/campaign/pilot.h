#pragma once

#include <vector>

#include "drive/driver.h"

namespace dw {

/// Walks the hero with the keys, and digs where rock is in the way.
class pilot {
public:
    explicit pilot(driver& game) : m_game(game) {}
    ~pilot() { stand(); }

    /// Sets the keys for the next frames. True, standing still, once the hero is within `near` of the target.
    bool go_to(vec3 target, float near);
    void steer(vec3 direction);
    void stand() { steer({}); }

    /// Whether rock has to be dug on the way there.
    static bool is_behind_rock(vec3 target);

private:
    void dig_at(ivec2 cell);
    void walk_to(vec3 point);

    driver& m_game;
    std::array<bool, 4> m_held{};
    vec3 m_last_place{};
    int m_stuck = 0;
};

}  // namespace dw
