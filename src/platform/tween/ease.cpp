/*
 * Turns a share of time into a share of the way with one formula per curve. Several "out" curves
 * are their "in" curve run backwards, 1 - in(1 - t), which is what `rest` is for.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace dw {
namespace {

constexpr float k_overshoot = 1.70158f;

// Negative until t is about 0.63, with a low of about -0.1 near 0.42, so users of the result must
// bear values outside 0 to 1.
float in_back(float t) { return t * t * ((k_overshoot + 1) * t - k_overshoot); }

float in_out_sine(float t) { return (1 - std::cos(t * std::numbers::pi_v<float>)) / 2; }

/// Four arcs of one parabola, each lower than the last.
float out_bounce(float t) {
    // Neighbouring arcs meet at 1: for x = 2, both 0.5² + 0.75 and 0.25² + 0.9375 give it.
    const auto arc = [x = t * 2.75f](float centre, float low) { return (x - centre) * (x - centre) + low; };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

}  // namespace

float eased(e_ease ease, float t) {
    // Times beyond either end are held here, so the formulas below see t strictly between 0 and 1.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float rest = 1 - t;
    switch (ease) {
        case e_ease::linear: return t;
        case e_ease::in_quad: return t * t;
        case e_ease::out_quad: return 1 - rest * rest;
        case e_ease::in_out_quad: return t < 0.5f ? 2 * t * t : 1 - 2 * rest * rest;
        case e_ease::in_out_sine: return in_out_sine(t);
        case e_ease::out_cubic: return 1 - rest * rest * rest;
        case e_ease::out_quart: return 1 - rest * rest * rest * rest;
        case e_ease::in_back: return in_back(t);
        case e_ease::out_back: return 1 - in_back(rest);
        case e_ease::out_bounce: return out_bounce(t);
        case e_ease::first_half: return t < 0.5f ? in_out_sine(2 * t) : 1;
        case e_ease::second_half: return t < 0.5f ? 0 : in_out_sine(2 * t - 1);
    }
    return t;
}

}  // namespace dw
