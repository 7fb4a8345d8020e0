#pragma once

#include "platform/render/model_data.h"
#include "platform/scene/node.h"

namespace dw {

/// Sets the property that `track` keys to its value at `time` seconds.
void sample_track(const clip_track& track, float time, pose& into);

/// Plays one clip of a model at a time on the nodes that bear its bones' names, fading from the pose before.
class clip_mixer {
public:
    /// Starts `motion`, a clip of `source`, on `root` and the nodes below it.
    void start(node& root, std::shared_ptr<const model_data> source, const clip& motion, float fade);

    /// Moves on by `step` seconds at `speed`, poses the nodes, and answers the events that were passed.
    std::vector<std::string> advance(float step, float speed);

    const clip* current() const { return m_clip; }
    /// In clip lengths; it runs on past 1.
    float progress() const { return m_progress; }
    bool is_finished() const { return !m_clip || (!m_clip->m_loop && m_progress >= 1); }

private:
    /// A node that some clip has moved. When the present one does not, it returns to rest.
    struct moved_node {
        ref<node> m_node;
        pose m_rest, m_from, m_wanted;
    };

    int slot_for(node& root, int model_node);
    void apply();

    std::shared_ptr<const model_data> m_source;
    const clip* m_clip = nullptr;
    std::vector<moved_node> m_nodes;
    std::vector<int> m_track_slots;  ///< per track, its place in `m_nodes` or -1
    float m_progress = 0, m_fade = 0, m_faded = 0;
};

}  // namespace dw
