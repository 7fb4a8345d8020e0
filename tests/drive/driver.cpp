/*
 * Runs the whole application in the test's own process and plays it through injected input. Time
 * passes only in step, on which waits, clicks, drags and key presses are all built, so a test
 * decides exactly how many frames go by. Widgets are found by the end of their path, and a click
 * fails loudly when something else would take it. Errors logged meanwhile are collected until a
 * test claims or checks them.
 */
#include "drive/driver.h"

#include <cstdlib>

#include "app/application.h"
#include "core/data/game_data.h"
#include "core/loading.h"
#include "core/sys.h"
#include "platform/host/device_clock.h"
#include "platform/input/input.h"
#include "platform/net/http.h"
#include "platform/story/story_player.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_system.h"
#include "player/local_flags.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

using kind = input_event::kind;

/// Game time runs far ahead of real time here, so a frame waits this long for a server's answer.
constexpr double k_network_patience = 0.25;
// Seconds of game time, counted in steps, so a slow machine does not run out of patience sooner.
constexpr double k_patience = 30;

std::filesystem::path make_temporary_folder() {
    // mkdtemp writes the final name over the six X in place, so the pattern has to be a buffer of
    // its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "deepwick-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fail("cannot make a temporary folder");
    return pattern;
}

void find_matches(node& here, std::string_view path, std::vector<node*>& found) {
    // Returning here leaves out the whole branch: the children of an inactive or doomed node are
    // never looked at.
    if (!here.is_active() || here.is_doomed()) return;
    // Matches whole names from the end of the path: "root/icon" fits "bag/root/icon" but not
    // "bag/subroot/icon". The slash put in front lets a complete path match too. The first test is
    // a cheap one that spares most nodes the building of their path.
    if (path.ends_with(here.name()) && ('/' + here.path()).ends_with(fmt::format("/{}", path))) found.push_back(&here);
    for (const auto& child : here.raw_children()) find_matches(*child, path, found);
}

// Nodes without a rect above them belong to no widget, so the widget system is not asked and they
// count as shown.
bool is_on_screen(const node& target) { return !target.get_above<rect>() || use<widget_system>().is_shown(target); }

void end_story() {
    if (!story_manager::_instance || !story_manager::_instance->player().is_interface_shown()) return;
    story_manager::_instance->SwitchToAdventureMode();
}

}  // namespace

driver::driver(launch_options options) : m_options(std::move(options)) {
    // A Wednesday noon in the game's zone, far from every reset.
    if (!m_options.m_fixed_time) m_options.m_fixed_time = date_time(2026, 3, 4, 4);
    // Must be noted before the next line fills in the folder. Only a folder made here is deleted
    // at the end, never one the caller named.
    m_owns_data_dir = m_options.m_data_dir.empty();
    if (m_owns_data_dir) m_options.m_data_dir = make_temporary_folder();
    start();
}

driver::~driver() {
    // The application goes first, so that it no longer uses the folder when that is deleted. A
    // failed removal is ignored because a destructor must not throw.
    m_game.reset();
    std::error_code ignored;
    if (m_owns_data_dir) std::filesystem::remove_all(m_options.m_data_dir, ignored);
}

void driver::start() { m_game = std::make_unique<application>(m_options); }

// Leaves folder and options as they are, so a restart finds the saved data. No step may run in
// between, as there is no application to run it.
void driver::quit() { m_game.reset(); }

void driver::restart() {
    m_game.reset();
    // The next start keeps data and clock but gets another seed, so it does not repeat the random
    // course of the last one.
    ++m_options.m_seed;
    start();
}

void driver::step() {
    // The fixed clock moves in whole seconds, once per 1 / k_step steps: with a step of 1/50 s
    // that would be every 50th. The application itself is still advanced by k_step each time.
    if (++m_steps % std::lround(1 / k_step) == 0) m_options.m_fixed_time = m_options.m_fixed_time->add_seconds(1);
    static_cast<fixed_clock&>(use<device_clock>()).m_now = *m_options.m_fixed_time;
    use<http_client>().wait(k_network_patience);
    if (m_mute_stories) end_story();  // One that a test has started since the last step.
    m_game->step(k_step);
    // Catches a story that this very frame has started, before the test sees it.
    if (m_mute_stories) end_story();
}

void driver::wait(double seconds) {
    for (long left = std::lround(seconds / k_step); left > 0; --left) step();
}

void driver::wait_until(const std::function<bool()>& test, double seconds, std::string_view what) {
    // The test comes before each step and once more after the last. With time for two steps it is
    // asked three times, and a condition that already holds costs no step.
    for (long left = std::lround(seconds / k_step); !test(); --left) {
        if (left <= 0) fail("waited {} s in vain for {}", seconds, what);
        step();
    }
}

void driver::advance_clock(double seconds) {
    m_options.m_fixed_time = m_options.m_fixed_time->add_seconds(seconds);
    // The game keeps a time of its own beside the device clock. Both jump by the same amount, or
    // they would drift apart.
    if (sys::_instance) game().m_systime = game().m_systime.add_seconds(seconds);
    step();
}

void driver::move_to_real_clock() {
    const date_time real = device_clock().utc_now();
    // Shifting by the difference keeps what is left of each timer: a cooldown with nine minutes to
    // go still has nine minutes. From 4 March 04:00 to 6 March 10:00 the timers move by two days
    // and six hours, the dates by two days.
    const time_span ahead = real - *m_options.m_fixed_time;
    // Calendar dates move by whole days, and a time that was never set stays unset.
    const time_span days_ahead = time_span::from_days((real.date() - m_options.m_fixed_time->date()).days());
    const auto move = [](date_time& moment, time_span by) {
        if (moment != date_time()) moment = moment + by;
    };
    player& me = profile();
    for (date_time* moment : {&me.m_food_start_recover_time, &me.m_ad_recover_time, &me.m_weak_remain,
                              &me.m_hangup_time, &me.m_hangup_equip_time, &me.m_hangup_ticket_time}) {
        move(*moment, ahead);
    }
    for (auto& [item, until] : me.m_temp_warehouse) move(until, ahead);
    for (date_time& free_again : me.m_resonance_cooldown) move(free_again, ahead);
    move(me.m_monthly_card_end, days_ahead);
    // What was done on the driver's day counts as done today.
    sys& clocks = game();
    move(clocks.m_systime, ahead);
    move(clocks.m_gametime, ahead);
    // Has to come after the game's clocks have moved, since now() is read from them.
    clocks.m_login_time = clocks.now();
    m_options.m_fixed_time = real;
    step();
}

ref<node> driver::find_shown(std::string_view path) const {
    std::vector<node*> found;
    for (node* root : engine::current().root().children()) find_matches(*root, path, found);
    std::erase_if(found, [](node* each) { return !is_on_screen(*each); });
    // Several nodes can share the end of a path. One that takes clicks wins over a covered one,
    // which is still returned when there is no better, so that click can say what lies on top.
    const auto reachable = std::ranges::find_if(
        found, [](node* each) { return each->get_above<rect>() && use<widget_system>().is_reachable(*each); });
    if (reachable != found.end()) return *reachable;
    return found.empty() ? nullptr : found.front();
}

bool driver::can_click(std::string_view path) const {
    const ref<node> target = find_shown(path);
    return target && use<widget_system>().is_reachable(*target);
}

vec2 driver::centre_of(std::string_view path) const {
    const ref<node> target = find_shown(path);
    if (!target) fail("nothing is shown at \"{}\"", path);
    return use<widget_system>().window_box(*target).centre();
}

void driver::click(std::string_view path) {
    const ref<node> target = find_shown(path);
    if (!target) fail("nothing is shown at \"{}\"", path);
    click(*target);
}

void driver::click(const node& target) {
    widget_system& widgets = use<widget_system>();
    const vec2 centre = widgets.window_box(target).centre();
    if (!widgets.is_reachable(target)) {
        const ref<node> taker = widgets.hit(centre);
        fail("a click on \"{}\" would go to {}", target.path(), taker ? taker->path() : "nothing");
    }
    click_at(centre);
}

void driver::click_at(vec2 pixels) {
    // All three events are queued before the next step; the wait then gives the game three frames
    // to act on them.
    for (const kind what : {kind::pointer_move, kind::pointer_down, kind::pointer_up}) {
        use<input>().inject(input_event::pointer(what, pixels));
    }
    wait(3 * k_step);
}

void driver::drag(vec2 from, vec2 to) {
    constexpr int k_moves = 12;
    use<input>().inject(input_event::pointer(kind::pointer_move, from));
    use<input>().inject(input_event::pointer(kind::pointer_down, from));
    // Thirteen moves, a frame apart, from ratio 0 to 1: a drag over 120 pixels advances by 10 at a
    // time and ends exactly on the goal before the button is released.
    for (int i = 0; i <= k_moves; ++i) {
        use<input>().inject(input_event::pointer(kind::pointer_move, blend(from, to, ratio(i, k_moves))));
        step();
    }
    use<input>().inject(input_event::pointer(kind::pointer_up, to));
    wait(3 * k_step);
}

void driver::set_key(e_key key, bool down) { use<input>().inject(input_event::key(key, down)); }

void driver::hold(e_key key, double seconds) {
    set_key(key, true);
    // The key stays down for at least one step, so hold(key, 0) is a tap that a frame still sees.
    // The step after the release lets the game notice that as well.
    wait(std::max(seconds, k_step));
    set_key(key, false);
    step();
}

void driver::type(const std::string& text) {
    use<input>().inject(input_event::typed(text));
    step();
}

void driver::log_in() {
    const auto click_on = [this] {
        // The player's unit marks a finished login. The profile is asked only once sys exists.
        if (sys::_instance && profile().m_unit) return true;
        for (const char* each : {"ui_login/start_game", "ui_login/notice/frame/close"}) {
            if (can_click(each)) click(each);
        }
        return false;
    };
    wait_until(click_on, k_patience, "the login");
}

void driver::enter_camp() {
    m_mute_stories = true;
    for (const char* seen : {"main_story", "guide_begin", "first_charge", "advise"}) set_flag(seen);
    log_in();
    if (profile().m_playername.empty()) profile().m_playername = "Tester";
    wait_for_loading();
}

void driver::enter_map(int id) {
    // Challenges are looked up first, so an id found in both tables opens the challenge. An id in
    // neither fails with a message about the map's row.
    if (const s_t_chapter* challenge = config().get_t_chapter(id)) {
        profile().m_task = game().m_task_manager->add_task(challenge->m_boss_id);
        profile().m_task->is_die_complete("0");
        world().create_map(*challenge, "0", "rope");
    } else {
        profile().m_dungeons_id = id;
        world().create_map(need(config().get_t_main_chapter(id), "the map's row"), "0", "rope");
    }
    wait_for_loading();
}

void driver::wait_for_loading() {
    constexpr double k_arrival_seconds = 2;
    wait_until([] { return !game().m_loading->owner().is_active(); }, k_patience, "the loading screen");
    wait(k_arrival_seconds);
}

void driver::collect_errors() { std::ranges::move(m_capture.take(), std::back_inserter(m_errors)); }

void driver::check_errors() {
    collect_errors();
    if (m_errors.empty()) return;
    // The list is emptied before failing, so the same errors are not reported again by the next
    // check.
    const std::vector<std::string> errors = std::exchange(m_errors, {});
    fail("{} error(s) were logged, first: {}", errors.size(), errors.front());
}

bool driver::claim_errors(std::string_view text) {
    collect_errors();
    // Takes expected errors off the list and tells whether there were any. It has to be called
    // before check_errors, which fails on whatever is left.
    return std::erase_if(m_errors, [&](const std::string& each) { return each.find(text) != each.npos; }) > 0;
}

std::string driver::describe_screen() const {
    widget_system& widgets = use<widget_system>();
    std::string lines;
    engine::current().root().visit([&](node& each) {
        const ref<label> text = each.get<label>();
        const bool is_button = static_cast<bool>(each.get<button>());
        if ((!text && !is_button) || !widgets.is_shown(each)) return;
        const area box = widgets.window_box(each);
        // Boxes count y from the bottom, the text counts from the top: in a window 1080 high, a
        // box whose upper edge is at 1000 is listed at 80.
        lines += fmt::format("{} [{:.0f},{:.0f} {:.0f}x{:.0f}]", each.path(), box.min.x,
                             widgets.window_size().y - box.max.y, box.size().x, box.size().y);
        if (is_button) lines += widgets.is_reachable(each) ? " button" : " covered button";
        if (text) lines += fmt::format(" \"{}\"{}", text->shown_text(), text->overflows() ? " OVERFLOWS" : "");
        lines += '\n';
    });
    return lines;
}

}  // namespace dw
