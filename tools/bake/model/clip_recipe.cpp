/*
 * Turns a clip block of a recipe into animation tracks sampled at even steps. The builder first
 * reads all lines, collecting keys, a held pose, a spin and waves as offsets from rest, and notes
 * each channel they touch. Only then does it sample those channels, adding up the four kinds of
 * motion at each step. A builder serves one clip, since build() moves its result out.
 */
#include "bake/model/clip_recipe.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace dw::recipe {
namespace {

// A clip of 0.5 seconds has 15 steps and so 16 samples.
constexpr float k_keys_per_second = 30;

using channel = std::pair<int, clip_property>;
/// How far each named channel is from rest: units, degrees, or scale less one.
using offsets = std::map<channel, vec3>;

struct wave {
    offsets m_reach;
    // Cycles count over the whole clip, and the phase is a part of one cycle: 0.25 starts the wave
    // at its peak.
    float m_cycles, m_phase;
};

// An absent channel counts as zero, so a key that leaves out a bone brings it back to rest there.
vec3 offset_of(const offsets& all, channel which) {
    const auto found = all.find(which);
    return found == all.end() ? vec3(0) : found->second;
}

class clip_builder {
public:
    clip_builder(const scope& around, const model_data& model, dice& chance)
        : m_scope(around), m_model(model), m_chance(chance) {}

    clip build(const statement& block) {
        m_clip.m_name = block.argument(0);
        m_clip.m_length = reading(block, m_scope, m_chance).number(1);
        m_clip.m_loop = block.m_arguments.size() > 2;
        if (m_clip.m_loop && block.argument(2) != "loop") block.fail("only 'loop' may follow a clip's length");
        if (m_clip.m_length <= 0 || m_clip.m_length > 120) block.fail("a clip lasts up to 120 seconds");
        for (const statement& line : block.m_body) read(line);
        if (m_channels.empty()) block.fail("the clip moves nothing");
        // Without a key at 0 the clip starts from rest; a key that was given is left alone.
        m_keys.try_emplace(0.f);
        // A loop ends on a copy of its first key so that the keys meet, and any other clip holds
        // its last key. Together with the line above, this gives offset_at a key at both ends.
        m_keys.try_emplace(1.f, m_clip.m_loop ? m_keys[0] : m_keys.rbegin()->second);
        for (const channel& which : m_channels) m_clip.m_tracks.push_back(sample(which));
        return std::move(m_clip);
    }

private:
    void read(const statement& line) {
        const reading in(line, m_scope, m_chance);
        // Keys are placed by their share of the clip, 0 to 1, not in seconds. A later `pose` or
        // `spin` line replaces the former, while `wave` lines add up.
        if (line.m_verb == "key")
            m_keys[in.number(0)] = read_offsets(line);
        else if (line.m_verb == "pose")
            m_held = read_offsets(line);
        else if (line.m_verb == "spin")
            m_spin = read_offsets(line);
        else if (line.m_verb == "wave")
            m_waves.push_back({read_offsets(line), in.number(0), line.m_arguments.size() > 1 ? in.number(1) : 0});
        else if (line.m_verb == "event")
            m_clip.m_events.push_back({in.number(0), line.argument(1)});
        else
            line.fail("a clip holds key, pose, wave, spin and event, not '" + line.m_verb + "'");
    }

    offsets read_offsets(const statement& line) {
        const reading in(line, m_scope, m_chance);
        offsets all;
        for (const auto& [target, text] : line.m_options) {
            // "arm_r.move" splits into "arm_r" and ".move". Without a dot the whole word is the
            // bone and the suffix is empty, which means a rotation.
            std::string bone = target.substr(0, target.find('.'));
            const std::string suffix = target.substr(bone.size());
            clip_property property = clip_property::rotation;
            // Mirroring across x keeps a turn about x and reverses those about y and z; for a move
            // it is the x part that changes sign.
            vec3 amount = in.numbers<3>(text), reflection(1, -1, -1);
            if (suffix == ".move") {
                property = clip_property::position;
                // Moves are scaled by the length of the frame's second axis, so they grow with the
                // frame.
                amount *= glm::length(m_scope.m_frame[1]);
                reflection = {-1, 1, 1};
            } else if (suffix == ".size") {
                property = clip_property::scale;
                // Stored less one, so that zero means unchanged: a size of 1.2 adds 0.2 to the
                // rest scale.
                amount -= 1;
                reflection = vec3(1);
            } else if (!suffix.empty()) {
                line.fail("'" + target + "' should end in .move or .size");
            } else if (in.any(text).size() == 1) {
                // A single number is a turn about x alone: "30" becomes (30, 0, 0).
                amount = {amount.x, 0, 0};
            }
            // "arm_*" stands for both sides: "arm_r" gets the amount as written and its
            // counterpart the mirrored one.
            if (bone.ends_with("_*")) {
                bone.back() = 'r';
                all[use_channel(other_side(bone), property, line)] = amount * reflection;
            }
            all[use_channel(bone, property, line)] = amount;
        }
        return all;
    }

    channel use_channel(const std::string& bone, clip_property property, const statement& line) {
        const auto& nodes = m_model.m_nodes;
        const auto found = bone == "self" ? nodes.begin() : std::ranges::find(nodes, bone, &model_node::m_name);
        if (found == nodes.end()) line.fail("'" + nodes[0].m_name + "' has no bone '" + bone + "'");
        // A channel already in the set is returned as it is, so a bone named by many lines still
        // gets one track per property.
        return *m_channels.emplace(int(found - nodes.begin()), property).first;
    }

    vec3 offset_at(channel which, float share) const {
        // The key at 1 from build() means a share up to 1 always finds a `next`.
        const auto next = m_keys.lower_bound(share), before = next == m_keys.begin() ? next : std::prev(next);
        // At the first key both neighbours are the same, and smoothstep would divide by zero.
        // Between keys at 0 and 0.5, a share of 0.125 is eased to about 0.16.
        const float eased = next == before ? 0 : glm::smoothstep(before->first, next->first, share);
        vec3 sum = glm::mix(offset_of(before->second, which), offset_of(next->second, which), eased);
        // The spin grows evenly without easing: 360 degrees make one full turn by the clip's end.
        sum += offset_of(m_held, which) + offset_of(m_spin, which) * share;
        for (const wave& swing : m_waves)
            sum += offset_of(swing.m_reach, which) *
                   std::sin(glm::radians(360 * (share * swing.m_cycles + swing.m_phase)));
        return sum;
    }

    clip_track sample(channel which) const {
        clip_track track{which.first, which.second, {}, {}};
        // The length is above zero, so there is at least one step to divide by, and the last
        // sample falls exactly on the clip's end.
        const int steps = int(std::ceil(m_clip.m_length * k_keys_per_second));
        for (int step = 0; step <= steps; ++step) {
            const float share = float(step) / float(steps);
            const vec3 offset = offset_at(which, share);
            track.m_times.push_back(share * m_clip.m_length);
            if (which.second == clip_property::rotation) {
                const quat turn = from_euler(offset);
                track.m_values.emplace_back(turn.x, turn.y, turn.z, turn.w);
            } else {
                const pose& rest = m_model.m_nodes[which.first].m_rest;
                const bool moves = which.second == clip_property::position;
                // The rest value is added for positions and scales only; a rotation track holds
                // just the offset, as a quaternion.
                track.m_values.emplace_back(offset + (moves ? rest.m_position : rest.m_scale), 0);
            }
        }
        return track;
    }

    // These references must outlive the builder, which build_clip ensures by using it as a
    // temporary.
    const scope& m_scope;
    const model_data& m_model;
    dice& m_chance;
    clip m_clip;
    std::set<channel> m_channels;
    std::map<float, offsets> m_keys;
    offsets m_held, m_spin;
    std::vector<wave> m_waves;
};

}  // namespace

clip build_clip(const statement& block, const scope& around, const model_data& model, dice& chance) {
    return clip_builder(around, model, chance).build(block);
}

}  // namespace dw::recipe
