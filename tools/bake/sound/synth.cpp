/*
 * Renders notes into a stereo buffer and packs it as a WAV file. For each note `recording::play`
 * makes a `player` and adds its samples to the frames, so notes may overlap. The player updates
 * envelope, pitch and filter once per block in `shape`, and makes noise or a tone for each sample
 * in `next`. The other `recording` methods rework the whole buffer, so the order in which they are
 * called affects the result.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace dw::synth {
namespace {

constexpr float k_pi = std::numbers::pi_v<float>;
constexpr float k_sample_time = 1.0f / k_sample_rate;
/// Envelopes, glides and filters move once in this many samples.
constexpr std::size_t k_block = 16;
// The share of each output sample that is added to the drift estimate, which therefore follows
// over roughly 1/0.003, or 333, samples.
constexpr float k_drift_rate = 0.003f;

std::size_t samples_in(float seconds) { return static_cast<std::size_t>(std::lround(seconds * k_sample_rate)); }

/// A state-variable filter, stable at any cut-off.
class filter {
public:
    void tune(float hertz, float resonance) {
        // The upper limit keeps the tangent away from its pole at half the sample rate. The
        // filter's state is left alone, so a note can be retuned while it sounds.
        m_gain = std::tan(k_pi * std::clamp(hertz, 20.0f, 0.45f * k_sample_rate) * k_sample_time);
        m_scale = 1 / (1 + m_gain * (m_gain + 1 / resonance));
    }

    void feed(float input) {
        // `m_scale` solves the feedback within the same sample, so the new band value already
        // includes its own effect. The order matters: low needs the new band, and both states need
        // the new outputs.
        m_band = m_scale * (m_band_state + m_gain * (input - m_low_state));
        m_low = m_low_state + m_gain * m_band;
        m_band_state = 2 * m_band - m_band_state;
        m_low_state = 2 * m_low - m_low_state;
    }

    float low() const { return m_low; }
    float band() const { return m_band; }

private:
    float m_gain = 0, m_scale = 1, m_band = 0, m_low = 0, m_band_state = 0, m_low_state = 0;
};

/// Rounds off a wave's jump, which would otherwise whistle on high notes.
float smooth_edge(float phase, float step) {
    // Within one step of the wrap, the correction bends the saw so that it passes through 0
    // instead of leaping from 1 to -1: at phase 0 it is -1, which lifts the saw's -1 to 0. A step
    // of 0 matches neither test, so nothing is divided by it.
    if (phase < step) return -(1 - phase / step) * (1 - phase / step);
    if (phase > 1 - step) return (1 + (phase - 1) / step) * (1 + (phase - 1) / step);
    return 0;
}

float saw_at(float phase, float step) { return 2 * phase - 1 - smooth_edge(phase, step); }

float wave_at(e_wave wave, float phase, float step) {
    // Modulation can push the phase below 0 or past 1, while the formulas below expect 0 to 1.
    phase -= std::floor(phase);
    switch (wave) {
        // Runs from -1 at phase 0 to 1 at phase 0.5 and back; with no jump it needs no smoothing.
        case e_wave::triangle: return 1 - 4 * std::abs(phase - 0.5f);
        case e_wave::saw: return saw_at(phase, step);
        // Two saws half a cycle apart differ by a constant in each half, which gives -0.7 and then
        // 0.7, with both edges already smoothed.
        case e_wave::square: return 0.7f * (saw_at(phase, step) - saw_at(std::fmod(phase + 0.5f, 1.0f), step));
        default: return std::sin(2 * k_pi * phase);
    }
}

/// Produces one note, sample by sample.
class player {
public:
    // A note lasts for its written length or the voice's ring, whichever is longer, plus the
    // release: 0.2 s with a ring of 1 and a release of 0.1 lasts 1.1 s.
    player(const voice& voice, const note& note, unsigned seed)
        : m_voice(voice),
          m_note(note),
          m_length(std::max(note.m_length, voice.m_ring) + voice.m_release),
          m_noise(seed) {}

    float length() const { return m_length; }

    float next() {
        // Shapes for a time near the end of the coming block, so the level climbs evenly towards
        // that target instead of jumping at each block.
        if (m_sample++ % k_block == 0) shape(static_cast<float>(m_sample + k_block) * k_sample_time);
        m_level += m_level_step;
        // Modulation at a whole ratio pushes the wave off centre; following that drift takes it out again.
        const float value = (is_noise() ? next_noise() : next_tone()) - m_drift;
        m_drift += value * k_drift_rate;
        return m_level * value;
    }

private:
    bool is_noise() const { return m_voice.m_wave == e_wave::noise || m_voice.m_wave == e_wave::rumble; }

    void shape(float time) {
        // Capped at 1 because the last block may reach past the end, and a negative base under
        // `pow` would give not-a-number.
        const float progress = std::min(time / m_length, 1.0f);
        const float wobble = std::sin(2 * k_pi * m_voice.m_wobble_rate * time);
        // The product of three fades: the fall over the whole note, the rise during the attack and
        // the drop during the release.
        const float body = std::pow(1 - progress, m_voice.m_fall) * std::min(1.0f, time / m_voice.m_attack) *
                           std::clamp((m_length - time) / m_voice.m_release, 0.0f, 1.0f);
        // The wobble is mapped to 0 to 1, so full tremolo swings between silence and the body's
        // level. Dividing by the block size spreads the change over its samples.
        m_level_step = (body * (1 - m_voice.m_tremolo * (0.5f + 0.5f * wobble)) - m_level) / k_block;

        // A power of the progress glides by equal musical intervals: from 440 to 880 the halfway
        // pitch is about 622, not 660.
        const float glide = std::pow(m_note.m_to_pitch * m_voice.m_bend / m_note.m_from_pitch, progress);
        const float pitch = m_note.m_from_pitch * glide * std::exp2(m_voice.m_vibrato * wobble / 12);
        // Cycles per sample. The cap stays below half the sample rate and keeps the two ranges in
        // `smooth_edge` from overlapping.
        m_step = std::min(pitch * k_sample_time, 0.45f);
        // As on real instruments, the overtones fade with the loudness.
        m_fm_depth = m_voice.m_fm_depth * body / (2 * k_pi);
        // Noise gets its pitch from the filter, which is set right on it. A tone's cut-off sits
        // above the pitch and sinks back towards it as the note fades.
        m_filter.tune(is_noise() ? pitch : pitch * (1 + m_voice.m_brightness * body), m_voice.m_focus);
        // A narrower band of noise carries less energy; this keeps volumes comparable.
        m_noise_gain = std::sqrt(0.3f / (m_step * m_voice.m_focus));
    }

    float next_noise() {
        // Maps the generator's full range onto -1 to 1.
        m_filter.feed(static_cast<float>(m_noise()) / (static_cast<float>(std::mt19937::max()) / 2) - 1);
        return m_noise_gain * (m_voice.m_wave == e_wave::noise ? m_filter.band() : m_filter.low());
    }

    float next_tone() {
        // The modulator shifts the phase instead of changing the pitch, so `m_step` stays valid
        // for smoothing the edges.
        const float push =
            m_fm_depth > 0 ? m_fm_depth * wave_at(e_wave::sine, advance(m_fm_phase, m_voice.m_fm_ratio), 0) : 0;
        float value = wave_at(m_voice.m_wave, advance(m_phase, 1) + push, m_step);
        if (m_voice.m_detune != 0) {
            value = 0.6f * value + 0.5f * wave_at(m_voice.m_wave, advance(m_twin_phase, m_twin_ratio) + push, m_step);
        }
        // With no brightness the filter is skipped, so the wave keeps all its overtones.
        if (m_voice.m_brightness <= 0) return value;
        m_filter.feed(value);
        return m_filter.low();
    }

    float advance(float& phase, float ratio) const {
        phase += m_step * ratio;
        // Takes off all whole cycles, not just one, since a high ratio can advance the phase by
        // several cycles in a sample.
        return phase -= std::floor(phase);
    }

    voice m_voice;
    note m_note;
    float m_length;
    std::mt19937 m_noise;
    filter m_filter;
    std::size_t m_sample = 0;
    // Detune is in cents: 1200 doubles the pitch. This initialiser reads `m_voice`, which must
    // stay declared above it.
    float m_twin_ratio = std::exp2(m_voice.m_detune / 1200);
    float m_level = 0, m_level_step = 0, m_step = 0, m_fm_depth = 0, m_noise_gain = 1;
    // The twin starts 0.3 of a cycle in, so the two waves don't begin in step.
    float m_phase = 0, m_twin_phase = 0.3f, m_fm_phase = 0, m_drift = 0;
};

/// Damped echoes side by side, then blurred.
class reverberator {
public:
    // The lengths differ so that repeats seldom fall together. A spread makes every line longer,
    // so two reverberators given the same input sound different.
    explicit reverberator(std::size_t spread) {
        for (const std::size_t size : {1013, 1097, 1187, 1279, 1361, 1451})
            m_echoes.push_back({std::vector<float>(size + spread)});
        for (const std::size_t size : {401, 317, 163}) m_blurs.push_back({std::vector<float>(size + spread)});
    }

    float next(float input) {
        constexpr float k_feedback = 0.85f, k_damping = 0.35f;
        float output = 0;
        for (delay_line& echo : m_echoes) {
            float& slot = echo.advance();
            output += slot;
            // A low-pass inside the loop, so high tones die away sooner than low ones. The
            // feedback is below 1, which makes the echoes fade.
            echo.m_damped += (slot - echo.m_damped) * (1 - k_damping);
            slot = input + echo.m_damped * k_feedback;
        }
        for (delay_line& blur : m_blurs) {
            float& slot = blur.advance();
            // Copied because `slot` refers to the buffer and is overwritten before the old value
            // is used again.
            const float delayed = slot;
            slot = output + delayed * 0.5f;
            // An all-pass stage: it smears the echoes in time but leaves the balance of
            // frequencies alone. The stages run in series, each fed by the one before.
            output = delayed - slot * 0.5f;
        }
        return output * 0.25f;
    }

private:
    struct delay_line {
        // Steps first, so the slot returned holds the oldest sample, which the caller reads and
        // then replaces.
        float& advance() { return m_samples[m_at = (m_at + 1 == m_samples.size() ? 0 : m_at + 1)]; }

        std::vector<float> m_samples;
        std::size_t m_at = 0;
        float m_damped = 0;
    };

    std::vector<delay_line> m_echoes;
    std::vector<delay_line> m_blurs;
};

void put_little_endian(std::string& bytes, std::size_t value, int size) {
    // Keeps the low bytes alone, so a negative sample converted to `size_t` comes out in two's
    // complement: -1 as FF FF.
    for (int index = 0; index < size; ++index) bytes += static_cast<char>(value >> (8 * index) & 0xFF);
}

}  // namespace

void recording::play(const voice& voice, const note& note) {
    // The count seeds the noise, so notes in one recording get different noise, yet each bake
    // repeats it.
    player source(voice, note, ++m_notes_played);
    const std::size_t first = samples_in(note.m_start), end = first + samples_in(source.length());
    m_frames.resize(std::max(m_frames.size(), end));
    // The squares of the two gains add up to the same total at any pan, which keeps the power
    // even: centre gives 1 and 1, full right 0 and 1.41.
    const float left = voice.m_volume * std::sqrt(1 - voice.m_pan), right = voice.m_volume * std::sqrt(1 + voice.m_pan);
    for (std::size_t index = first; index < end; ++index) {
        const float value = source.next();
        m_frames[index].m_left += value * left;
        m_frames[index].m_right += value * right;
    }
}

void recording::add_reverb(float amount) {
    constexpr float k_tail_seconds = 2;
    if (amount <= 0) return;
    // Adds silence for the echoes to ring out in.
    m_frames.resize(m_frames.size() + samples_in(k_tail_seconds));
    // Both sides hear the same mono mix; the different delay lengths give the width.
    reverberator left(0), right(29);
    for (frame& sound : m_frames) {
        // The tiny offset keeps the dying echoes out of the slow denormal range.
        const float dry = (sound.m_left + sound.m_right) / 2 + 1e-12f;
        sound.m_left += amount * left.next(dry);
        sound.m_right += amount * right.next(dry);
    }
}

// Lays all that lies past the loop's end back over its start, so tails ring on when it repeats:
// with a loop of 1 s, the sound at 2.5 s lands on 0.5 s. A shorter recording is padded with
// silence. The length must come to at least one sample, as it is a divisor.
void recording::wrap_around(float seconds) {
    const std::size_t size = samples_in(seconds);
    for (std::size_t index = size; index < m_frames.size(); ++index) {
        m_frames[index % size].m_left += m_frames[index].m_left;
        m_frames[index % size].m_right += m_frames[index].m_right;
    }
    m_frames.resize(size);
}

void recording::trim_silence() {
    // Relative to the peak, so quiet sounds are not cut harder than loud ones. For pure silence
    // the limit is 0 and nothing is removed.
    const float audible = loudest() / 500;
    while (m_frames.size() > 1 && std::abs(m_frames.back().m_left) + std::abs(m_frames.back().m_right) < audible) {
        m_frames.pop_back();
    }
}

float recording::loudest() const {
    float peak = 0;
    for (const frame& sound : m_frames) peak = std::max({peak, std::abs(sound.m_left), std::abs(sound.m_right)});
    return peak;
}

void recording::normalise(float peak) {
    // The floor avoids division by zero on silence. One factor serves both sides, so the panning
    // is kept.
    const float scale = peak / std::max(loudest(), 1e-6f);
    for (frame& sound : m_frames) sound = {sound.m_left * scale, sound.m_right * scale};
}

// Takes 1 or 2 channels; 1 averages the two sides.
std::string recording::wav(int channels) const {
    const std::size_t frame_size = std::size_t{2} * channels, data_size = m_frames.size() * frame_size;
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header minus 8 is 36.
    put_little_endian(bytes, 36 + data_size, 4);
    bytes += "WAVEfmt ";
    // In the order the format demands: chunk size, PCM, channels, sample rate, bytes per second,
    // bytes per frame and bits per sample.
    const std::pair<std::size_t, int> format[] = {
        {16, 4}, {1, 2}, {channels, 2}, {k_sample_rate, 4}, {k_sample_rate * frame_size, 4}, {frame_size, 2}, {16, 2}};
    for (const auto& [value, size] : format) put_little_endian(bytes, value, size);
    bytes += "data";
    put_little_endian(bytes, data_size, 4);

    const auto put_sample = [&](float value) {
        // Expects -1 to 1. Only two bytes are kept, so a larger value would wrap round instead of
        // clipping; `normalise` to a peak of at most 1 first.
        put_little_endian(bytes, static_cast<std::size_t>(std::lround(value * 32767)), 2);
    };
    for (const frame& sound : m_frames) {
        put_sample(channels == 1 ? (sound.m_left + sound.m_right) / 2 : sound.m_left);
        if (channels == 2) put_sample(sound.m_right);
    }
    return bytes;
}

}  // namespace dw::synth
