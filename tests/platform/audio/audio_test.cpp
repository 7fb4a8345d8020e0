#include <gtest/gtest.h>

#include "bake/sound/synth.h"
#include "platform/assets/asset_file.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/engine.h"

namespace dw {
namespace {

std::shared_ptr<sound_clip> beep(float seconds) {
    synth::recording sound;
    sound.play({}, {.m_length = seconds, .m_from_pitch = 440, .m_to_pitch = 440});
    sound.normalise(0.5f);
    return sound_clip::load({"beep", "wav", sound.wav(1)});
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
    EXPECT_THROW(sound_clip::load({"beep", "wav", "RIFF...."}), fault);
    // A rate of ten samples a second would stretch a short beep into an hour of converted sound.
    synth::recording sound;
    sound.play({}, {.m_length = 0.5f, .m_from_pitch = 440, .m_to_pitch = 440});
    std::string slow = sound.wav(1);
    constexpr std::size_t k_rate_offset = 24;
    slow.replace(k_rate_offset, 4, std::string("\x0a\0\0\0", 4));
    EXPECT_THROW(sound_clip::load({"beep", "wav", slow}), fault);
}

}  // namespace
}  // namespace dw
