// Sound effects and the background music.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_clip.h"
#include "player/items/item.h"

namespace dw {
namespace {

constexpr size_t k_most_sources = 20;

void play_row(const std::string& key) {
    const s_t_sound* row = config().get_t_sound(key);
    if (row && !is_blank(row->model)) game().play_sound(row->model);
}

void remove_after(audio_source& source, float seconds) {
    source.after(seconds, [&source] { source.destroy_component(); });
}

std::shared_ptr<const sound_clip> load_tune(const std::string& path) {
    const std::optional<asset_file> file = use<assets>().read(path);
    if (!file) return nullptr;
    return sound_clip::load(*file);
}

}  // namespace

/// A new source with the clip, ready to play; null when there is no such clip.
audio_source* sys::add_sound_source(std::string_view path) {
    std::shared_ptr<const sound_clip> clip = use<assets>().load<sound_clip>(path);
    if (!clip) {
        log_error("Sound Error:Name={}", path);
        return nullptr;
    }
    audio_source& source = owner().add<audio_source>();
    source.set_clip(std::move(clip));
    source.set_volume(m_sound_level);
    return &source;
}

void sys::play_sound(std::string_view path) {
    if (path.empty() || owner().get_all<audio_source>().size() > k_most_sources) return;
    if (audio_source* source = add_sound_source(path)) {
        source->play();
        remove_after(*source, source->clip()->length() + 1);
    }
}

void sys::play_sound(int id) { play_row(std::to_string(id)); }

void sys::play_sound(const std::shared_ptr<item>& citem, e_item_status status) {
    constexpr std::array suffixes{"_a", "_b", "_c", "_d"};
    const auto index = static_cast<size_t>(status);
    if (citem) play_row(std::to_string(citem->id()) + (index < suffixes.size() ? suffixes[index] : ""));
}

void sys::play_sound_loop(std::string_view path, float seconds) {
    if (audio_source* source = add_sound_source(path)) {
        source->m_loop = true;
        source->play();
        remove_after(*source, seconds);
    }
}

void sys::play_mus(std::string_view path, bool loop) {
    if (path == m_mus_name) return;
    m_mus_name = path;
    m_loop_mus = loop;
    m_stop_mus = !path.empty();
    if (path.empty()) m_play_mus->stop();
}

void sys::music_change() {
    if (!m_play_mus) return;
    audio_source& music = *m_play_mus;
    if (!m_stop_mus) {
        if (music.is_playing()) music.set_volume(blend(music.volume(), m_music_level, delta_time()));
    } else if (music.volume() > 0) {
        music.set_volume(music.volume() - delta_time());
    } else {
        m_stop_mus = false;
        music.stop();
        // A tune is megabytes once decoded: the one that ends is let go before the next is read, and none is kept
        // among the shared assets, so only the tune that plays is held.
        music.set_clip(nullptr);
        music.set_clip(load_tune(m_mus_name));
        music.m_loop = m_loop_mus;
        music.play();
    }
}

}  // namespace dw
