/*
 * Animates a picture by laying keyed values over its nodes. A puppet gathers the tracks of one
 * clip, keeps the time they share and has each track sample its keys and write the result to its
 * own node. A track remembers what it found on its first pose, so that the puppet can put it back
 * before another clip begins.
 */
#include "platform/tween/puppet.h"

#include "platform/formats/text.h"
#include "platform/tween/ease.h"
#include "platform/widgets/rect.h"

namespace dw {

DW_COMPONENT(track);
DW_COMPONENT(puppet);

void parse_field(std::string_view text, keyframes& value) {
    value.m_keys.clear();
    for (const std::string& word : split_words(text)) {
        const auto parts = split(word, ':');
        const auto time = parse_float(parts.front()), amount = parse_float(parts.back());
        // Equal times are allowed and make a jump, as in "0:1 0.2:1 0.2:3". Since length() is 0
        // without keys, the first time cannot be negative.
        if (parts.size() != 2 || !time || !amount || *time < value.length())
            fail("\"{}\" is not a key TIME:VALUE that follows the one before", word);
        value.m_keys.emplace_back(*time, *amount);
    }
}

float keyframes::sample(float time) const {
    if (m_keys.empty()) return 0;
    // The search is for a key strictly later than `time`, so the two keys around it differ in time
    // and the division below is never by zero. Where two keys share the time 0.2, sampling at 0.2
    // gives the later one's value.
    const auto next = std::ranges::find_if(m_keys, [&](vec2 key) { return key.x > time; });
    if (next == m_keys.begin()) return next->y;
    const vec2 last = *(next - 1);
    if (next == m_keys.end()) return last.y;
    return glm::mix(last.y, next->y, eased(e_ease::in_out_sine, (time - last.x) / (next->x - last.x)));
}

void track::fields(field_list& f) {
    f("clip", m_clip);
    f("moves", m_property, "x y turn scale scale_x scale_y alpha");
    f("keys", m_keys);
}

void track::pose(float time) {
    // The value to return to is read on the first pose after a rest; later poses would find the
    // track's own work.
    if (!std::exchange(m_posed, true)) {
        const vec3 scale = owner().local_scale();
        m_rest = m_property == e_property::alpha     ? owner().get_or_add<rect>().m_alpha
                 : m_property == e_property::scale_y ? scale.y
                 : m_property >= e_property::scale   ? scale.x
                                                     : 0;
    }
    apply(m_keys.sample(time));
}

void track::rest() {
    if (std::exchange(m_posed, false)) apply(m_rest);
}

void track::apply(float value) {
    node& part = owner();
    // Offsets move the part by the difference, so a step from 3 to 5 adds 2 and other movement of
    // the part is kept. Resting at 0 takes the whole offset out again.
    const float change = value - std::exchange(m_applied, value);
    const vec3 scale = part.local_scale();
    switch (m_property) {
        case e_property::x: return part.set_local_position(part.local_position() + k_right * change);
        case e_property::y: return part.set_local_position(part.local_position() + k_up * change);
        case e_property::turn:
            return part.set_local_rotation(glm::normalize(part.local_rotation() * from_euler({0, 0, change})));
        case e_property::scale: return part.set_local_scale(value);
        case e_property::scale_x: return part.set_local_scale({value, scale.y, scale.z});
        case e_property::scale_y: return part.set_local_scale({scale.x, value, scale.z});
        case e_property::alpha: part.get_or_add<rect>().m_alpha = value;
    }
}

void puppet::fields(field_list& f) {
    f("idle", m_idle);
    f("speed", m_speed);
}

void puppet::on_enable() {
    // A puppet that already has a clip goes on with it when shown again.
    if (m_clip.empty() && !m_idle.empty()) play(m_idle, true);
}

void puppet::play(const std::string& clip, bool loop) {
    // The old tracks must rest before the new ones are posed, or a new track on the same property
    // would take the old clip's pose for its resting value.
    for (const ref<track>& each : std::exchange(m_tracks, {})) {
        if (each) each->rest();
    }
    m_time = m_length = 0;
    for (track* each : owner().get_all_below<track>()) {
        if (each->m_clip != clip) continue;
        m_tracks.emplace_back(each);
        m_length = std::max(m_length, each->m_keys.length());
        // Posing at once keeps the resting picture from showing until the next update.
        each->pose(0);
    }
    if (m_tracks.empty()) fail("\"{}\" has no clip \"{}\"", owner().path(), clip);
    m_clip = clip;
    m_loop = loop;
}

void puppet::update() {
    m_time += delta_time() * m_speed;
    // The remainder is kept, so with a length of 1 a time of 1.02 goes on at 0.02. Without a loop
    // the time runs on, and sample() holds the last key.
    if (m_loop && m_length > 0) m_time = std::fmod(m_time, m_length);
    for (const ref<track>& each : m_tracks) {
        if (each) each->pose(m_time);
    }
}

}  // namespace dw
