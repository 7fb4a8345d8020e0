// The system object's bus handler, which is mostly debug commands (docs/development.md).

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/scene/engine.h"
#include "platform/store/store.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"
#include "world/objects/spawners.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr double k_play_time_check_period = 60;
// Both axes run from 0 through this value inclusive, so one count_cells() run makes 201 times 201
// = 40,401 lookups.
constexpr int k_last_probed_cell = 200;

/// What follows a command's name, split at commas and counted from 1. A missing or malformed one is a `fault`.
struct arguments {
    // Slot 0 is the command's own name, which is why arguments count from 1: "test_add_res,3,500"
    // gives a[1] = 3 and a[2] = 500.
    std::vector<std::string> m_words;

    // The reference points into m_words, so it holds only until the handler returns and
    // sys::message() drops the arguments.
    const std::string& text(size_t index) const {
        if (index >= m_words.size()) fail("argument {} is missing", index);
        return m_words[index];
    }
    int operator[](size_t index) const { return to_int(text(index)); }
};
using args = const arguments&;

void wipe_local_data(args) {
    log_info("ClearGameData");
    store& local = use<store>();
    const std::string version_key = config().m_save_id() + "ver";
    // Read ahead of erase_all() so that it can be written back afterwards; an empty version is not
    // written.
    const std::string version = local.get(version_key);
    local.erase_all();
    log_info("ClearGameData");
    if (!version.empty()) local.set(version_key, version);
}

void test_unit(args a) {
    const ref<unit> actor = spawn_unit(a[1], e_camp::Enemy, profile().m_unit->position());
    if (!actor) return;
    actor->m_activate = false;
    actor->action("spawn");
}

void task_complete(args a) {
    const auto running = game().m_task_manager->get_task(a[1]);
    if (!running) return;
    // Only the flag changes here. It is set before task_judge is sent, so that whoever answers
    // that message finds the task already complete.
    running->m_complete = true;
    bus().add_message("task_judge");
}

void test_add_item(args a) {
    if (!profile().add_item(create_item(a[1]), false, false)) return game().show_tip(tr("100001"));
    bus().add_message("restart_ui_player_bag_item");
}

void test_add_equip(args a) {
    const item_ptr piece = item_manager::create_equip(a[1], a[2], a[3]);
    if (!piece) return;
    profile().add_item(piece, false, false);
    bus().add_message("restart_ui_player_bag_item");
}

void test_add_skill(args a) {
    profile().add_skill(*profile().m_unit, a[1], a[2]);
    bus().add_message("restart_ui_player_bag_skill");
}

// Reached by the "buy_the_item" message. It logs how many cells have a tile, and logs nothing when
// the count is zero.
void count_cells(args) {
    int count = 0;
    for (int y = 0; y <= k_last_probed_cell; ++y) {
        for (int x = 0; x <= k_last_probed_cell; ++x) count += world().get_tile_id(x, y) ? 1 : 0;
    }
    if (count > 0) log_info("{}", count);
}

void login_success(args) {
    config().custon_event("start_game");
    // The event above goes out on every platform; the repeating check is for under-age players on
    // TapTap alone.
    if (game().m_platform != e_platform::TapTap || !game().UnderAge()) return;
    game().every("check_play_time", 0, k_play_time_check_period, [] { game().check_play_time(); });
}

void test_reset_vip(args) {
    // The VIP level is held both in m_vip and in a resource slot, so the two are zeroed together
    // to stay equal.
    profile().m_vip = profile().m_res[e_res_slot_vip] = 0;
    profile().m_vip_get_reward = 0;
    profile().m_gift_first_bonus.clear();
}

void test_reset_exp(args) {
    profile().hero().m_level = 1;
    profile().m_res[e_res_slot_exp] = 0;
}

void test_show_ui(args a) {
    // The name counts as a word: "test_show_ui,bag" has two and passes the panel's name alone,
    // while "test_show_ui,bag,3" has three and passes the 3 along.
    if (a.m_words.size() > 2) {
        ui().show(a.text(1), a[2]);
    } else {
        ui().show(a.text(1));
    }
}

// A command that takes arguments has to use contains, because the whole type is compared:
// "test_tip,hello" is not equal to "test_tip".
enum class match { exact, contains };

// As contains finds the name anywhere in the type, a new command whose name includes that of an
// earlier contains entry would not be reached: "test_unit_all" would run test_unit().
struct command {
    std::string_view m_name;
    match m_match;
    // A plain function pointer, so the lambdas in the table cannot capture; they reach the game
    // through calls such as game() and profile().
    void (*m_run)(args);
};

// The first that matches is the only one to run.
constexpr command k_commands[] = {
    {"delect", match::exact, wipe_local_data},
    {"stone river gate", match::exact, [](args) { world().updata_all_tile(); }},
    {"test_unit", match::contains, test_unit},
    {"test_task", match::contains, [](args a) { game().m_task_manager->add_task(a[1]); }},
    {"task_complete", match::contains, task_complete},
    {"test_drop", match::contains,
     [](args a) { game().m_item_manager->create_drop(profile().m_unit->position(), a[1], 1); }},
    {"test_tip", match::contains, [](args a) { game().show_tip(a.text(1)); }},
    {"load_scene", match::contains, [](args a) { engine::current().load_scene(a.text(1)); }},
    {"test_scene", match::contains, [](args a) { world().create_map(a.text(1)); }},
    {"test_add_res", match::contains, [](args a) { profile().add_res(a[1], a[2]); }},
    {"test_sub_res", match::contains, [](args a) { profile().sub_res(a[1], a[2]); }},
    {"test_add_item", match::contains, test_add_item},
    {"test_add_equip", match::contains, test_add_equip},
    {"test_add_skill", match::contains, test_add_skill},
    {"test_get_effect", match::contains,
     [](args) { game().show_get_effect(game().m_ui_root->position(), "build", "ui/icon/lv_02_w"); }},
    {"invisible", match::exact, [](args) {}},
    {"update_data_again", match::exact, [](args) {}},
    {"resources_release", match::exact, [](args) { game().clear_memory(); }},
    {"buy_the_item", match::exact, count_cells},
    {"login_success", match::exact, login_success},
    {"test_logout", match::exact, [](args) { log_info("退出登录"); }},
    {"test_levelup", match::contains, [](args a) { profile().hero().m_level = a[1]; }},
    {"test_reset_vip", match::exact, test_reset_vip},
    {"test_reset_exp", match::exact, test_reset_exp},
    {"test_reset_mission", match::exact, [](args) { profile().m_mission_record.clear(); }},
    {"test_reset_day", match::exact, [](args) { game().reset_day(); }},
    {"test_reset_skill_book", match::exact, [](args) { profile().hero().m_skill_books.clear(); }},
    {"test_reset_quick_bar", match::exact, [](args) { profile().m_quick_bar.clear(); }},
    {"test_show_ui", match::contains, test_show_ui},
    {"test_add_main", match::contains, [](args a) { profile().m_main_chapter_id = a[1]; }},
};

void gm_command(const s_message& message) {
    if (message.m_type != "speed_up") return;
    // The factor comes in m_string, not after a comma in the type, so the sender has to fill the
    // first entry.
    const float scale = to_float(message.m_string[0]);
    log_info("GameSpeedScale::{}", scale);
    set_time_scale(scale);
}

}  // namespace

void sys::message(const s_message& message) {
    const std::string& name = message.m_type;
    for (const command& each : k_commands) {
        const bool matches = each.m_match == match::exact ? name == each.m_name : name.find(each.m_name) != name.npos;
        // The type is split only once a command has matched, so other messages cost just the name
        // comparisons.
        if (matches) return each.m_run({split(name, ',')});
    }
    gm_command(message);
}

}  // namespace dw
