#pragma once

#include "platform/anim/animated.h"

#include <deque>

namespace dw {

enum class queue_mode { play_now, complete_others };

/// Plays clips by name, without a state machine: a chest's lid, a spinning coin, an effect's nodes.
class clip_player : public animated {
public:
    void fields(field_list& f) override;
    void on_enable() override;

    bool has_clip(std::string_view name) const;
    /// Makes the clips of another model playable too; a name that is already known keeps its clip.
    void add_clips(std::shared_ptr<const model_data> source) { m_added.push_back(std::move(source)); }

    /// These do nothing for an unknown name.
    void play(std::string_view name) { cross_fade(name, 0); }
    /// With `complete_others` it waits for the clips before it to end (a looping one, for its present lap).
    void cross_fade(std::string_view name, float fade, queue_mode mode = queue_mode::play_now, float speed = 1);

    bool is_playing() const { return !m_mixer.is_finished(); }
    /// Empty before the first clip.
    std::string_view current_clip() const;

private:
    struct request {
        std::shared_ptr<const model_data> m_source;
        const clip* m_clip;
        float m_fade, m_speed;
    };

    std::shared_ptr<const model_data> source_of(std::string_view name) const;
    void begin(const request& wanted);
    void animate(float step) override;

    std::string m_autoplay;  ///< started each time it is enabled
    std::vector<std::shared_ptr<const model_data>> m_added;
    std::deque<request> m_queue;
    float m_clip_speed = 1;
};

}  // namespace dw
