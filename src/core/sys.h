#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/distribution.h"
#include "core/game.h"
#include "core/message_center.h"
#include "platform/formats/date_time.h"

namespace dw {

class AndroidTool;
class audio_source;
class camera;
class camera_root;
class chuanshanjiaAdManager;
class common_effect;
class floating_text;
class GoogleAdMobController;
class item;
class item_manager;
class loading;
class skill;
class skill_manager;
class task_manager;
class ui_att_detailed;
class ui_attr_change;
class ui_equip_detailed;
class ui_food_detailed;
class ui_get_effect;
class ui_get_tip;
class ui_goblin_detailed;
class ui_gune_detailed;
class ui_introduce_detailed;
class ui_item_detailed;
class ui_skill_book_detailed;
class ui_skill_detailed;
class ui_stone_detailed;
class ui_tips;
class unit;
struct s_t_first_unlock;
struct s_t_gune;
struct tile_sub;

/// What happened to an item, which picks its sound.
enum class e_item_status { e_item_pick, e_item_click, e_item_use, e_item_remove };

/// The failures that the player is told by number.
enum class e_errorcode {
    C_DateTimeGetError = 400001,
    C_CreateYouke,
    C_LoginYouke,
    C_LoginToken,
    C_LoginSDK,
    C_LoginAccount,
    C_IdentyCheck,
    C_DonwloadNotice,
    C_DonwloadConfig,
    C_DonwloadAsset,
    C_GoogleLoginCall,
    C_GoogleLoginCallBack,
    C_SaveData,
    C_LoadData,
};

inline constexpr std::string_view k_tip_sound = "sound/ui/show_tip";

/// The game's day begins at midnight in this zone, hours ahead of UTC; a save's "logout_time" is written in it.
inline constexpr int k_game_zone_hours = 8;

/// The heart of a running game, reached by `game()`: it holds the long-lived managers, the settings, the clock and the
/// list of actors, and is the way to sounds, tips and pop-ups. Its bodies are in core/system, a file to a topic.
class sys : public component, public IMessage {
public:
    static constexpr int k_update_order = -2;
    static inline ref<sys> _instance;

    void fields(field_list& f) override;
    void on_create() override;
    void start() override;
    void update() override;

    /// Runs the debug commands (docs/development.md) and answers "login_success" and "resources_release".
    void message(const s_message& message) override;

    /// A development run that was asked to do without servers.
    bool Offline() const;

    // Settings

    void load_setup();
    void save_setup() const;
    void set_fps(int fps);
    void set_quality(int quality);
    void set_screen(int type);
    float m_music_volume() const { return m_music_level; }
    float m_sound_volume() const { return m_sound_level; }
    void set_music_volume(float volume);
    void set_sound_volume(float volume);
    void clear_memory();

    // Sound and music

    void play_sound(std::string_view path);
    void play_sound(int id);
    void play_sound(const std::shared_ptr<item>& citem, e_item_status status);
    void play_sound_loop(std::string_view path, float seconds);

    /// Fades the current track out and this one in.
    void play_mus(std::string_view path, bool loop);

    // Actors

    /// The only way an actor is made. Empty when its row or template is missing. The hero is made once, with its save.
    ref<unit> create_unit(int id, ref<unit> master = nullptr);
    void remove_unit(const unit* actor);
    void clear_unit(bool keep_player);
    ref<unit> get_unit(std::string_view name) const;
    ref<unit> get_unit(int id) const;

    /// A snapshot of `m_units`, for loops in which actors may be made or destroyed.
    std::vector<unit*> units() const;

    /// Whether the edge of some living actor is nearer to `position` than `distance`.
    bool exist_unit(vec3 position, float distance) const;
    vec3 get_ground_pos(vec3 position) const;

    /// The cell under a position; null outside the grid.
    tile_sub* get_tile_sub(vec3 position) const;

    /// Binds every skill effect on and below `effect` to the skill.
    void set_skill(const std::shared_ptr<skill>& cskill, ref<node> effect) const;

    // Whether `target` stands in an area in front of `owner`. Angles are the whole opening, in degrees.

    static bool CircleRange(const node& owner, const node& target, float min, float max);
    static bool CircleRange(const node& owner, const node& target, float max);
    static bool CurveRange(vec3 position, vec3 direction, vec3 target, float min, float max, float angle);
    static bool CurveRange(const node& owner, const node& target, float min, float max, float angle);
    static bool CurveRange(const node& owner, const node& target, float max, float angle);
    static bool SquareRange(const node& owner, const node& target, float max_width, float min_height, float max_height);
    static bool SquareRange(const node& owner, const node& target, float max_width, float max_height);
    static bool TriangleRange(const node& owner, const node& target, float max_distance, float angle);

    // Tips, dialogs and pop-ups

    void show_tip(std::string_view text, std::string_view sound = k_tip_sound);
    void show_error_tip(e_errorcode code);
    void show_attr_change(const callback& action);
    void show_att_detailed();
    ui_skill_detailed& show_skill_detailed(const std::shared_ptr<skill>& cskill);
    void show_gune_detailes(const s_t_gune& row);
    void show_get_tip(const std::string& title, const std::shared_ptr<item>& citem, const std::string& target);
    void show_get_tip(const std::string& title, const s_t_gune& row);
    void show_get_tip(const std::string& title, const std::shared_ptr<skill>& cskill);
    void show_get_tip(const s_t_first_unlock& row);

    /// Flies an icon from a point of the interface to the HUD's "bag" or "build" button.
    void show_get_effect(vec3 start, std::string_view type, const std::string& icon);

    /// False, and nothing is shown, when `check` is set and the bag cannot take the items.
    bool show_add_reward(const std::vector<std::shared_ptr<item>>& items, bool check, const callback& action = nullptr);
    bool show_add_reward(std::shared_ptr<item> citem, bool check, const callback& action = nullptr);
    void show_levelup(int pre, int now);
    void show_vip_levelup(int pre, int now);

    /// A blocking alert whose only button quits.
    void quit_game(const std::string& title, const std::string& text);
    void quit_game();
    void reload_game(const std::string& text);

    /// Shows or hides the network overlay.
    void ui_loading(bool show);
    void shake_cam(float strength);
    static void remove_child(ref<node> parent);

    /// "mm:ss".
    static std::string get_time_text(int seconds);

    // The clock

    /// Fetches the server's time into `m_systime`.
    task<> check_datetime();

    /// The game's "now", in the game's zone.
    date_time now() const { return m_systime.add_hours(k_game_zone_hours); }
    void Clock() { m_systime = m_systime.add_seconds(1); }
    void reset_timer();
    void reset_day();
    void reset_week();
    void reset_month();

    /// "hh:mm:ss" to the next day reset.
    std::string m_resetday_countdown() const;
    std::string DateTimepNow() const;
    static std::int64_t ConvertDateTimep(date_time moment) { return moment.unix_seconds(); }

    bool UnderAge() const;
    bool TeenCanPlay() const;
    void check_play_time();

    // What the host calls by name

    void AndroidMessage(const std::string& text);
    void googleLogin(const std::string& text);
    void googlePayparam(const std::string& text);
    void wait(const std::string& text);

    // Rewarded ads

    /// Shows an ad and runs `action` if the player watches it to the end.
    void RewardAd(callback action);
    void LoadRewardAd();
    void SetRewardAd(callback action);
    void CheckRewardAd();
    void ShowRewardAd();

    // Odds and ends

    /// Gzip, then Base64. The reverse throws `format_error` on a damaged text, or one that unpacks to more than a
    /// save could hold.
    static std::string CompressGZip(std::string_view text);
    static std::string DeCmpressGZip(std::string_view text);
    static std::string md5(std::string_view text);

    /// Reads "(1, 2, 3)", with or without the parentheses; a `fault` when it is not three numbers.
    static vec3 Parse(std::string_view text);

    /// The pointer, where a single touch counts as the mouse.
    bool get_mouse_button(int button = 0) const;
    vec3 get_mouse_position() const;

    /// "cn", "en" or "ft".
    std::string m_lang_path() const;
    bool JudgeHaveApp(const std::string& package) const;
    void JumpMarketShop(const std::string& app_package, const std::string& market_package,
                        const std::string& url) const;

    // Switches of the main scene and the command line
    bool m_offline = false;
    bool m_intranet = false;  ///< Use the test servers.
    bool m_test_time = false;
    bool m_asset_test = false;
    bool m_edit_mode = false;
    bool m_is_edit = false;
    e_platform m_platform = e_platform::Google;
    e_language m_language = e_language::English;

    bool m_game_pause = false;        ///< Holds play.
    bool m_time_event_pause = false;  ///< Holds the map's time events.
    bool m_is_loading = false;        ///< Holds the bus.
    bool m_pause = false;             ///< Holds the map clock.
    float m_game_speed = 1;

    int m_quality = 1;
    int m_fps = 30;
    int m_screen = 0;

    date_time m_systime;     ///< The server's UTC time, ticking in game time.
    date_time m_gametime;    ///< The server's local time as last received.
    date_time m_login_time;  ///< The `now` of the last day reset.
    std::string m_player_birthday;

    std::vector<ref<unit>> m_units;

    ref<player> m_player;
    ref<scene_manager> m_scene_tile;
    ref<item_manager> m_item_manager;
    ref<skill_manager> m_skill_manager;
    ref<task_manager> m_task_manager;
    ref<ui_manager> m_ui_manager;
    ref<common_effect> m_common_effect;
    ref<loading> m_loading;
    ref<chuanshanjiaAdManager> m_ad_manager;
    ref<GoogleAdMobController> m_ad_manager_google;
    std::shared_ptr<AndroidTool> androidTool;

    ref<camera_root> m_player_cam;
    ref<camera> m_ui_cam;
    ref<node> m_ui_root;
    ref<node> m_unit_root;
    ref<node> m_player_show_root;
    ref<node> m_look_at;
    ref<audio_source> m_play_mus;
    ref<floating_text> m_damage_text_manager;

    ref<ui_equip_detailed> m_equip_detailed;
    ref<ui_item_detailed> m_item_detailed;
    ref<ui_food_detailed> m_food_detailed;
    ref<ui_skill_detailed> m_skill_detailed;
    ref<ui_stone_detailed> m_stone_detailed;
    ref<ui_gune_detailed> m_gune_detailed;
    ref<ui_att_detailed> m_att_detailed;
    ref<ui_skill_book_detailed> m_skill_book_detailed;
    ref<ui_introduce_detailed> m_introduce_detailed;
    ref<ui_goblin_detailed> m_goblin_detailed;
    ref<ui_get_tip> m_get_tip;
    ref<ui_attr_change> m_attr_change;
    ref<ui_tips> m_taps;
    ref<ui_get_effect> m_get_effect;

private:
    void take_run_options();
    task<> return_from_background();
    void music_change();
    audio_source* add_sound_source(std::string_view path);
    bool load_hero_profile(unit& hero);
    void set_up_hero(unit& hero);
    void start_clock_without_server();

    float m_music_level = 0.6F;
    float m_sound_level = 1;
    std::string m_mus_name;
    bool m_stop_mus = false;
    bool m_loop_mus = true;
    bool m_clock_is_set = false;
};

}  // namespace dw
