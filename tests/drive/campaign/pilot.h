#pragma once

#include <set>

#include "drive/driver.h"

namespace dw {

struct tile_sub;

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
    void shun_when_stalled(const std::vector<tile_sub*>& route);
    void dig_at(ivec2 cell);
    void walk_to(vec3 point);

    driver& m_game;
    std::array<bool, 4> m_held{};
    vec3 m_last_place{};
    int m_stuck = 0;
    vec3 m_stalled_at{};
    int64_t m_last_call = 0;
    int m_stalled = 0;
    std::set<const tile_sub*> m_shunned;
};

}  // namespace dw
