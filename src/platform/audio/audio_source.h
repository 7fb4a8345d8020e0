#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/scene/component.h"

namespace dw {

/// Plays one clip at a time, and falls silent when it is disabled. In a template:
///     <audio_source clip="sound/world/fire_loop" loop="true" volume="0.5"/>
class audio_source : public component {
public:
    void fields(field_list& f) override;
    void on_enable() override;
    void on_disable() override { stop(); }

    /// Takes effect at the next play().
    void set_clip(std::shared_ptr<const sound_clip> clip) { m_clip = std::move(clip); }
    const std::shared_ptr<const sound_clip>& clip() const { return m_clip; }

    /// Starts from the beginning; nothing without a clip.
    void play();
    void stop();
    void set_paused(bool paused) { use<audio_mixer>().set_paused(m_voice, paused); }
    bool is_playing() const;

    float volume() const { return m_volume; }
    /// Kept between 0 and 1.
    void set_volume(float volume);

    e_audio_bus m_bus = e_audio_bus::sfx;
    bool m_loop = false;
    bool m_play_on_enable = true;

private:
    std::shared_ptr<const sound_clip> m_clip;
    float m_volume = 1;
    audio_mixer::voice_id m_voice = 0;
};

}  // namespace dw
