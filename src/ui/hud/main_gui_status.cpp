// The HUD's two layouts, and all that it only shows.

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/image.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "ui/framework/view.h"
#include "ui/hud/main_gui.h"
#include "units/combat/buffer.h"
#include "units/combat/unit_data.h"
#include "units/hero/trigger.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"
#include "world/map/map_detail.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr int k_return_home_lock = 17;

}  // namespace

// Sets just the parts that differ between the two layouts, so it can be called again at any time.
// What depends on the task, the beans or the timers is left to enter_dungeon() and go_home().
void main_gui::show_at_home(bool athome) {
    for (const char* part : {"right_top/res_show_add_home", "0/mission", "left_tap/player"})
        view(this, part).show(athome);
    for (const char* part : {"lamp_button", "right_top/guide_button", "right_top/res_show_add_dungeon", "coin"})
        view(this, part).show(!athome);
    view(this, "0/skill_book").show(!survival());
    // The lock's row is looked up only in a dungeon, since the && stops at home; there a missing
    // row is a fault, not a hidden button.
    view(this, "0/go_home")
        .show(!athome && need(config().get_t_unlock(k_return_home_lock), "the rope's lock").m_unlock());
    const auto& detail = world().m_map_datail;
    view(this, "openbuild/tip").show(detail && detail->m_map->m_map_id == Constants::TutorialMapId);
}

void main_gui::show_controllers(bool shown) {
    for (const ref<node>& each : m_controllers) each->set_active(shown);
}

bool main_gui::first_charge_on_offer() const {
    return game().m_platform == e_platform::Google && !profile().m_first_charge_get &&
           profile().m_main_chapter_id >= config().m_t_first_charge.m_chapter;
}

void main_gui::enter_dungeon() {
    show_at_home(false);
    show_controllers(true);
    const bool in_task = profile().get_in_task();
    // m_task is read only while a task is running, so the order of the two conditions matters.
    view(this, "0/task").show(in_task && !profile().m_task->m_complete);
    show_task(false);
    if (const s_t_map* map = world().m_t_map; map && !map->is_challenge()) view(this, "mapname/name").text(map->m_name);
    view(this, "mapname").show(!in_task);
    update_collect();
    // The bean counter too: the hero's beans were forgotten with the last visit, and a map entered again would
    // show their old number until its own beans are met.
    for (const char* part : {"0/first_charge", "select_card", "countdown/skip", "openbuild/cancel", "beans"})
        view(this, part).hide();
    view(this, "openbuild/icon").show();
    // Both timers are cleared here so that none runs on from the last visit. For the limit -1
    // means none; 0 would count as run out and defeat the hero.
    m_count_down_time = 0;
    set_time_limit(-1);
}

void main_gui::go_home() {
    show_at_home(true);
    show_controllers(false);
    refresh_badges();
    if (first_charge_on_offer()) view(this, "0/first_charge").show();
    for (const char* part : {"0/task", "mapname", "collect", "beans", "select_card"}) view(this, part).hide();
    set_time_limit(-1);
}

void main_gui::end_loading() {
    update_exp();
    init_level();
    update_buffers();
    update_coins();
    // The picture belongs to the world and is taken over once loading is done.
    m_map->m_texture = world().m_mini_map;
}

void main_gui::init_level() {
    if (survival()) {
        // "level_up" also comes from the account, mid-run: the button lights only for a pick that waits.
        view(this, "select_card").show(survival()->pick_waiting());
    } else {
        view(this, "left_tap/player/level/Text").text(config().get_t_language("t_localization_357", profile().level()));
    }
}

void main_gui::update_exp() {
    if (survival()) return;
    // The row of the next level holds the amount to reach. At the highest level there is no such
    // row, and the bar is shown full with "MAX"; otherwise 30 of 120 reads "30/120" and fills a
    // quarter.
    const s_t_exp* next = config().get_t_exp(profile().level() + 1);
    const int exp = profile().get_res(e_res_slot_exp);
    view(this, "left_tap/player/exp/text").text(next ? fmt::format("{}/{}", exp, next->m_exp) : "MAX");
    view(this, "left_tap/player/exp/slide").fill(next ? ratio(float(exp), float(next->m_exp)) : 1);
}

void main_gui::update_playername() { view(this, "left_tap/player/name").text(profile().m_playername); }

void main_gui::update_coins() {
    if (survival()) view(this, "coin/num").text(survival()->m_coins());
}

void main_gui::update_collect() {
    const auto& detail = world().m_map_datail;
    const view board = view(this, "collect").show(!profile().m_at_home && detail);
    // Past this point a map's detail exists, because the board is shown only with one; the
    // dereference below relies on it.
    if (!board->is_active()) return;
    const s_t_map& map = *detail->m_map;
    board["des"].list(board["target_sub"], std::views::iota(0, int(map.m_target_type.size())),
                      [&](view row, int index) {
                          std::string line;
                          // The call also writes the row's text into line, so it has to run before
                          // the text is set.
                          const bool done = game().m_task_manager->is_complete_target(map, index, line);
                          row["type"].text(line).tint(theme_color(done ? "good" : "text"));
                          row["type/line"].show(done);
                      });
}

void main_gui::update_buffers() {
    // The row is rebuilt from nothing each time, so at home it simply stays empty. Buffs that have
    // ended and the one with WeakBuffId get no icon.
    const view row = view(this, "buffers/root").clear();
    if (profile().m_at_home) return;
    for (const auto& each : profile().hero().m_buffers) {
        const s_t_buffer& kind = need(each->m_t_buffer());
        if (kind.m_id != Constants::WeakBuffId && !each->is_end()) row.add_row(at("buffers/icon")).picture(kind.m_icon);
    }
}

void main_gui::show_task(bool complete) { view(this, "0/task/finished").show(complete); }

void main_gui::starup_trigger(e_trigger_type type) {
    if (type != e_trigger_type::Bean) return;
    view(this, "beans").show(m_unit_player->has_bean());
    show_beans();
}

void main_gui::show_beans() { view(this, "beans/num").text(m_unit_player->count_beans(false)); }

void main_gui::set_count_down_time(const std::string& show, int time) {
    m_count_down_time = time;
    view(this, "countdown").show()["text"].text(show);
    view(this, "countdown/time").text(sys::get_time_text(time));
}

// Shows the value and then lowers it. After set_count_down_time() with 3, the calls write 3, 2, 1
// and 0, and the fifth hides the panel.
void main_gui::count_down_time() {
    if (game().m_time_event_pause) return;
    if (m_count_down_time < 0) {
        view(this, "countdown").hide();
    } else {
        view(this, "countdown/time").text(sys::get_time_text(m_count_down_time--));
    }
}

// The first step is taken at once: a limit of 90 shows 90 immediately and leaves 89 for the next
// call. The panel is shown or hidden here as well, because time_limit() does nothing while time
// events are paused.
void main_gui::set_time_limit(int time) {
    m_time_limit = time;
    view(this, "timelimit").show(time > 0);
    time_limit();
}

void main_gui::time_limit() {
    if (game().m_time_event_pause) return;
    if (m_time_limit < 0) return at("timelimit").set_active(false);

    const int left = m_time_limit--;
    // Three places hold a limit of up to 999; 105 splits into 1, 0 and 5.
    const std::array digits{left / 100 % 10, left / 10 % 10, left % 10};
    bool significant = false;
    for (size_t place = 0; place < digits.size(); ++place) {
        // Leading zeros are hidden, but a zero after a shown digit stays. 7 lights just the last
        // place, 105 all three, and the last place is shown even for 0.
        significant = significant || digits[place] > 0 || place + 1 == digits.size();
        const view shown = view(m_time_limit_text.at(place)).show(significant);
        // Each place holds child nodes named after digits, and the one whose name matches is
        // switched on.
        for (node* digit : shown->children()) digit->set_active(digit->name() == std::to_string(digits[place]));
    }
    // Reached with left at 0, when the field already stands at -1, so a later call hides the panel
    // instead of defeating the hero twice.
    if (left > 0) return;
    game().m_game_pause = true;
    m_unit_player->defeated(e_defeated_reason::TimeEnd);
}

}  // namespace dw
