/*
 * Simulates short-lived particles and turns them into sprites. play() sets the clock; each
 * late_update then moves the living particles, drops the expired ones and lets emit_due work out
 * how many new ones are owed. add_sprites changes nothing in the emitter and derives size and
 * colour from a particle's age. Positions are in world space unless the emitter is local, so code
 * that reads them has to ask is_local().
 */
#include "platform/render/particles.h"

#include "platform/render/display.h"

#include <limits>

namespace dw {
namespace {

constexpr size_t k_max_particles = 400;
constexpr float k_floor_height = 0.06F;
constexpr float k_bounce_keeps = 0.4F;
constexpr float k_upright_lift = 0.4F;  ///< less than all the way, as a shape fades toward its ends
constexpr float k_never = std::numeric_limits<float>::infinity();

}  // namespace

DW_COMPONENT(particle_emitter);

void particle_emitter::fields(field_list& f) {
    f("shape", m_shape, k_sprite_shape_names);
    f("facing", m_facing, "viewer flat motion upright");
    f("additive", m_additive);
    f("color", m_color);
    f("end_color", m_end_color);
    f("fade", m_fade);
    f("interface", m_in_interface);
    f("autoplay", m_autoplay);
    f("rate", m_rate);
    f("burst", m_burst);
    f("delay", m_delay);
    f("duration", m_duration);
    f("period", m_period);
    f("area", m_area, "sphere box disc ring");
    f("extent", m_extent);
    f("direction", m_direction);
    f("spread", m_spread);
    f("speed", m_speed);
    f("outward", m_outward);
    f("orbit", m_orbit);
    f("gravity", m_gravity);
    f("drag", m_drag);
    f("bounce", m_bounce);
    f("local", m_local);
    f("life", m_life);
    f("size", m_size);
    f("grow", m_grow);
    f("aspect", m_aspect);
    f("angle", m_angle);
    f("spin", m_spin);
}

void particle_emitter::on_enable() {
    if (!m_in_interface) sprite_source::on_enable();
    // Takes one number from the shared source as a seed, so the count of particles made here does
    // not shift the draws of others.
    m_chance = random_source(use<decoration_random>().next());
    clear();
    if (m_autoplay) play();
}

void particle_emitter::play() {
    m_playing = true;
    // Negative until the delay has passed: with a delay of 0.5, nothing is emitted for the first
    // half second.
    m_clock = -m_delay;
    m_next_burst = 0;
    m_owed = 0;
}

void particle_emitter::late_update() {
    const float step = m_in_interface ? real_delta_time() : delta_time();
    for (particle& each : m_particles) advance(each, step);
    std::erase_if(m_particles, [](const particle& each) { return each.m_age >= each.m_life; });
    if (m_playing) emit_due(step);
}

void particle_emitter::emit_due(float step) {
    m_clock += step;
    if (m_clock < 0) return;
    // Fractions carry over: 20 a second at steps of 0.016 owes 0.32 a frame, so the fourth frame
    // reaches 1.28, emits one and keeps 0.28.
    m_owed += m_rate * step;
    if (m_clock >= m_next_burst) {
        m_owed += float(m_burst);
        // Counting on from the due time and not from the clock keeps late frames from delaying
        // later bursts. Without a period there is one burst.
        m_next_burst = m_period > 0 ? m_next_burst + m_period : k_never;
    }
    for (m_owed = std::min(m_owed, float(k_max_particles)); m_owed >= 1; --m_owed) emit_one();
    // Checked after emitting, so a duration shorter than a frame still gives its first burst.
    if (m_duration > 0 && m_clock >= m_duration) stop();
}

vec3 particle_emitter::pick_place() {
    if (m_area == emitter_area::sphere) return random_in_sphere(m_chance) * m_extent;
    if (m_area == emitter_area::box) return vec3{pick({-1, 1}), pick({-1, 1}), pick({-1, 1})} * m_extent;
    // The root spreads points evenly over the disc: a quarter of them fall within half the radius,
    // which holds a quarter of the area.
    const float reach = m_area == emitter_area::ring ? 1 : std::sqrt(pick({0, 1}));
    return from_yaw(pick({0, 360})) * k_forward * reach * m_extent;
}

vec3 particle_emitter::pick_direction() {
    // An even draw of the cosine covers the cone evenly; a spread of 0 gives the direction itself
    // and 180 a whole sphere.
    const float along = pick({std::cos(glm::radians(m_spread)), 1}), around = pick({0, 2 * k_pi});
    const float aside = std::sqrt(std::max(0.F, 1 - along * along));
    return quat(k_forward, direction_of(m_direction)) * vec3(aside * std::cos(around), aside * std::sin(around), along);
}

void particle_emitter::emit_one() {
    if (m_particles.size() >= k_max_particles) return;
    particle made{pick_place(), pick_direction(), 0, pick(m_life), pick(m_size), pick(m_angle), pick(m_spin)};
    made.m_velocity = made.m_velocity * pick(m_speed) + direction_of(made.m_position) * m_outward;
    if (!is_local()) {
        made.m_position = owner().to_world(made.m_position);
        // The w of 0 leaves out the node's position, so a velocity is only turned and scaled.
        made.m_velocity = owner().world_matrix() * vec4(made.m_velocity, 0);
    }
    m_particles.push_back(made);
}

void particle_emitter::advance(particle& each, float step) const {
    each.m_age += step;
    each.m_angle += each.m_spin * step;
    each.m_velocity.y -= m_gravity * step;
    // Dividing slows a particle without reversing it: a drag of 2 over a step of 0.5 halves the
    // velocity.
    each.m_velocity /= 1 + m_drag * step;
    each.m_position += each.m_velocity * step;
    if (m_orbit != 0) {
        const vec3 axis = is_local() ? vec3(0) : owner().position();
        each.m_position = axis + from_yaw(m_orbit * step) * (each.m_position - axis);
    }
    // Only a falling particle bounces: 5 down becomes 2 up, and sideways speed and spin shrink
    // alike.
    if (m_bounce && each.m_position.y < k_floor_height && each.m_velocity.y < 0) {
        each.m_position.y = k_floor_height;
        each.m_velocity *= vec3(1, -1, 1) * k_bounce_keeps;
        each.m_spin *= k_bounce_keeps;
    }
}

rgba8 particle_emitter::color_at(float progress) const {
    // A negative red stands for no end colour.
    color tint = m_end_color.r < 0 ? m_color : blend(m_color, m_end_color, progress);
    // Fades are shares of the life: with 0.2, a progress of 0.1 halves the alpha. With 0 the test
    // fails, so nothing is divided by zero.
    if (progress < m_fade.x) tint.a *= progress / m_fade.x;
    if (1 - progress < m_fade.y) tint.a *= (1 - progress) / m_fade.y;
    return sprite_color(tint, m_additive);
}

void particle_emitter::add_sprites(sprite_list& sprites) const {
    const mat4 frame = m_in_interface ? mat4(1) : owner().world_matrix();
    const mat4 to_world = is_local() ? frame : mat4(1);
    const float scale = glm::length(frame[1]);
    const bool thinned = use<display>().quality() == 0 && m_speed.y > 0;
    for (const particle& each : m_particles) {
        if (thinned && to_int(each.m_life * 4096) % 2) continue;  // half of them, the same half each frame
        const float progress = ratio(each.m_age, each.m_life), eased = progress * (2 - progress);
        // Growth is quick at first: halfway through life it is three quarters done, so a size of 1
        // with a grow of 3 has reached 2.5.
        const float half = each.m_size * blend(1.F, m_grow, eased) / 2;
        vec3 centre = to_world * vec4(each.m_position, 1), right = sprites.m_right * scale, up = sprites.m_up * scale;
        if (m_facing == particle_facing::flat) {
            right = frame[0];
            up = frame[2];
        } else if (m_facing != particle_facing::viewer) {
            const bool upright = m_facing == particle_facing::upright;
            up = (upright ? k_up : direction_of(to_world * vec4(each.m_velocity, 0))) * scale;
            // Square to both the long axis and the line of sight, so the sprite turns about that
            // axis to face the eye.
            right = direction_of(glm::cross(up, centre - sprites.m_eye)) * scale;
            if (upright) centre += up * half * m_aspect * k_upright_lift;
        }
        const float cosine = std::cos(glm::radians(each.m_angle)), sine = std::sin(glm::radians(each.m_angle));
        sprites.add(m_shape, centre, (right * cosine - up * sine) * half,
                    (up * cosine + right * sine) * half * m_aspect, color_at(progress));
    }
}

void play_particles(const node& root) {
    for (particle_emitter* each : root.get_all_below<particle_emitter>()) each->play();
}

void stop_particles(const node& root) {
    for (particle_emitter* each : root.get_all_below<particle_emitter>()) each->stop();
}

void clear_particles(const node& root) {
    for (particle_emitter* each : root.get_all_below<particle_emitter>()) each->clear();
}

}  // namespace dw
