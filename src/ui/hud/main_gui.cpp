/*
 * Connects the HUD's buttons to panels and hero actions, and turns bus messages into changes on
 * the screen. start() takes the unit, its player part and its work part from the profile,
 * registers on the bus, wires the buttons and sets up three timers; most other methods rely on
 * those references. After that, update() redraws what can change by the frame, message() picks a
 * handler by the type of the event, and on_enable() brings badges and offers up to date. Going
 * home and skipping a countdown act only after a confirmation, in a callback that runs later.
 */
#include "ui/hud/main_gui.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/controls/slider.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "ui/hud/ui_mini_map.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/hero/trigger.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_work.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr int k_return_home_skill = 50010600;
constexpr int k_sign_in_days = 7;
// Tab numbers count within their own panel: skills and gifts are both 1, but one belongs to
// "ui_player_bag" and the other to "ui_recharge".
constexpr int k_bag_tab = 0;
constexpr int k_skills_tab = 1;
constexpr int k_gifts_tab = 1;
constexpr int k_draws_tab = 3;
constexpr std::string_view k_offers = "left_tap/player/button_root";

callback opens(const std::string& panel) {
    return [panel] { ui().show(panel); };
}

callback opens(const std::string& panel, int tab) {
    return [panel, tab] { ui().show(panel, tab); };
}

// The action runs before the sound. Both are captured by value, because the callback outlives this
// call.
callback with_sound(int sound, const callback& action) {
    return [=] {
        action();
        game().play_sound(sound);
    };
}

// True if a day signed in for, up to the seventh, is not among the claimed ones. With a count of 3
// and days 1 and 2 claimed, the range is 1 to 3 and day 3 makes it true. A count of 0 gives an
// empty range and false, and a count of 10 is held to 7. The lower clamp keeps the range from
// ending before it starts.
bool sign_in_reward_waits() {
    const auto days = std::views::iota(1, std::clamp(profile().m_signin_count, 0, k_sign_in_days) + 1);
    return std::ranges::any_of(days, [](int day) { return !contains(profile().m_signin_bonus_get, day); });
}

}  // namespace

DW_COMPONENT(main_gui);

void main_gui::fields(field_list& f) {
    f("controllers", m_controllers);
    f("second_button", m_second_button);
    f("first_button", m_first_button);
    f("openbuild_on", m_openbuild_on_btn);
    f("openbuild_off", m_openbuild_off_btn);
    f("joy_move", m_joy_move);
    f("light", m_light);
    f("debuff", m_debuff);
    f("map", m_map);
    f("drag_distance", m_drag_distance);
    f("works", m_works);
    f("time_limit_text", m_time_limit_text);
}

void main_gui::methods(method_list& m) {
    m("click", this, &main_gui::click);
    m("pick", this, &main_gui::pick);
    m("on_bag_btn", this, &main_gui::on_bag_btn);
    m("on_build", this, &main_gui::on_build);
}

// Null until start() has set the player part, and whenever that part holds no run, so callers must
// test the result.
const unit_survival_mode* main_gui::survival() const {
    return m_unit_player ? m_unit_player->m_survival.get() : nullptr;
}

// Follows both references without a check: call it only once start() has set the player part.
unit_light& main_gui::lamp() const { return *m_unit_player->m_light; }

// The order matters. The three references come first because the wiring and drawing below go
// through them, and the joystick is handed to the player part here. The first drawing of skills,
// quick bar, level and name follows, since later redraws come only with their messages.
void main_gui::start() {
    m_unit = profile().m_unit;
    m_unit_player = m_unit->m_unit_player;
    m_unit_work = m_unit_player->m_unit_work;
    m_unit_player->m_joy_move = m_joy_move;
    bus().add_handle(&at<ui_mini_map>("ui_mini_map"));
    bus().add_handle(this);

    show_at_home(true);
    wire_menus();
    wire_run_buttons();
    wire_lamp();
    hide_work();
    skill();
    init_quick_bar();
    init_level();
    update_exp();
    update_playername();
    view(this, "0/first_charge").show(first_charge_on_offer());

    // The work button is polled ten times a second rather than each frame; the countdown and the
    // time limit step once a second.
    every("show_work", 0, 0.1, [this] { show_work(); });
    every("count_down_time", 0, 1, [this] { count_down_time(); });
    every("time_limit", 0, 1, [this] { time_limit(); });
}

void main_gui::wire_menus() {
    const view menus = view(this, "0");
    menus["bag"].on_click(opens("ui_player_bag", k_bag_tab));
    menus["stone"].on_click(opens("ui_stone_ex"));
    menus["skill_book"].on_click(opens("ui_skill_book"));
    menus["mission"].on_click(opens("ui_mission"));
    menus["draw"].on_click(opens("ui_recharge", k_draws_tab));
    menus["first_charge"].on_click(opens("ui_first_charge"));
    menus["task"].on_click([] { ui().show_task(true); });
    menus["go_home"].on_click([this] { confirm_go_home(); });

    const view offers = view(this, k_offers);
    offers["seven_days"].on_click(with_sound(ui_sound::k_click, opens("ui_signin")));
    offers["gift"].on_click(opens("ui_recharge", k_gifts_tab));
    offers["month"].on_click(with_sound(ui_sound::k_click, opens("ui_sign_month")));
    offers["gamepass"].on_click(with_sound(ui_sound::k_click, opens("ui_passpack")));
    view(this, "left_tap/player/icon_root/weak").on_click([] { profile().show_weak_tip2(); });
}

void main_gui::wire_run_buttons() {
    view(m_first_button).on_click([this] { press_attack(); });
    view(this, "fight/select_skill").on_click(opens("ui_player_bag", k_skills_tab));
    view(this, "countdown/skip").on_click([this] { confirm_skip(); });
    view(this, "right_top/guide_button").on_click([] { ui().show_guide("main"); });
    view(this, "big_map").on_click([] { ui().show_map(false); });
    view(this, "select_card").on_click([] { ui().show_select_card(); });
    view(this, "openbuild/icon").on_click(opens("ui_build_trap"));
    view(this, "openbuild/cancel").on_click([this] { m_unit_work->clear_build(); });

    const view tools = view(this, "build/root");
    tools["close"].on_click([] { game().play_sound(ui_sound::k_build_close); });
    tools["build"].on_click(with_sound(ui_sound::k_build_open, [this] { on_build(); }));
    for (const char* job : {"dig", "remove"}) tools[job].on_click([this] { m_unit_player->start_work(); });
}

void main_gui::on_enable() {
    // The player part is empty if the HUD is enabled before start() has run, so the lamp is
    // skipped then. The badges and offers below need only the profile.
    if (m_unit_player) read_lamp_time();
    refresh_badges();
    refresh_offers();
}

void main_gui::refresh_badges() {
    const player& owned = profile();
    view(this, "0/bag/reward_tip").show(owned.can_open_gift());
    view(this, "0/skill_book/reward_tip").show(owned.has_complete_skill_book());
    view(this, "0/mission/reward_tip").show(owned.has_complete_mission());
    // The badge stays on while either of the two box flags is unset, and goes only when both are
    // set.
    view(this, "0/draw/reward_tip").show(!owned.m_box_blue || !owned.m_box_purple);
    // The first purchase's gift waits to be claimed once anything was bought.
    view(this, "0/first_charge/reward_tip").show(owned.m_first_charge && !owned.m_first_charge_get);
}

void main_gui::refresh_offers() {
    const player& owned = profile();
    const view offers = view(this, k_offers);
    const bool google = game().m_platform == e_platform::Google;

    offers["seven_days/reward_tip"].show(sign_in_reward_waits());
    // On Google the sign-in offer is hidden outright. Elsewhere it goes once seven days are
    // counted and no reward waits, so a player who has signed in seven times but not claimed day 7
    // still sees it.
    if (google || (!sign_in_reward_waits() && owned.m_signin_count >= k_sign_in_days)) offers["seven_days"].hide();
    offers["month/reward_tip"].show(owned.can_get_sign_month());

    // Only filled because is_start_gamepass() takes it as an argument; the value is not used here.
    double season_days = 0;
    offers["gamepass"].show(google && owned.is_start_gamepass(season_days));
    // There are two reward tracks with separate claim counts, and the second matters only to
    // owners of the pass. At level 5, with 5 claimed on the first and 3 on the second, the badge
    // shows only if m_gamepass is set.
    offers["gamepass/reward_tip"].show(owned.m_gamepass_level > owned.m_gamepass_get ||
                                       (owned.m_gamepass && owned.m_gamepass_level > owned.m_gamepass_get_vip));
}

void main_gui::update() {
    const bool at_home = profile().m_at_home;
    // Lamp time is updated only away from home, while the weak icon is the reverse and can show
    // only at home.
    if (!at_home) update_lamp_time();
    view(this, "left_tap/player/icon_root/weak").show(at_home && profile().m_weak());
    show_build_mode();
}

void main_gui::message(const s_message& message) {
    using handler = void (*)(main_gui & hud, const s_message& m);
    // The table is built once, on the first message, and shared by later calls. Its handlers
    // capture nothing, which lets them be plain function pointers, so the HUD is passed in as an
    // argument. Handlers read m_bools, m_ints and m_values by fixed index without checking the
    // size: a sender must fill the places that its type uses.
    static const std::unordered_map<std::string_view, handler> k_handlers{
        {"ui_show_main_gui", [](main_gui&, const s_message&) { ui().show_main_gui(); }},
        {"enter_dungeon", [](main_gui& hud, const s_message&) { hud.enter_dungeon(); }},
        {"go_home", [](main_gui& hud, const s_message&) { hud.go_home(); }},
        {"end_loading", [](main_gui& hud, const s_message&) { hud.end_loading(); }},
        {"restart_ui_skill", [](main_gui& hud, const s_message&) { hud.skill(); }},
        {"refresh_quick_bar", [](main_gui& hud, const s_message&) { hud.refresh_quick_bar(); }},
        {"level_up", [](main_gui& hud, const s_message&) { hud.init_level(); }},
        {"add_exp", [](main_gui& hud, const s_message&) { hud.update_exp(); }},
        {"first_unlock", [](main_gui& hud, const s_message&) { hud.update_collect(); }},
        // The win panel waits for the fight to end; the goal the boss met is struck at once.
        {"clear_map", [](main_gui& hud, const s_message&) { hud.update_collect(); }},
        {"get_bean", [](main_gui& hud, const s_message&) { hud.show_beans(); }},
        {"update_buffer", [](main_gui& hud, const s_message&) { hud.update_buffers(); }},
        {"update_playername", [](main_gui& hud, const s_message&) { hud.update_playername(); }},
        {"update_coins", [](main_gui& hud, const s_message&) { hud.update_coins(); }},
        {"complete_mission", [](main_gui& hud, const s_message&) { hud.refresh_badges(); }},
        {"get_first_charge", [](main_gui& hud, const s_message&) { view(&hud, "0/first_charge").hide(); }},
        {"hide_select_card_btn", [](main_gui& hud, const s_message&) { view(&hud, "select_card").hide(); }},
        {"time_event_skip", [](main_gui& hud, const s_message& m) { view(&hud, "countdown/skip").show(m.m_bools[0]); }},
        {"switch_lamp", [](main_gui& hud, const s_message& m) { hud.switch_lamp(m.m_bools[0]); }},
        {"time_limit", [](main_gui& hud, const s_message& m) { hud.set_time_limit(to_int(m.m_values[0])); }},
        {"starup_trigger", [](main_gui& hud, const s_message& m) { hud.starup_trigger(e_trigger_type(m.m_ints[0])); }},
        {"count_down",
         [](main_gui& hud, const s_message& m) { hud.set_count_down_time(m.m_values[0], to_int(m.m_values[1])); }},
        {"task_judge",
         [](main_gui& hud, const s_message&) {
             hud.show_task(true);
             ui().show_task(true);
         }},
        {"show_mapname",
         [](main_gui& hud, const s_message& m) {
             // A request to show the name is honoured only away from home and outside a task; in
             // every other case this hides it.
             view(&hud, "mapname").show(m.m_bools[0] && !profile().get_in_task() && !profile().m_at_home);
         }},
    };
    // The bus also carries types that have no entry here, such as "enter_area", and those are
    // ignored.
    if (const auto found = k_handlers.find(message.m_type); found != k_handlers.end()) found->second(*this, message);
}

// The camera value is passed on to the bus and then returns at the second test, as does any
// unknown value; only "setup" reaches the panel and its sound.
void main_gui::click(std::string_view value) {
    if (value == "camera_control_start") bus().add_message("camera_control_start");
    if (value != "setup") return;
    ui().show("ui_setup_gui");
    game().play_sound(ui_sound::k_settings);
}

void main_gui::pick() { m_unit_player->second(); }

// Unlike the bag button in wire_menus(), this activates the panel's node directly, names no tab,
// and hides the HUD itself.
void main_gui::on_bag_btn() {
    ui().find("ui_player_bag")->set_active(true);
    view(this).hide();
}

void main_gui::on_build() { ui().show("ui_build_gui"); }

// The skill is created inside the callback, so declining the question leaves the hero untouched.
void main_gui::confirm_go_home() {
    game().play_sound(ui_sound::k_click);
    ui().show_confirm_normal(tr("t_shop_tips_02"), tr("t_localization_184"), [this] {
        const auto rope = skill_manager::create_skill(k_return_home_skill, 0, m_unit);
        m_unit->action(rope->row().m_action, rope, 1);
    });
}

// The callback checks the skip button, which the "time_event_skip" message shows and hides, so its
// state at the moment of the answer decides.
void main_gui::confirm_skip() {
    game().play_sound(ui_sound::k_click);
    ui().show_confirm_normal(tr("t_shop_tips_02"), tr("t_localization_474"), [this] {
        // The stretch may have run out while the player read the question; a late yes would skip what follows it.
        if (!at("countdown/skip").is_active()) return;
        // The flag tells the world about the skip; the two lines after it clear only the HUD's own
        // countdown.
        world().is_time_event_skipping = true;
        m_count_down_time = 0;
        view(this, "countdown").hide();
    });
}

}  // namespace dw
