// `bench [NAME...]` runs the named benchmarks, or all.

#include "drive/bench/bench.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/formats/text.h"
#include "platform/render/display.h"

namespace dw {
namespace {

using clock = std::chrono::steady_clock;

/// Runs this program again with the same options, and with `words` in place of the verb and the benchmarks' names.
/// With a `folder`, a data folder given on the command line is replaced by that folder within it, so that what one
/// benchmark leaves there (a save that no longer matches the cloud's) does not stop the next at the title.
void run_anew(const std::vector<std::string>& words, std::string_view folder = {}) {
    std::vector<std::string> line;
    std::ifstream own_line("/proc/self/cmdline");
    bool data_dir_next = false;
    for (std::string word; std::getline(own_line, word, '\0');) {
        if (data_dir_next && !folder.empty()) word = (std::filesystem::path(word) / folder).string();
        if (word.starts_with("--data-dir=") && !folder.empty()) word = (std::filesystem::path(word) / folder).string();
        data_dir_next = word == "--data-dir";
        if (word != "bench" && !benchmark::all().contains(word)) line.push_back(word);
    }
    line.insert(line.end(), words.begin(), words.end());

    std::vector<char*> arguments;
    for (std::string& word : line) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments.data(), environ) != 0)
        fail("cannot start another process");
    if (waitpid(child, &status, 0) != child || status != 0) fail("\"{}\" failed", join(words, " "));
}

const driver_verb k_bench("bench", [](const launch_options& options, const scenario_line& line) {
    const std::vector<std::string>& names = line.m_words;
    for (const std::string& name : names) {
        if (!benchmark::all().contains(name)) fail("there is no benchmark \"{}\"", name);
    }
    if (names.size() == 1) return benchmark::all().at(names.front())(options);
    for (const auto& [name, run] : benchmark::all()) {
        if (names.empty() || std::ranges::count(names, name) > 0) run_anew({"bench", name}, name);
    }
});

/// Prints how long ago the clock stood at the given count, once the first frame has been drawn.
const driver_verb k_first_frame("first_frame", [](const launch_options& options, const scenario_line& line) {
    driver game(options);
    game.step();
    use<display>().draw();
    const std::chrono::duration<double, std::milli> now = clock::now().time_since_epoch();
    report("first_frame_ms", now.count() - line.number(0));
});

const benchmark k_start("start", [](const launch_options&) {
    const std::chrono::duration<double, std::milli> now = clock::now().time_since_epoch();
    run_anew({"first_frame", fmt::format("{:.3f}", now.count())});
});

}  // namespace

void report(std::string_view name, double value) {
    fmt::print("{} {:.2f}\n", name, value);
    std::fflush(stdout);
}

std::vector<double> time_calls(int count, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto begun = clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(clock::now() - begun).count());
    }
    std::ranges::sort(times);
    return times;
}

double median_ms(int count, const std::function<void()>& work) { return time_calls(count, work).at(count / 2); }

double peak_rss_mib() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (double kib = 0; word == "VmHWM:" && status >> kib) return kib / 1024;
    }
    fail("the system does not tell the peak of memory");
}

}  // namespace dw
