// Start-up, the frame, and the player's settings.

#include "core/sys.h"

#include "core/data/game_data.h"
#include "core/loading.h"
#include "core/run_options.h"
#include "online/android_tool.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/host/host.h"
#include "platform/render/display.h"
#include "platform/scene/engine.h"
#include "platform/scene/node_template.h"
#include "platform/store/store.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

/// The world is never drawn in a narrower shape than this height to width.
constexpr float k_tallest_shape = 0.56F;

/// The heights that the world is drawn at for the three screen settings; an unknown setting takes the lowest.
constexpr int k_low_height = 640;
constexpr int k_middle_height = 800;
constexpr int k_high_height = 960;

int screen_height(int type) { return type == 1 ? k_middle_height : type == 2 ? k_high_height : k_low_height; }

std::string stored_setting(const char* name) { return use<store>().get(config().m_save_id() + name); }

void store_setting(const char* name, const std::string& value) { use<store>().set(config().m_save_id() + name, value); }

void warn_of_full_disk() {
    ui().show_alert(config().get_t_language_update("disk_full_title"), config().get_t_language_update("disk_full"));
}

void answer_host(sys& system, const std::string& name, const std::string& text) {
    if (name == "AndroidMessage") system.AndroidMessage(text);
    if (name == "googleLogin") system.googleLogin(text);
    if (name == "googlePayparam") system.googlePayparam(text);
    if (name == "wait") system.wait(text);
}

/// A camp's panel may leave its save to its closing, so what the screen has shown there is written when the game
/// ends. A run in the caves is kept only on going home, and quitting one keeps the save from its start.
void keep_camp_changes(sys& system) {
    const ref<player>& me = system.m_player;
    if (!me || !me->m_unit || !me->m_at_home) return;
    // A save that bears a new day's date would never get that day's reset.
    system.reset_timer();
    me->save();
}

}  // namespace

void sys::on_create() {
    if (_instance) {
        log_info("destory this sys！！！！！！！");
        log_info("{}", _instance->owner().name().empty() ? "destory  cs" : _instance->owner().name());
        return owner().destroy();
    }
    _instance = this;
    owner().keep_alive();
    androidTool = std::make_shared<AndroidTool>();
    take_run_options();
    use<display>().keep_awake(true);

    load_setup();
    set_screen(m_screen);
    set_quality(m_quality);
    set_fps(m_fps);

    engine::current().m_on_quit.add(this, [this] {
        log_info("exit game!!");
        keep_camp_changes(*this);
    });
    engine::current().m_on_pause.add(this, [this](bool paused) {
        log_info("{}", paused ? "Pause" : "Continue");
        if (!paused) run(return_from_background());
    });
    // A frame later, as saving is often followed by a change of map, which closes every dialog.
    use<store>().m_on_failure.add(this, [this] { after(0, warn_of_full_disk); });
    if (host* outer = try_use<host>()) outer->m_on_callback.add(this, std::bind_front(answer_host, std::ref(*this)));
}

void sys::take_run_options() {
    const run_options& options = use<run_options>();
    m_platform = options.m_platform;
    m_language = options.m_language;
    m_offline = options.m_offline;
    m_is_edit = !options.m_edit_map.empty();
}

bool sys::Offline() const { return m_offline && use<run_options>().m_dev; }

void sys::start() {
    m_play_mus = owner().add<audio_source>();
    m_play_mus->m_bus = e_audio_bus::bgm;
    config().load();

    m_loading->start_load_scene(m_is_edit ? "editor" : "login");
    if (!m_is_edit) {
        m_loading->m_action = [] {
            instantiate("scene/login_backgroud");
            ui().show_login();
        };
    }
    bus().add_handle(this);
    if (m_scene_tile) m_scene_tile->owner().set_active(true);
    every("Clock", 0, 1, [this] { Clock(); });
}

void sys::update() {
    if (m_edit_mode) return;
    set_time_scale(m_game_speed);
    music_change();
    CheckRewardAd();
}

task<> sys::return_from_background() {
    // Without an answer the old clock goes on, and so does the game.
    co_await check_datetime();
    ui_loading(false);
    // Before the profile saves itself: a save that bears the new day's date would never get that day's reset.
    if (m_player->m_unit) reset_timer();
    bus().add_message("return_game");
}

void sys::load_setup() {
    m_quality = parse_int(stored_setting("quality")).value_or(m_quality);
    m_fps = parse_int(stored_setting("fps")).value_or(m_fps);
    m_screen = parse_int(stored_setting("screen")).value_or(m_screen);
    set_music_volume(parse_float(stored_setting("music")).value_or(m_music_level));
    set_sound_volume(parse_float(stored_setting("sound")).value_or(m_sound_level));
}

void sys::save_setup() const {
    store_setting("quality", std::to_string(m_quality));
    store_setting("fps", std::to_string(m_fps));
    store_setting("screen", std::to_string(m_screen));
    store_setting("music", float_text(m_music_level));
    store_setting("sound", float_text(m_sound_level));
    use<store>().flush();
}

void sys::set_fps(int fps) {
    m_fps = fps;
    use<display>().set_frame_rate(fps);
}

void sys::set_quality(int quality) {
    m_quality = quality;
    use<display>().set_quality(quality);
}

void sys::set_screen(int type) {
    m_screen = type;
    const vec2 screen = use<display>().size();
    const auto height = static_cast<float>(screen_height(type));
    const float width = std::max(screen.x * ratio(height, screen.y), height / k_tallest_shape);
    use<display>().set_resolution({to_int(width), to_int(height)});
}

void sys::set_music_volume(float volume) {
    m_music_level = clamp01(volume);
    use<audio_mixer>().set_bus_decibels(e_audio_bus::bgm, to_decibels(m_music_level));
}

void sys::set_sound_volume(float volume) {
    m_sound_level = clamp01(volume);
    use<audio_mixer>().set_bus_decibels(e_audio_bus::sfx, to_decibels(m_sound_level));
}

void sys::clear_memory() { use<assets>().release_unused(); }

}  // namespace dw
