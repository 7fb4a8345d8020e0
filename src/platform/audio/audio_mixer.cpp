/*
 * Plays clips as voices on SDL_mixer channels and keeps a clock for each, so that a voice without
 * a channel still ends on time. play adds a voice and sounds it when there is a device and no
 * near-simultaneous copy; advance, run each frame, ages the voices, renews their gain and removes
 * those that are over. The device holds pointers into a voice, so voices live in a std::list,
 * which never moves them, and are destroyed before the audio is closed.
 */
#include "platform/audio/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/audio/sound_clip.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"

namespace dw {
namespace {

constexpr float k_silence_decibels = -144;
constexpr int k_device_channels = 48;
// At 32,000 frames a second this is 16 ms of sound.
constexpr int k_buffer_frames = 512;
/// Copies of one clip that start closer together than this would only add up to a bang.
constexpr float k_doubling_seconds = 0.03f;

}  // namespace

/// One playing clip. It has a channel of the device unless it is to stay unheard.
class audio_mixer::voice {
public:
    voice(voice_id id, std::shared_ptr<const sound_clip> clip, e_audio_bus bus, float volume, bool loop)
        : m_id(id), m_bus(bus), m_volume(volume), m_clip(std::move(clip)), m_loop(loop) {}
    ~voice() {
        if (is_heard()) Mix_HaltChannel(m_channel);
    }
    // SDL_mixer keeps the address of m_chunk, and a copy would halt the same channel twice.
    voice(const voice&) = delete;
    voice& operator=(const voice&) = delete;

    void sound(float gain) {
        // The mixer only reads the samples, though its type does not say so.
        m_chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(m_clip->samples().data()));
        // The length is in bytes: one stereo second is 64,000 samples, or 128,000 bytes.
        m_chunk.alen = static_cast<Uint32>(m_clip->samples().size() * sizeof(std::int16_t));
        // Must come before playing: the chunk starts zeroed, with volume 0.
        set_gain(gain);
        // The first -1 takes any free channel; the loop count is -1 for endless and 0 for once.
        // When no channel is free the result is -1, and the voice runs on unheard.
        m_channel = Mix_PlayChannel(-1, &m_chunk, m_loop ? -1 : 0);
    }

    void set_gain(float gain) {
        // A gain of 0.5 and a volume of 0.5 give 0.25 * 128 = 32. The clamp keeps a boosted bus at
        // full level.
        const auto level = static_cast<int>(std::lround(clamp01(gain * m_volume) * MIX_MAX_VOLUME));
        Mix_VolumeChunk(&m_chunk, level);
    }

    void set_paused(bool paused) {
        // Kept for unheard voices too, because advance stops their clock by it.
        m_paused = paused;
        if (is_heard()) paused ? Mix_Pause(m_channel) : Mix_Resume(m_channel);
    }

    bool doubles(const voice& newer) const {
        // Asked of the older voice. The newer one is already in the list, so it must not match
        // itself; a looping one is never held back.
        return this != &newer && m_clip == newer.m_clip && !newer.m_loop && m_elapsed < k_doubling_seconds;
    }

    // A voice that got a channel ends with it, and a paused channel still counts as playing.
    // Without a channel the clock decides. A loop ends only through stop or the mixer's
    // destruction.
    bool is_over() const { return !m_loop && (m_channel >= 0 ? !is_heard() : m_elapsed >= m_clip->length()); }

    const voice_id m_id;
    const e_audio_bus m_bus;
    float m_volume;
    float m_elapsed = 0;
    bool m_paused = false;

private:
    /// A channel that has finished may already serve another voice.
    bool is_heard() const { return m_channel >= 0 && Mix_Playing(m_channel) && Mix_GetChunk(m_channel) == &m_chunk; }

    // Shared ownership keeps the samples alive while the device reads them.
    std::shared_ptr<const sound_clip> m_clip;
    bool m_loop;
    Mix_Chunk m_chunk{};
    int m_channel = -1;
};

// Half volume gives about -6 dB. Zero is caught because its logarithm is minus infinity.
float to_decibels(float volume) { return volume > 0 ? 20 * std::log10(volume) : k_silence_decibels; }

audio_mixer::audio_mixer() {
    each_frame(phase::audio, [this] { advance(); });
}

audio_mixer::~audio_mixer() {
    // The voices halt their channels as they go, which needs the device still open.
    m_voices.clear();
    if (!m_has_device) return;
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void audio_mixer::open_device() {
    if (m_has_device) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return log_warning("Playing without sound: {}", SDL_GetError());
    m_has_device = Mix_OpenAudioDevice(sound_clip::k_sample_rate, AUDIO_S16SYS, sound_clip::k_channels, k_buffer_frames,
                                       nullptr, /*allowed_changes=*/0) == 0;
    if (m_has_device) {
        Mix_AllocateChannels(k_device_channels);
    } else {
        log_warning("Playing without sound: {}", SDL_GetError());
        // Undoes the start of the subsystem here, since the destructor does so only when a device
        // is open.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void audio_mixer::set_bus_decibels(e_audio_bus bus, float decibels) { m_decibels[static_cast<int>(bus)] = decibels; }

// 0 dB gives 1, -20 dB gives 0.1, and -144 dB is so small that the level rounds to 0.
float audio_mixer::gain_of(e_audio_bus bus) const { return std::pow(10.0f, bus_decibels(bus) / 20); }

audio_mixer::voice_id audio_mixer::play(std::shared_ptr<const sound_clip> clip, e_audio_bus bus, float volume,
                                        bool loop) {
    // Ids count up from 1, so 0 never names a voice.
    if (!clip) return 0;
    voice& added = m_voices.emplace_back(++m_last_id, std::move(clip), bus, volume, loop);
    const bool doubled = std::ranges::any_of(m_voices, [&](const voice& other) { return other.doubles(added); });
    // A doubled voice keeps its id and clock, so is_playing answers for it as for a heard one.
    if (m_has_device && !doubled) added.sound(gain_of(bus));
    return added.m_id;
}

void audio_mixer::set_volume(voice_id id, float volume) {
    const auto found = std::ranges::find(m_voices, id, &voice::m_id);
    // Heard from the next advance on, which works out every gain anew.
    if (found != m_voices.end()) found->m_volume = volume;
}

void audio_mixer::set_paused(voice_id id, bool paused) {
    const auto found = std::ranges::find(m_voices, id, &voice::m_id);
    if (found != m_voices.end()) found->set_paused(paused);
}

void audio_mixer::stop(voice_id id) {
    m_voices.remove_if([&](const voice& each) { return each.m_id == id; });
}

bool audio_mixer::is_playing(voice_id id) const {
    return std::ranges::find(m_voices, id, &voice::m_id) != m_voices.end();
}

void audio_mixer::advance() {
    for (voice& each : m_voices) {
        if (!each.m_paused) each.m_elapsed += engine::current().time().m_real_delta;
        each.set_gain(gain_of(each.m_bus));
    }
    m_voices.remove_if([](const voice& each) { return each.is_over(); });
}

}  // namespace dw
