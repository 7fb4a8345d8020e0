#include "platform/audio/sound_clip.h"

#include <SDL.h>

#include <cstring>

#include "platform/assets/asset_file.h"
#include "platform/base/fault.h"

namespace dw {
namespace {

/// Rates outside these are damage: converting from one sample a second would make a beep hours long.
constexpr int k_lowest_rate = 8000;
constexpr int k_highest_rate = 192'000;

}  // namespace

std::shared_ptr<sound_clip> sound_clip::load(const asset_file& file) {
    SDL_AudioSpec format{};
    Uint8* bytes = nullptr;
    Uint32 size = 0;
    SDL_RWops* source = SDL_RWFromConstMem(file.m_bytes.data(), static_cast<int>(file.m_bytes.size()));
    if (!SDL_LoadWAV_RW(source, /*freesrc=*/1, &format, &bytes, &size)) fail("{}: {}", file.name(), SDL_GetError());
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> cleanup(bytes, SDL_FreeWAV);
    if (format.freq < k_lowest_rate || format.freq > k_highest_rate) {
        fail("{}: a rate of {} samples a second is not a sound's", file.name(), format.freq);
    }

    auto clip = std::make_shared<sound_clip>();
    if (format.format == AUDIO_S16SYS && format.channels == k_channels && format.freq == k_sample_rate) {
        // Already as the device plays it (the music is baked so): a converter would only hold a further copy.
        clip->m_samples.resize(size / sizeof(std::int16_t));
        std::memcpy(clip->m_samples.data(), bytes, clip->m_samples.size() * sizeof(std::int16_t));
        return clip;
    }

    const std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> converter(
        SDL_NewAudioStream(format.format, format.channels, format.freq, AUDIO_S16SYS, k_channels, k_sample_rate),
        SDL_FreeAudioStream);
    if (!converter || SDL_AudioStreamPut(converter.get(), bytes, static_cast<int>(size)) != 0 ||
        SDL_AudioStreamFlush(converter.get()) != 0) {
        fail("{}: {}", file.name(), SDL_GetError());
    }
    const int converted_size = SDL_AudioStreamAvailable(converter.get());
    clip->m_samples.resize(converted_size / sizeof(std::int16_t));
    SDL_AudioStreamGet(converter.get(), clip->m_samples.data(), converted_size);
    return clip;
}

}  // namespace dw
