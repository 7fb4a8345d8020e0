#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "platform/input/key.h"
#include "platform/scene/node.h"

namespace dw {

class application;

/// Plays the whole game without a display, on a fixed step and a clock of its own, through the pointer and the keys.
/// Whatever goes wrong is a `fault`. A PATH matches the end of a node's full path.
class driver {
public:
    static constexpr double k_step = 1.0 / 60;

    /// Without a data folder it makes a temporary one, and removes it again.
    explicit driver(launch_options options = {});
    ~driver();

    void step();
    void wait(double seconds);

    /// Counts on through restarts.
    double seconds_played() const { return static_cast<double>(m_steps) * k_step; }

    /// Steps until the test holds; a `fault` that names `what` when it does not within the time.
    void wait_until(const std::function<bool()>& test, double seconds, std::string_view what);

    /// Quits, and starts again on the same data folder. Options that were changed meanwhile take effect.
    void restart();
    void quit();
    launch_options& options() { return m_options; }

    /// Moves the device's and the game's clocks on.
    void advance_clock(double seconds);

    /// Moves the clocks to the real time, and every time that the profile keeps by as much, so that a save written
    /// next looks as though it had been played up to this moment: a real start then pays for the real time since.
    /// The driver's clock goes on from there at its own pace.
    void move_to_real_clock();

    /// The shown node at a path, one that a pointer can reach before any other; empty when there is none.
    ref<node> find_shown(std::string_view path) const;
    bool can_click(std::string_view path) const;
    void click(std::string_view path);
    void click(const node& target);
    void click_at(vec2 pixels);
    void drag(vec2 from, vec2 to);
    vec2 centre_of(std::string_view path) const;
    void set_key(e_key key, bool down);
    void hold(e_key key, double seconds);
    void type(const std::string& text);

    /// Clicks through the title screen, as a player would, until the hero has been made.
    void log_in();

    /// Logs in as a named player who has seen the opening, and waits until the camp takes clicks. Stories are muted.
    void enter_camp();

    /// Enters a main chapter or a challenge by its row's id, without the panels, and waits until the hero can act.
    void enter_map(int id);
    void wait_for_loading();

    /// Ends every story before its first line.
    bool m_mute_stories = false;

    /// A `fault` when an error was logged that nobody has claimed. Stepping does not ask by itself.
    void check_errors();

    /// Claims the errors so far that hold this text; false when there is none.
    bool claim_errors(std::string_view text);

    /// Plays the lines of a scenario (docs/development.md); `name` is for errors.
    void play(std::string_view scenario, const std::string& name = "scenario");
    void play_line(const std::string& text, const std::string& name, int number);

    /// What is on screen: paths, texts and boxes.
    std::string describe_screen() const;

private:
    void start();
    void collect_errors();

    launch_options m_options;
    bool m_owns_data_dir = false;
    error_capture m_capture;
    std::vector<std::string> m_errors;
    std::unique_ptr<application> m_game;
    long m_steps = 0;
};

}  // namespace dw
