/*
 * Looks a name up among the known models and either starts its clip at once or queues it.
 * `animate` moves the present clip on and starts the next request when that clip, or its present
 * lap, has ended.
 */
#include "platform/anim/clip_player.h"

namespace dw {

DW_COMPONENT(clip_player);

void clip_player::fields(field_list& f) {
    animated::fields(f);
    f("play", m_autoplay);
}

void clip_player::on_enable() {
    animated::on_enable();
    if (m_autoplay.empty()) return;
    if (!has_clip(m_autoplay)) fail("{} has no clip \"{}\"", owner().path(), m_autoplay);
    play(m_autoplay);
}

std::shared_ptr<const model_data> clip_player::source_of(std::string_view name) const {
    // The component's own model comes first, then the added ones in the order they came.
    if (m_clips && m_clips->find_clip(name)) return m_clips;
    const auto found = std::ranges::find_if(m_added, [&](const auto& each) { return each && each->find_clip(name); });
    return found == m_added.end() ? nullptr : *found;
}

bool clip_player::has_clip(std::string_view name) const { return source_of(name) != nullptr; }

std::string_view clip_player::current_clip() const {
    return m_mixer.current() ? std::string_view(m_mixer.current()->m_name) : "";
}

void clip_player::cross_fade(std::string_view name, float fade, queue_mode mode, float speed) {
    const auto source = source_of(name);
    if (!source) return;
    // The request holds the model as well, because the clip pointer is valid only while its model
    // lives.
    const request wanted{source, source->find_clip(name), fade, speed};
    if (mode == queue_mode::complete_others && (is_playing() || !m_queue.empty())) return m_queue.push_back(wanted);
    m_queue.clear();
    begin(wanted);
}

void clip_player::begin(const request& wanted) {
    m_clip_speed = wanted.m_speed;
    m_mixer.start(owner(), wanted.m_source, *wanted.m_clip, wanted.m_fade);
}

void clip_player::animate(float step) {
    // The lap is taken before the step: from 2.7 a looping clip gives way once it reaches 3.
    const float lap = std::floor(m_mixer.progress());
    advance_clip(step, m_clip_speed);
    if (m_queue.empty() || (is_playing() && m_mixer.progress() < lap + 1)) return;
    // `begin` reads the front entry by reference, so it is popped afterwards.
    begin(m_queue.front());
    m_queue.pop_front();
}

}  // namespace dw
