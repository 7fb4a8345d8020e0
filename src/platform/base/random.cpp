/*
 * Turns one 64-bit state into whole numbers, fractions and points. Each draw moves the state on,
 * so the order of the calls decides what a seeded run gets.
 */
#include "platform/base/random.h"

namespace dw {

std::uint64_t random_source::next() {
    std::uint64_t bits = m_state += 0x9e3779b97f4a7c15;
    bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
    return bits ^ (bits >> 31);
}

int random_source::between(int from, int to) {
    if (from == to) return from;
    // The width is taken in 64 bits, as it may pass the range of an int. between(5, 2) gives 5, 4
    // or 3.
    const auto offset = static_cast<std::int64_t>(next() % std::abs(std::int64_t{to} - from));
    return static_cast<int>(from < to ? from + offset : from - offset);
}

float random_source::between(float from, float to) {
    constexpr int k_bits = 24;
    // A float holds 24 bits exactly, and dividing by 2^24 - 1 makes `to` reachable.
    return from + (to - from) * (static_cast<float>(next() >> (64 - k_bits)) / ((1 << k_bits) - 1));
}

vec2 random_in_circle(random_source& source) {
    const float angle = source.between(0.0F, 2 * k_pi);
    // Without the root the points would crowd at the centre.
    return vec2{std::cos(angle), std::sin(angle)} * std::sqrt(source.between(0.0F, 1.0F));
}

vec3 random_in_sphere(random_source& source) {
    for (;;) {
        const vec3 point{source.between(-1.0F, 1.0F), source.between(-1.0F, 1.0F), source.between(-1.0F, 1.0F)};
        if (glm::length(point) <= 1) return point;
    }
}

}  // namespace dw
