#pragma once

#include "platform/scene/node.h"
#include "platform/story/story_script.h"

namespace dw {

class story_printer;

/// Plays story scripts. It knows the commands `print`, `choice`, `goto`, `wait` and `stop`; the game adds its own.
/// It sits on the root of the story's interface and counts real time, so a story goes on while the game is slowed.
class story_player : public component {
public:
    /// A command that takes time. The script goes on when the task ends, unless it was stopped or sent elsewhere.
    using handler = std::function<task<>(story_command)>;

    void fields(field_list& f) override;
    void on_create() override;

    void add_command(const std::string& name, handler run) { m_handlers[name] = std::move(run); }

    /// A command that is done at once.
    void add_instant_command(const std::string& name, std::function<void(const story_command&)> run);
    bool knows(const std::string& name) const { return m_handlers.contains(name); }

    /// Plays "story/" + name, or its version under "story/" + locale + "/", from the next frame on.
    /// A `fault` when there is neither.
    void play(const std::string& name);

    /// Goes on with the loaded script at another command.
    void play_from(size_t index);
    void stop();

    /// Forgets the script and its choices.
    void reset_state();

    const story_script* script() const { return m_script.get(); }
    size_t played_index() const { return m_played_index; }
    bool is_playing() const { return m_playing.is_running(); }

    /// The backdrop that hides the game, and the printer, choices and continue panel over it.
    void show_stage(bool shown) { m_stage->set_active(shown); }
    void show_interface(bool shown) { m_interface->set_active(shown); }
    bool is_interface_shown() const { return m_interface->is_active(); }
    void hide_printer();

    /// The panel "ContinueInputUI" covers the screen and takes the click that moves a story on.
    void show_continue_input(bool shown) { m_continue->set_active(shown); }

    // The built-in commands, for the game's own to build on.

    /// Prints a line and waits for the player, or with `wait=false` only for its last letter.
    task<> print(story_command line);

    /// Adds a button that jumps to the label `goto`. A `stop` follows the last of them.
    void add_choice(const story_command& choice);
    void go_to(const std::string& label);
    static task<> wait(story_command pause);

    std::string m_default_locale;
    bool m_process_input = false;

    /// A command failed, which is logged; the script has stopped.
    event<> m_on_failure;

private:
    task<> run_from(size_t index);
    void on_continue();

    ref<node> m_stage;
    ref<node> m_interface;
    ref<node> m_continue;
    ref<node> m_choices;
    ref<node> m_choice_template;
    ref<story_printer> m_printer;
    ref<node> m_skip;  ///< Shown with the printer, so that only a talk on screen can be skipped; may be missing.

    std::map<std::string, handler> m_handlers;
    std::shared_ptr<const story_script> m_script;
    size_t m_played_index = 0;
    routine m_playing;
    int m_takes = 0;  ///< Counts stops, so that a run can tell when one of its own commands has ended it.
    bool m_continued = false;
};

}  // namespace dw
