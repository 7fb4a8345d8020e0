/*
 * Plays one clip on a tree of nodes and blends it in from the pose they had when it started.
 * `start` matches tracks to nodes and notes their poses; `advance` moves the time, has `apply`
 * pose the nodes and collects the events passed. m_nodes only grows, so nodes moved by earlier
 * clips can still be brought back to rest.
 */
#include "platform/anim/clip_mixer.h"

namespace dw {
namespace {

pose pose_of(const node& each) { return {each.local_position(), each.local_rotation(), each.local_scale()}; }

// Keys hold x, y, z, w, while the quaternion's constructor takes w first.
quat as_rotation(vec4 key) { return {key.w, key.x, key.y, key.z}; }

/// Keys lie close together, so a straight blend is as good as an arc and far cheaper.
quat nearest_blend(quat from, quat to, float share) {
    // A quaternion and its negative are the same rotation, so a negative dot product flips one to
    // turn the short way. The sum is shorter than a unit and must be normalized.
    return glm::normalize(from * (1 - share) + to * (glm::dot(from, to) < 0 ? -share : share));
}

}  // namespace

void sample_track(const clip_track& track, float time, pose& into) {
    const auto& times = track.m_times;
    // Finds the first key at or after `time`. With keys at 0, 1 and 2, time 1.5 gives `next` 2,
    // `before` 1 and a share of 0.5. Times outside the keys hold the first or last value. A track
    // needs at least one key, or the size minus 1 would wrap.
    const size_t next = std::min(size_t(std::ranges::lower_bound(times, time) - times.begin()), times.size() - 1);
    const size_t before = next ? next - 1 : 0;
    const float share = clamp01(ratio(time - times[before], times[next] - times[before]));
    const vec4 from = track.m_values[before], to = track.m_values[next];
    switch (track.m_property) {
        case clip_property::position: into.m_position = blend(from, to, share); break;
        case clip_property::rotation: into.m_rotation = nearest_blend(as_rotation(from), as_rotation(to), share); break;
        case clip_property::scale: into.m_scale = blend(from, to, share); break;
    }
}

int clip_mixer::slot_for(node& root, int model_node) {
    const ref<node> target = model_node == 0 ? ref<node>(root) : root.find_deep(m_source->m_nodes[model_node].m_name);
    // A track whose node is absent gets -1 and is skipped, so the rest of the clip still plays.
    if (!target) return -1;
    const auto known = std::ranges::find(m_nodes, target, &moved_node::m_node);
    if (known != m_nodes.end()) return int(known - m_nodes.begin());
    // A copy of an actor in mid-stride must still know how its bones rest; the root rests where its template put it.
    m_nodes.push_back({target, model_node == 0 ? pose_of(root) : m_source->m_nodes[model_node].m_rest, {}, {}});
    return int(m_nodes.size()) - 1;
}

void clip_mixer::start(node& root, std::shared_ptr<const model_data> source, const clip& motion, float fade) {
    m_source = std::move(source);
    m_clip = &motion;
    m_progress = m_faded = 0;
    m_fade = fade;
    m_track_slots.clear();
    for (const clip_track& track : motion.m_tracks) m_track_slots.push_back(slot_for(root, track.m_node));
    // Done after the slots are found, so that nodes new to this clip also have a pose to fade
    // from.
    for (moved_node& each : m_nodes)
        if (each.m_node) each.m_from = pose_of(*each.m_node);
    apply();
}

std::vector<std::string> clip_mixer::advance(float step, float speed) {
    if (!m_clip) return {};
    // Read before the progress moves, so the step that reaches the end still applies the last
    // pose.
    const bool at_rest = is_finished() && m_faded >= m_fade;
    const float before = m_progress;
    // A clip without length counts as one whole lap per step, which avoids a division by zero.
    // Negative speeds act as 0.
    m_progress += m_clip->m_length > 0 ? step * std::max(speed, 0.F) / m_clip->m_length : 1;
    m_faded += step;
    if (!at_rest) apply();

    std::vector<std::string> passed;
    for (const clip_event& cue : m_clip->m_events) {
        // For a loop this is the cue's next turn at or after `before`: a cue at 0.25 with `before`
        // at 1.1 is due at 1.25. The range includes its start and not its end, so a cue on the
        // border of two steps fires once.
        const float due = m_clip->m_loop ? cue.m_time + std::ceil(before - cue.m_time) : cue.m_time;
        if (due >= before && due < m_progress) passed.push_back(cue.m_name);
    }
    return passed;
}

void clip_mixer::apply() {
    const float time = (m_clip->m_loop ? glm::fract(m_progress) : std::min(m_progress, 1.F)) * m_clip->m_length;
    // Nodes that this clip has no track for keep the rest pose as their goal.
    for (moved_node& each : m_nodes) each.m_wanted = each.m_rest;
    for (size_t i = 0; i < m_track_slots.size(); ++i)
        if (m_track_slots[i] >= 0) sample_track(m_clip->m_tracks[i], time, m_nodes[m_track_slots[i]].m_wanted);

    // Halfway through the fade the share is 0.5, a quarter through about 0.16. A fade of 0 skips
    // smoothstep, which would divide by it.
    const float share = m_faded < m_fade ? glm::smoothstep(0.F, m_fade, m_faded) : 1;
    for (const auto& [target, rest, from, wanted] : m_nodes) {
        if (!target) continue;
        if (share >= 1)
            target->set_local_pose(wanted.m_position, wanted.m_rotation, wanted.m_scale);
        else
            target->set_local_pose(blend(from.m_position, wanted.m_position, share),
                                   nearest_blend(from.m_rotation, wanted.m_rotation, share),
                                   blend(from.m_scale, wanted.m_scale, share));
    }
}

}  // namespace dw
