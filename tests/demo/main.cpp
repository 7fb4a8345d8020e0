// The engine without the game: a figure walks a lamp-lit cave under a panel. It is also the renderer's benchmark.

#include "platform/anim/animator.h"
#include "platform/assets/assets.h"
#include "platform/physics/character_controller.h"
#include "platform/render/display.h"
#include "platform/scene/engine.h"
#include "platform/scene/node_template.h"

#include <CLI/CLI.hpp>

#include <chrono>

namespace dw {
namespace {

// The world moves on by this much each frame however long the frame took, so the number of frames
// alone decides how much is simulated.
constexpr double k_step = 1.0 / 60;

struct demo_options {
    bool m_window = false;
    int m_figures = 0, m_frames = 300, m_quality = 1, m_lines = 0;
    std::string m_picture;
};

/// Runs straight on, and turns when something stops it.
class wanderer : public component {
public:
    void start() override { at<animator>("model").set_trigger("run"); }

    void update() override {
        constexpr float k_speed = 3;
        const vec3 before = owner().position(), stride = owner().forward() * k_speed * delta_time();
        get<character_controller>()->move(stride);
        // At 60 steps a second a stride is 0.05 long, so the figure turns when it got less than
        // 0.035 forward. Brushing along a wall at a shallow angle costs less than that and does
        // not turn it. The new heading is at least 90 degrees away from the old one.
        if (glm::distance(before, owner().position()) < glm::length(stride) * 0.7F)
            owner().set_rotation(owner().rotation() * from_yaw(random_float(90, 270)));
    }
};

void add_figure(int number) {
    constexpr int k_to_a_row = 10;
    node& figure = instantiate("demo/figure");
    // Ten stand in a row and there are six rows: number 25 gets column 5 of row 2, at x 9.5 and z
    // 4. Number 60 starts over in the place of number 0.
    figure.set_position({4.5F + float(number % k_to_a_row), 0, 1 + 1.5F * float(number / k_to_a_row % 6)});
    figure.set_rotation(from_yaw(random_float(0, 360)));
    figure.at<animator>("model").set_trigger("run");
}

void run_demo(const demo_options& options) {
    using clock = std::chrono::steady_clock;
    engine running;
    // The content is looked up beside the program itself, so the demo can be started from any
    // working directory.
    provide<assets>(
        std::make_unique<assets>(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content"));
    display& screen = provide<display>(std::make_unique<display>(display_options{.m_offscreen = !options.m_window}));
    screen.set_quality(options.m_quality);
    screen.set_resolution({0, options.m_lines});
    screen.set_frame_rate(options.m_window ? 60 : 0);
    instantiate("demo/cave").at("hero").add<wanderer>();
    instantiate("demo/panel");
    for (int i = 0; i < options.m_figures; ++i) add_figure(i);

    std::vector<double> times;
    for (int frame = 0; frame < options.m_frames; ++frame) {
        const auto begun = clock::now();
        running.step(k_step);
        screen.draw();
        // The time is taken before the wait below, so holding a window to 60 frames a second does
        // not count as work.
        times.push_back(std::chrono::duration<double, std::milli>(clock::now() - begun).count());
        screen.wait_for_next_frame();
    }
    std::ranges::sort(times);
    // The command line lets only a positive number of frames through, so there is a first and a
    // middle element. With 300 frames the median is element 150.
    fmt::print("frame_ms_median {:.2f}\nframe_ms_best {:.2f}\n", times[times.size() / 2], times.front());
    if (!options.m_picture.empty()) screen.save_screenshot(options.m_picture);
}

}  // namespace
}  // namespace dw

// Setting up the command line throws only on a mistake in this file, which should end it loudly.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int count, char** arguments) {
    dw::demo_options options;
    CLI::App command("Plays the engine's demonstration scene and prints its frame time.");
    command.add_flag("--window", options.m_window, "Show it");
    command.add_option("--figures", options.m_figures, "Further animated figures; the benchmark has 60");
    command.add_option("--frames", options.m_frames)->check(CLI::PositiveNumber);
    command.add_option("--quality", options.m_quality);
    command.add_option("--lines", options.m_lines, "The height at which the world is drawn");
    command.add_option("--shot", options.m_picture, "A PNG file for the last frame");
    // On a bad option, and after printing the help, this macro returns from main, so the demo does
    // not start.
    CLI11_PARSE(command, count, arguments);
    return dw::guarded("demo", [&] { dw::run_demo(options); }) ? 0 : 1;
}
