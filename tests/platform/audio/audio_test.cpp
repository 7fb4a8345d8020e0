#include <gtest/gtest.h>

#include "bake/sound/synth.h"
#include "platform/assets/asset_file.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/engine.h"

namespace dw {
namespace {

std::string beep_wav(float seconds) {
    synth::recording sound;
    sound.play({}, {.m_length = seconds, .m_from_pitch = 440, .m_to_pitch = 440});
    sound.normalise(0.5f);
    return sound.wav(1);
}

std::shared_ptr<sound_clip> beep(float seconds) { return sound_clip::load({"beep", "wav", beep_wav(seconds)}); }

/// The beep, claiming another sample rate in its header.
std::string beep_at(std::uint32_t rate) {
    std::string bytes = beep_wav(0.1f);
    for (int at = 24; at < 28; ++at, rate >>= 8) bytes[at] = static_cast<char>(rate & 0xff);
    return bytes;
}

TEST(audio, without_a_device_sounds_still_take_their_time) {
    engine game;
    audio_mixer& mixer = use<audio_mixer>();
    const auto clip = beep(0.5f);
    EXPECT_NEAR(clip->length(), 0.5f, 0.02f);
    const auto once = mixer.play(clip, e_audio_bus::sfx), looping = mixer.play(clip, e_audio_bus::bgm, 1, true);

    for (int frame = 0; frame < 24; ++frame) game.step(1.0 / 60);
    EXPECT_TRUE(mixer.is_playing(once));
    for (int frame = 0; frame < 12; ++frame) game.step(1.0 / 60);
    EXPECT_FALSE(mixer.is_playing(once));
    EXPECT_TRUE(mixer.is_playing(looping));
}

TEST(audio, a_file_that_is_no_sound_is_a_fault) {
    // The rate of 8 MHz once overflowed a buffer's size in the resampler; ten a second would make a beep hours long.
    for (const std::string& bytes : {std::string("RIFF...."), beep_at(8'000'000), beep_at(0x80000000), beep_at(10)}) {
        EXPECT_THROW(sound_clip::load({"beep", "wav", bytes}), fault);
    }
    EXPECT_NO_THROW(sound_clip::load({"beep", "wav", beep_at(22'050)}));
}

}  // namespace
}  // namespace dw
