/*
 * Lets story scripts act on the game by registering a handler for each command name with the story
 * player. A handler gets the parsed command and reads its value and named parameters, then calls
 * the interface, the hero, a unit or the map world. Two handlers return a task, since they print
 * or wait; the others finish at once. Handlers reach the player through
 * `story_manager::_instance`, which the manager sets before it registers them. Pauses go through
 * the manager too, so that it can lift them when a story breaks off.
 */
#include "world/story/story_commands.h"

#include "core/sys.h"
#include "platform/audio/audio_source.h"
#include "platform/story/story_player.h"
#include "player/missions/task_manager.h"
#include "ui/framework/ui_manager.h"
#include "world/hero_lookup.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

using line = const story_command&;

story_player& teller() { return story_manager::_instance->player(); }

std::string text(line command, const char* parameter) { return command.get<std::string>(parameter); }

/// `author=maren` stands for the name "unit_maren" and the picture "portrait/maren".
task<> PrintLanguage(story_command command) {
    command.m_value = tr(command.m_value);
    if (const std::string speaker = text(command, "author"); !speaker.empty()) {
        command.m_parameters["author"] = tr("unit_" + speaker);
        // try_emplace leaves a portrait that the script itself gives, while the author is always
        // replaced by the translated name.
        command.m_parameters.try_emplace("portrait", "portrait/" + speaker);
    }
    return teller().print(std::move(command));
}

void ChoiceLanguage(story_command command) {
    command.m_value = tr(command.m_value);
    teller().add_choice(command);
}

/// Points at a button and hands the story over to it: only pressing that button goes on.
task<> PointGuide(story_command command) {
    // The command is taken by value, so the coroutine keeps its own copy across the wait below; a
    // reference might no longer be good by then.
    story_command pause;
    pause.m_value = text(command, "time");
    co_await story_player::wait(pause);

    const std::string path = text(command, "path");
    // Looked up only after the wait, so the button may appear in the meantime. If it is missing,
    // the story goes on by itself instead of stopping for a press that cannot come.
    if (!ui().find(path)) {
        log_error("未找到{}", path);
        co_return;
    }
    // The index is read when the button is pressed, not now, and has to stand at this command
    // still: if it is number 7, the story goes on at 8. Continue input, switched off below, comes
    // back first.
    ui().show_point(path, static_cast<e_point_type>(command.get<int>("type")), [] {
        teller().show_continue_input(true);
        teller().play_from(teller().played_index() + 1);
    });
    teller().hide_printer();
    teller().show_continue_input(false);
    teller().stop();
}

void ShowGameUI(line command) { ui().show(text(command, "name"), command.get<int>("index")); }

void HideGameUI(line) {
    ui().clear_all();
    ui().show_main_gui();
}

void EnterGame(line) {}
void InputName(line) { ui().show_inputname(); }
void ShowImage(line command) { ui().show_guide_image(text(command, "path")); }
void HideImage(line) { ui().hide_guide_image(); }

void ShowTask(line command) {
    // Without a `show` parameter the task is shown. With no task, or a completed one, the command
    // does nothing.
    if (profile().m_task && !profile().m_task->m_complete) ui().show_task(command.get("show", true));
}

void PlayerAction(line command) { profile().m_unit->action(text(command, "name")); }

void UnitAction(line command) {
    if (const ref<unit> actor = game().get_unit(command.get<int>("id"))) actor->action(text(command, "action"));
}

// Finds the unit by name, where UnitAction takes a number and passes over a missing unit in
// silence. Here a missing unit, or one without an AI, is logged with the command's place in the
// script.
void UnitFollowPlayer(line command) {
    const ref<unit> actor = game().get_unit(text(command, "name"));
    if (!actor || !actor->m_ai) return log_error("{}: there is no unit \"{}\"", command.m_place, text(command, "name"));
    actor->m_ai->m_follow = profile().m_unit;
}

// Runs one map command with the hero as both its place and its object.
void UnitInteract(line command) {
    node& hero = profile().m_unit->owner();
    world().action_scene_event_sub(hero.position(), hero, text(command, "value"));
}

// This pair switches only the pause of time events; `unit_pause` is the one that sets
// m_game_pause.
void GamePause(line) { story_manager::_instance->pause_time_events(true); }
void GamePlay(line) { story_manager::_instance->pause_time_events(false); }
void UnitPuase(line command) { story_manager::_instance->pause_play(command.get<bool>("pause")); }
void GameBgm(line command) { game().m_play_mus->set_paused(!command.get<bool>("play")); }
void StartTimeEvent(line command) { world().action_time_ecent(text(command, "name")); }
void StopTimeEvent(line command) { world().action_time_event_off(text(command, "name")); }

}  // namespace

void add_story_commands(story_manager& stories) {
    story_player& player = stories.player();
    player.add_command("lang", PrintLanguage);
    player.add_command("point", PointGuide);

    // Three entries hold a reference to `stories`, which must therefore outlive the player's use
    // of them.
    const std::pair<const char*, std::function<void(line)>> instant[] = {
        {"adventure",
         [&](line c) { stories.SwitchToAdventureMode(c.get("ResetState", true), c.get("WaitUI", false)); }},
        {"novel", [&](line) { stories.SwitchToNovelMode(); }},
        {"GotoIngoreLabel", [&](line) { stories.GotoIngoreLabel(); }},
        {"lchoice", ChoiceLanguage},
        {"showgameui", ShowGameUI},
        {"hide_ui", HideGameUI},
        {"entergame", EnterGame},
        {"inputname", InputName},
        {"show_image", ShowImage},
        {"hide_image", HideImage},
        {"showtask", ShowTask},
        {"action", PlayerAction},
        {"unit_action", UnitAction},
        {"unit_follow_player", UnitFollowPlayer},
        {"unit_interact", UnitInteract},
        {"game_pause", GamePause},
        {"game_play", GamePlay},
        {"unit_pause", UnitPuase},
        {"game_bgm", GameBgm},
        {"start_time_event", StartTimeEvent},
        {"stop_time_event", StopTimeEvent},
    };
    for (const auto& [alias, command] : instant) player.add_instant_command(alias, command);
}

}  // namespace dw
