/*
 * Plays a story script command by command as a coroutine. play() loads a script and play_from()
 * starts a run at an index; run_from() finds the handler of each command and waits for it to
 * finish before the next. Text and pauses hold the run, while choices, jumps and stops finish at
 * once. A jump or a clicked choice does not move the current run but ends it and starts another,
 * and m_takes tells an old run that it is over.
 */
#include "platform/story/story_player.h"

#include "platform/assets/assets.h"
#include "platform/story/story_printer.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/label.h"

namespace dw {

DW_COMPONENT(story_player);

void story_player::fields(field_list& f) {
    f("stage", m_stage);
    f("interface", m_interface);
    f("continue", m_continue);
    f("choices", m_choices);
    f("choice_template", m_choice_template);
    f("printer", m_printer);
    f("skip", m_skip);
}

void story_player::on_create() {
    m_continue->at<button>(".").m_on_click.add(this, [this] { on_continue(); });
    add_command("print", [this](story_command line) { return print(std::move(line)); });
    add_command("wait", wait);
    add_instant_command("choice", [this](const story_command& choice) { add_choice(choice); });
    add_instant_command("goto", [this](const story_command& jump) { go_to(jump.m_value); });
    add_instant_command("stop", [this](const story_command&) { stop(); });
}

void story_player::add_instant_command(const std::string& name, std::function<void(const story_command&)> run) {
    add_command(name, [run = std::move(run)](story_command command) -> task<> { co_return run(command); });
}

void story_player::play(const std::string& name) {
    assets& files = use<assets>();
    const std::string localised = fmt::format("story/{}/{}", m_default_locale, name);
    // The file under the locale is preferred to the one directly under "story/". Nothing is reset
    // until one has loaded, so a missing story leaves the present one playing.
    auto found = files.load<story_script>(files.exists(localised) ? localised : "story/" + name);
    if (!found) fail("there is no such story");
    reset_state();
    m_script = std::move(found);
    play_from(0);
}

void story_player::play_from(size_t index) {
    stop();
    m_choices->destroy_children();
    m_printer->set_choosing(false);
    if (m_script) m_playing = run(run_from(index));
}

void story_player::stop() {
    // A goto or stop runs inside the very run it ends, so the count is raised as well: a run begun
    // at 4 sees 5 after the command and leaves its loop.
    ++m_takes;
    m_playing.stop();
}

void story_player::reset_state() {
    stop();
    m_script = nullptr;
    m_played_index = 0;
    m_choices->destroy_children();
}

// Every run begins a frame later, so a story never plays inside the call that asked for it, and a loop of jumps cannot
// hang the game.
task<> story_player::run_from(size_t index) {
    const int take = m_takes;
    // Holding the script keeps it and `command` alive when m_script is changed during the run.
    const std::shared_ptr<const story_script> playing = m_script;
    co_await next_frame();
    for (; index < playing->m_commands.size() && take == m_takes; ++index) {
        const story_command& command = playing->m_commands[index];
        m_played_index = index;
        try {
            if (!knows(command.m_name)) fail("there is no command \"{}\"", command.m_name);
            task<> step = m_handlers.at(command.m_name)(command);
            co_await step;
        } catch (const std::exception& error) {
            log_error("{}: {}", command.m_place, error.what());
            stop();
            m_on_failure();
        }
    }
}

task<> story_player::print(story_command line) {
    m_printer->print(line.m_value, line.get<std::string>("author"), line.get<std::string>("portrait"));
    if (m_skip) m_skip->set_active(true);
    // Cleared before the wait, so that an earlier click does not skip this line. With "wait" false
    // the run goes on once the text is out, without a click.
    m_continued = false;
    const bool waits = line.get("wait", true);
    co_await until([&] { return waits ? m_continued : !m_printer->is_printing(); });
}

void story_player::on_continue() {
    if (!m_process_input) return;
    // The first click only completes the text; it takes another to go on.
    if (m_printer->is_printing()) return m_printer->finish();
    m_continued = true;
}

void story_player::hide_printer() {
    m_printer->owner().set_active(false);
    if (m_skip) m_skip->set_active(false);
}

// The first nine choices answer to the keys 1 to 9 as well, and say so on their key hint "hint" when they have one.
void story_player::add_choice(const story_command& choice) {
    node& row = m_choice_template->clone(m_choices);
    const int number = m_choices->child_count();
    row.set_name(std::to_string(number));
    button& choose = row.at<button>(".");
    choose.m_on_click.add(this, [this, label = choice.get<std::string>("goto")] {
        // The index is read at the click, not when the choice is added: with choices at 3 and 4
        // and a stop at 5, an empty label goes on at 6.
        label.empty() ? play_from(m_played_index + 1) : go_to(label);
    });
    const ref<node> hint = row.find("hint");
    // The digit keys must follow one another in e_key: choice 3 gets digit_1 + 2.
    if (number <= 9) choose.m_hotkeys.push_back(e_key(int(e_key::digit_1) + number - 1));
    if (hint) {
        hint->get_below<label>()->set_text(std::to_string(number));
        hint->set_active(number <= 9);
    }
    row.find<label>("text") ? row.find<label>("text")->set_text(choice.m_value)
                            : row.get_below<label>()->set_text(choice.m_value);
    m_printer->set_choosing(true);
    row.set_active(true);
}

void story_player::go_to(const std::string& label) {
    const std::optional<size_t> index = need(m_script, "a script").find_label(label);
    if (!index) fail("there is no label [{}]", label);
    play_from(*index);
}

task<> story_player::wait(story_command pause) {
    float time = 0;
    if (!pause.m_value.empty()) parse_field(pause.m_value, time);
    co_await real_seconds(time);
}

}  // namespace dw
