#pragma once

#include <array>
#include <list>
#include <memory>

#include "platform/scene/service.h"

namespace dw {

class sound_clip;

/// The mixer's two parameters, "BGM" and "SFX".
enum class e_audio_bus { bgm, sfx };

/// 20 log10(volume), and -144 for silence.
float to_decibels(float volume);

/// Plays clips through two buses. Until a device is open, and when there is none, sounds run their time in silence.
class audio_mixer : public service {
public:
    /// Names a playing sound; 0 is none.
    using voice_id = int;

    audio_mixer();
    ~audio_mixer() override;

    /// Opens the system's sound device, or logs why it cannot.
    void open_device();

    void set_bus_decibels(e_audio_bus bus, float decibels);
    float bus_decibels(e_audio_bus bus) const { return m_decibels[static_cast<int>(bus)]; }

    voice_id play(std::shared_ptr<const sound_clip> clip, e_audio_bus bus, float volume = 1, bool loop = false);
    void set_volume(voice_id id, float volume);
    void set_paused(voice_id id, bool paused);
    void stop(voice_id id);
    bool is_playing(voice_id id) const;

private:
    class voice;

    void advance();
    float gain_of(e_audio_bus bus) const;

    std::array<float, 2> m_decibels{};
    std::list<voice> m_voices;
    voice_id m_last_id = 0;
    bool m_has_device = false;
};

}  // namespace dw
