/*
 * Ties a component to one voice of the audio_mixer, whose id it keeps in m_voice; 0 means none.
 * Settings are handed over when play starts the voice.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/sound_clip.h"
#include "platform/scene/asset_field.h"
#include "platform/scene/node.h"

namespace dw {

DW_COMPONENT(audio_source);

void audio_source::fields(field_list& f) {
    f("clip", m_clip);
    f("volume", m_volume);
    f("loop", m_loop);
    f("play_on_enable", m_play_on_enable);
}

void audio_source::on_enable() {
    if (m_play_on_enable) play();
}

void audio_source::play() {
    stop();
    m_voice = use<audio_mixer>().play(m_clip, m_bus, m_volume, m_loop);
}

void audio_source::stop() {
    // Clearing the id makes a second stop do nothing.
    if (m_voice != 0) use<audio_mixer>().stop(std::exchange(m_voice, 0));
}

bool audio_source::is_playing() const { return use<audio_mixer>().is_playing(m_voice); }

void audio_source::set_volume(float volume) {
    // Stored as well, so the next play starts with it.
    m_volume = clamp01(volume);
    use<audio_mixer>().set_volume(m_voice, m_volume);
}

}  // namespace dw
