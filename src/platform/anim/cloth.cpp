/*
 * Simulates hanging cloth as a chain of bones, each with a free end in world space that is drawn
 * to its rest place, and attaches cloth pieces to a body. Links are gathered on the first late
 * update after enabling and swing from the root down, so each bone starts from its parent's new
 * pose.
 */
#include "platform/anim/cloth.h"

#include "platform/scene/node_template.h"

namespace dw {

DW_COMPONENT(cloth_collider);
DW_COMPONENT(cloth);
DW_COMPONENT(cloth_avatar);

void cloth::fields(field_list& f) {
    f("chain", m_chain);
    f("stiffness", m_stiffness);
    f("damping", m_damping);
    f("gravity", m_gravity);
    f("colliders", m_colliders);
}

void cloth::add_collider(ref<cloth_collider> collider) {
    if (collider && std::ranges::count(m_colliders, collider) == 0) m_colliders.push_back(collider);
}

void cloth::gather_links() {
    for (ref<node> bone = m_chain; bone && bone->child_count() > 0; bone = bone->child(0))
        m_links.push_back({bone, bone->child(0).local_position(), bone->child(0).position(), {}});
}

void cloth::late_update() {
    constexpr float k_longest_step = 1 / 30.F;
    if (m_links.empty()) gather_links();
    // Steps of no time are left out because `swing` divides by the step.
    for (link& each : m_links)
        if (each.m_bone && delta_time() > 0) swing(each, std::min(delta_time(), k_longest_step));
}

void cloth::swing(link& each, float step) const {
    constexpr float k_fastest = 8;  // so that a teleport does not whip it about
    node& bone = *each.m_bone;
    // Last frame's swing is cleared first, so that `rest` is where the bone would point without
    // any.
    bone.set_local_rotation(k_no_rotation);
    const vec3 root = bone.position(), rest = bone.to_world(each.m_reach);

    each.m_velocity += ((rest - each.m_end) * m_stiffness - k_up * m_gravity) * step;
    vec3 end = each.m_end + each.m_velocity / (1 + m_damping * step) * step;
    for (const ref<cloth_collider>& ball : m_colliders) {
        if (!ball) continue;
        const vec3 centre = ball->owner().position();
        const float radius = ball->m_radius * ball->owner().world_scale().y;
        if (glm::distance(end, centre) < radius) end = centre + direction_of(end - centre) * radius;
    }
    const vec3 along = direction_of(end - root), rest_along = direction_of(rest - root);
    // Puts the end back at the bone's own length, so the cloth swings without stretching.
    end = root + along * glm::distance(rest, root);
    // Taken from the way the end really went, so that collisions and the fixed length also slow
    // it, then capped.
    each.m_velocity = move_towards(vec3(0), (end - each.m_end) / step, k_fastest);
    each.m_end = end;
    // A zero direction has no rotation to turn to, so the bone then stays at rest.
    if (along != vec3(0) && rest_along != vec3(0)) bone.set_rotation(quat(rest_along, along) * bone.rotation());
}

int cloth_avatar::attach(const node_template& piece) {
    // Counted up before use, so the first handle is 1.
    m_pieces[++m_last_handle] = piece.instantiate(owner());
    return m_last_handle;
}

void cloth_avatar::detach(int handle) {
    const auto worn = m_pieces.extract(handle);
    // An unknown handle extracts nothing, and a piece that is already gone leaves an empty
    // reference; both are skipped.
    if (worn && worn.mapped()) worn.mapped()->destroy();
}

}  // namespace dw
