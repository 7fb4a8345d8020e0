/*
 * Turns markers, glows, trails, lines and bolts into quads for a `sprite_list`, animating them by
 * `game_time()`. Flat sprites go through `add_on`, while ribbons work out places and strengths and
 * hand both to `add_band`. The eye and axes of the list must be set before `add_sprites` runs,
 * since halos and ribbons turn toward them. Only the trail remembers anything between frames:
 * `late_update` gathers its marks and `add_sprites` reads them.
 */
#include "platform/render/sprite_effects.h"

#include "platform/render/camera.h"

namespace dw {

DW_COMPONENT(decal);
DW_COMPONENT(halo);
DW_COMPONENT(trail_renderer);
DW_COMPONENT(line_renderer);
DW_COMPONENT(lightning_bolt);

void decal::fields(field_list& f) {
    f("shape", m_shape, k_sprite_shape_names);
    f("color", m_color);
    f("size", m_size);
    f("additive", m_additive);
    f("spin", m_spin);
    f("pulse", m_pulse);
}

// `right` and `up` are whole axes, halved here because `sprite_list::add` measures from the centre
// to the edges. A positive spin turns the top toward `right`.
void decal::add_on(sprite_list& sprites, vec3 centre, vec3 right, vec3 up) const {
    constexpr float k_pulse_speed = 5;
    const float angle = glm::radians(m_spin * game_time()), cosine = std::cos(angle), sine = std::sin(angle);
    color tint = m_color;
    // A pulse of 0.4 swings the alpha between 0.6 and 1 times its own value, about once in 1.26
    // seconds.
    tint.a *= 1 - m_pulse * (0.5F + 0.5F * std::sin(game_time() * k_pulse_speed));
    sprites.add(m_shape, centre, (right * cosine - up * sine) * (m_size.x / 2),
                (up * cosine + right * sine) * (m_size.y / 2), sprite_color(tint, m_additive));
}

void decal::add_sprites(sprite_list& sprites) const {
    const mat4& frame = owner().world_matrix();
    add_on(sprites, frame[3], frame[0], frame[2]);
}

void halo::add_sprites(sprite_list& sprites) const {
    // The node's y axis alone gives the scale, so uneven stretching does not distort the halo.
    const float scale = glm::length(owner().world_matrix()[1]);
    const vec3 centre = owner().position();
    // Drawn a little nearer, so that what it surrounds does not cut it.
    const vec3 nearer = centre + direction_of(sprites.m_eye - centre) * (m_size.y * scale * 0.3F);
    add_on(sprites, nearer, sprites.m_right * scale, sprites.m_up * scale);
}

void ribbon::fields(field_list& f) {
    f("color", m_color);
    f("width", m_width);
    f("additive", m_additive);
    f("core", m_core);
}

// `strengths` must be at least as long as `places`. A strength of 0.5 halves width and alpha
// alike, so a band thins as it fades.
void ribbon::add_band(sprite_list& sprites, std::span<const vec3> places, std::span<const float> strengths) const {
    const auto add = [&](color tint, float width) {
        std::vector<ribbon_point> points;
        for (size_t i = 0; i < places.size(); ++i)
            points.push_back(
                {places[i], width * strengths[i], sprite_color(tint * vec4(1, 1, 1, strengths[i]), m_additive)});
        sprites.add_ribbon(points);
    };
    add(m_color, m_width);
    // Added second so that it lies over the coloured band: a width of 0.2 with a core of 0.25
    // gives a white strip 0.05 wide.
    if (m_core > 0) add({1, 1, 1, m_color.a}, m_width * m_core);
}

void trail_renderer::fields(field_list& f) {
    ribbon::fields(f);
    f("life", m_life);
}

void trail_renderer::on_enable() {
    ribbon::on_enable();
    // Marks from before it was disabled would otherwise stretch the band from the old place to the
    // new one.
    clear();
}

// Marks stand in order of time, so expired ones are at the front. A resting node adds none until
// its last has expired, and a lone mark draws nothing.
void trail_renderer::late_update() {
    constexpr float k_least_step = 0.03F;
    while (!m_marks.empty() && game_time() - m_marks.front().m_time > m_life) m_marks.pop_front();
    const vec3 here = owner().position();
    if (m_marks.empty() || glm::distance(here, m_marks.back().m_place) > k_least_step)
        m_marks.push_back({here, game_time()});
}

void trail_renderer::add_sprites(sprite_list& sprites) const {
    std::vector<vec3> places;
    std::vector<float> strengths;
    for (const mark& each : m_marks) {
        places.push_back(each.m_place);
        // With a life of 0.25, a mark 0.1 seconds old has strength 0.6.
        strengths.push_back(clamp01(1 - ratio(game_time() - each.m_time, m_life)));
    }
    add_band(sprites, places, strengths);
}

void line_renderer::fields(field_list& f) {
    ribbon::fields(f);
    f("points", m_points);
    f("world_space", m_world_space);
}

void line_renderer::add_sprites(sprite_list& sprites) const {
    constexpr int k_steps = 24;
    if (m_points.size() < 2) return;
    const int last = int(m_points.size() - 1) * k_steps;
    std::vector<vec3> places;
    std::vector<float> strengths;
    for (int step = 0; step <= last; ++step) {
        // The last step has no point after it, so it counts as the end of the stretch before: with
        // 3 points, step 48 gives 2, capped to 1, and a share of 1.
        const size_t from = std::min(size_t(step / k_steps), m_points.size() - 2);
        const vec3 place = blend(m_points[from], m_points[from + 1], float(step) / k_steps - float(from));
        // Counted in steps, not length, so pulses are longer where points lie farther apart.
        // Adding a whole number to the offset changes nothing.
        const float pulses = float(step) / float(last) * m_texture_scale + m_texture_offset;
        places.push_back(m_world_space ? place : owner().to_world(place));
        strengths.push_back(0.85F + 0.15F * std::sin(2 * k_pi * pulses));
    }
    add_band(sprites, places, strengths);
}

void lightning_bolt::fields(field_list& f) {
    ribbon::fields(f);
    f("start", m_start);
    f("end", m_end);
    f("chaos", m_chaos);
}

void lightning_bolt::add_sprites(sprite_list& sprites) const {
    constexpr float k_strikes_per_second = 18, k_kinks_per_unit = 2;
    if (!m_start || !m_end) return;
    const vec3 from = m_start->position(), to = m_end->position();
    const vec3 eye = m_camera ? m_camera->owner().position() : sprites.m_eye;
    // At right angles to both the bolt and the line of sight, so the kinks show at their full
    // width.
    const vec3 across = direction_of(glm::cross(to - from, eye - from));
    const int kinks = std::clamp(to_int(glm::distance(from, to) * k_kinks_per_unit), 4, 40);
    // The seed changes 18 times a second, and also as the end moves; between changes, repeated
    // draws give the same bolt.
    random_source chance(to_int(game_time() * k_strikes_per_second) * 7919LL + to_int(to.x * 3 + to.z * 17));
    // Both strands draw on the same `chance` in turn, so the weaker one takes a path of its own.
    for (const float strength : {1.F, 0.5F}) {
        std::vector<vec3> places{from};
        for (int i = 1; i < kinks; ++i)
            places.push_back(blend(from, to, float(i) / float(kinks)) + across * chance.between(-m_chaos, m_chaos));
        places.push_back(to);
        add_band(sprites, places, std::vector(places.size(), strength));
    }
}

}  // namespace dw
