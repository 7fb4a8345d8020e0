#include "world/story/story_manager.h"

#include "core/sys.h"
#include "platform/story/story_player.h"
#include "ui/framework/ui_manager.h"
#include "world/story/story_commands.h"

namespace dw {
namespace {

const char* locale_of(e_language language) {
    switch (language) {
        case e_language::English: return "en";
        case e_language::Tranditional: return "zh-TW";
        default: return "zh_CN";
    }
}

}  // namespace

DW_COMPONENT(story_manager);

void story_manager::fields(field_list& f) { f("player", m_player); }

void story_manager::on_create() {
    _instance = this;
    add_story_commands(*this);
    m_player->m_on_failure.add(this, [this] {
        lift_pauses();
        SwitchToAdventureMode();
    });
}

void story_manager::Init() {
    m_player->m_default_locale = locale_of(game().m_language);
    log_info("story locale: {}", m_player->m_default_locale);
    SwitchToAdventureMode(false);
}

void story_manager::talk(const std::string& filename) {
    if (filename.empty()) log_error("脚本名为空");
    if (filename.empty() || !guarded(filename, [&] { m_player->play(filename); })) {
        // The caller may be about to hold the interface's queue for this story.
        return after(0, [this] {
            if (!m_player->is_interface_shown()) SwitchToAdventureMode();
        });
    }
    lift_pauses();  // Those of the story that this one has cut off.
    m_player->m_process_input = true;
    m_player->show_interface(true);
    m_player->show_continue_input(true);
}

void story_manager::SwitchToAdventureMode(bool reset_state, bool wait_ui) {
    m_pauses_play = m_pauses_time_events = false;  // What a story leaves paused at its end is meant to stay so.
    m_player->m_process_input = false;
    m_player->stop();
    m_player->hide_printer();
    if (reset_state) m_player->reset_state();
    m_player->show_stage(false);
    m_player->show_interface(false);
    m_player->show_continue_input(false);
    ui().m_wait_ui = wait_ui;
}

void story_manager::pause_play(bool pause) { game().m_game_pause = m_pauses_play = pause; }

void story_manager::pause_time_events(bool pause) { game().m_time_event_pause = m_pauses_time_events = pause; }

/// A story that breaks off halfway may have paused the game, and nothing else would lift that.
void story_manager::lift_pauses() {
    if (m_pauses_play) pause_play(false);
    if (m_pauses_time_events) pause_time_events(false);
}

void story_manager::SwitchToNovelMode() { m_player->show_stage(true); }

void story_manager::GotoIngoreLabel() {
    const story_script* script = m_player->script();
    if (!script) return log_error("there is no story to skip: none is playing");
    if (!script->find_label("skip")) return SwitchToAdventureMode(true);
    m_player->go_to("skip");
}

}  // namespace dw
