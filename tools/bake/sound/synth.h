#pragma once

#include <string>
#include <vector>

namespace dw::synth {

inline constexpr int k_sample_rate = 32000;

enum class e_wave { sine, triangle, saw, square, noise, rumble };

/// How a note sounds. docs/sound.md describes each setting.
struct voice {
    e_wave m_wave = e_wave::sine;
    float m_volume = 1;
    float m_pan = 0;
    float m_attack = 0.004f;
    float m_fall = 2;
    float m_release = 0.01f;
    float m_ring = 0;
    float m_pitch = 440;
    float m_bend = 1;
    float m_fm_ratio = 1;
    float m_fm_depth = 0;
    float m_brightness = 0;
    float m_focus = 1;
    float m_detune = 0;
    float m_vibrato = 0;
    float m_tremolo = 0;
    float m_wobble_rate = 5;
};

/// Times in seconds, pitches in hertz.
struct note {
    float m_start = 0;
    float m_length = 0;
    float m_from_pitch = 0;
    float m_to_pitch = 0;
};

/// A stereo recording that grows as notes are played into it.
class recording {
public:
    void play(const voice& voice, const note& note);
    /// Adds a cave's echoes, `amount` times as loud as the dry sound, and room for them to die away.
    void add_reverb(float amount);
    /// Cuts the recording to a loop: what rang on past the end is heard at the start.
    void wrap_around(float seconds);
    void trim_silence();
    /// Scales the loudest sample to `peak`, so nothing can clip.
    void normalise(float peak);
    /// A 16-bit WAV file of one or two channels.
    std::string wav(int channels) const;

private:
    struct frame {
        float m_left = 0;
        float m_right = 0;
    };

    float loudest() const;

    std::vector<frame> m_frames;
    unsigned m_notes_played = 0;
};

}  // namespace dw::synth
