/*
 * Reads a camera's settings, picks the main camera, and converts between the world and the
 * window's pixels. The conversions share pixel_viewport() and projection_matrix(), so drawing and
 * picking agree on the picture's shape; screen_to_world() undoes world_to_screen(), and
 * screen_to_ray() is built from two of its points. A view_follower asks for the main camera anew
 * at each update.
 */
#include "platform/render/camera.h"

#include "platform/render/display.h"
#include "platform/render/texture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace dw {

DW_COMPONENT(camera);
DW_COMPONENT(view_follower);

void parse_field(std::string_view text, layer_set& value) {
    constexpr std::string_view k_all_but = "all but ";
    if (text == "all" || text == "none") {
        value.m_bits = text == "all" ? ~0U : 0;
        return;
    }
    const bool inverted = text.starts_with(k_all_but);
    unsigned bits = 0;
    for (const std::string_view piece : detail::split_field_list(inverted ? text.substr(k_all_but.size()) : text)) {
        int layer = 0;
        parse_field(piece, layer);
        if (layer < 0 || layer > 31) fail("a layer is from 0 to 31");
        // The range check comes first because the mask has 32 bits. `value` is written only after
        // the whole list is read; "all but 3" collects 0x8 and stores 0xFFFFFFF7.
        bits |= layer_bit(layer);
    }
    value.m_bits = inverted ? ~bits : bits;
}

void camera::fields(field_list& f) {
    f("field_of_view", m_field_of_view);
    f("orthographic", m_orthographic);
    f("orthographic_size", m_orthographic_size);
    f("near", m_near);
    f("far", m_far);
    f("depth", m_depth);
    f("layers", m_layers);
    f("viewport", m_viewport);
    f("clear", m_clear);
    f("own_light", m_own_light);
    f("ambient", m_ambient);
    f("background", m_background);
    f("target_size", m_target_size);
    f("stack", m_stack);
}

void camera::on_create() {
    if (m_target_size.x > 0) render_to_texture({to_int(m_target_size.x), to_int(m_target_size.y)});
}

ref<camera> camera::main() {
    camera* best = nullptr;
    // Between equal depths the one listed first stays, since only a lower depth replaces it.
    for (camera* each : use<roster<camera>>().members())
        if (!each->m_target && !each->m_orthographic && (!best || each->m_depth < best->m_depth)) best = each;
    return best;
}

void camera::add_to_stack(camera& other) {
    if (std::ranges::count(m_stack, ref<camera>(other)) == 0) m_stack.emplace_back(other);
}

const std::shared_ptr<texture>& camera::render_to_texture(ivec2 size) {
    return m_target = std::make_shared<texture>(size.x, size.y);
}

vec4 camera::pixel_viewport() const {
    const vec2 whole = m_target ? m_target->size() : vec2(use<display>().size());
    // At least one pixel each way keeps the aspect ratio from dividing by zero. The right half of
    // a 1280 by 720 window is (640, 0, 640, 720).
    return glm::max(m_viewport * vec4(whole, whole), vec4(-whole, 1, 1));
}

mat4 camera::view_matrix() const {
    // The inverse of the node's placement: a point is first moved by minus the position, then
    // turned back. The node's scale plays no part.
    return glm::translate(glm::mat4_cast(glm::conjugate(owner().rotation())), -owner().position());
}

mat4 camera::projection_matrix() const {
    const vec4 area = pixel_viewport();
    const float aspect = area.z / area.w, far = std::max(m_far, m_near + 1);
    if (!m_orthographic) return glm::perspectiveLH_NO(glm::radians(m_field_of_view), aspect, m_near, far);
    const float half = std::max(m_orthographic_size, 0.01F);
    return glm::orthoLH_NO(-half * aspect, half * aspect, -half, half, m_near, far);
}

vec3 camera::world_to_screen(vec3 point) const {
    const vec4 seen = view_matrix() * vec4(point, 1), clip = projection_matrix() * seen, area = pixel_viewport();
    const vec2 share = vec2(ratio(clip.x, clip.w), ratio(clip.y, clip.w)) * 0.5F + 0.5F;
    // The z is the depth along the view, not the clip depth, so it is negative behind the camera
    // and can be given back to screen_to_world().
    return {vec2(area) + share * vec2(area.z, area.w), seen.z};
}

vec3 camera::screen_to_world(vec3 point) const {
    const vec4 area = pixel_viewport();
    const mat4 projection = projection_matrix();
    const vec2 centred = (vec2(point) - vec2(area)) / vec2(area.z, area.w) * 2.F - 1.F;
    // Dividing by the projection's scale undoes it without inverting a matrix. At a vertical field
    // of view of 90 that scale is 1, so the top edge at depth 10 lies 10 up; an orthographic view
    // does not widen with depth.
    const vec2 across = centred / vec2(projection[0][0], projection[1][1]) * (m_orthographic ? 1 : point.z);
    return owner().position() + owner().rotation() * vec3(across, point.z);
}

screen_ray camera::screen_to_ray(vec2 point) const {
    const vec3 start = screen_to_world({point, m_near});
    return {start, direction_of(screen_to_world({point, m_near + 1}) - start)};
}

void view_follower::update() {
    constexpr float k_least_dip = 0.2F;
    const ref<camera> eye = camera::main();
    if (!eye) return;
    const vec3 from = eye->owner().position(), ahead = eye->owner().forward();
    // From a height of 10 down to 0 with `ahead.y` at -0.5, the node goes 20 along the view. A
    // flatter view, or one that looks up, is divided by 0.2 instead, which bounds the distance but
    // leaves the node off the height.
    owner().set_position(from + ahead * ((from.y - m_height) / std::max(-ahead.y, k_least_dip)));
}

}  // namespace dw
