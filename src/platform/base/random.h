#pragma once

#include <cstdint>
#include <iterator>

#include "platform/base/fault.h"
#include "platform/base/math.h"

namespace dw {

/// A small generator (SplitMix64) that gives the same numbers for a seed on every machine.
class random_source {
public:
    explicit random_source(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t next();

    /// From `from` up to but not including `to`; `from` when they are equal. The bounds may come in either order.
    int between(int from, int to);

    /// From `from` to `to`, both included.
    float between(float from, float to);

private:
    std::uint64_t m_state;
};

/// The running game's source. Rules draw from it; mere decoration keeps a source of its own, so that a seeded run does
/// not depend on what is drawn.
random_source& game_random();

inline int random_int(int from, int to) { return game_random().between(from, to); }
inline float random_float(float from = 0, float to = 1) { return game_random().between(from, to); }

vec2 random_in_circle(random_source& source = game_random());
vec3 random_in_sphere(random_source& source = game_random());

/// One entry of a list that must not be empty.
template <class List>
decltype(auto) random_pick(List& list) {
    if (std::empty(list)) fail("a random pick from an empty list");
    return list[random_int(0, static_cast<int>(std::size(list)))];
}

}  // namespace dw
