#include "drive/extensions.h"

#include <chrono>

#include "platform/formats/text.h"

namespace dw {
namespace {

/// `bench [NAME...]` runs the named benchmarks, or all.
const driver_verb k_bench("bench", [](const launch_options& options, const scenario_line& names) {
    for (const auto& [name, run] : benchmark::all()) {
        if (names.m_words.empty() || std::ranges::count(names.m_words, name) > 0) run(options);
    }
});

}  // namespace

const std::string& scenario_line::word(size_t index) const {
    if (index >= m_words.size()) fail("a word is missing");
    return m_words[index];
}

double scenario_line::number(size_t index) const {
    const std::optional<double> value = parse_double(word(index));
    if (!value) fail("\"{}\" is not a number", word(index));
    return *value;
}

std::string scenario_line::rest(size_t index) const {
    return join(std::span(m_words).subspan(std::min(index, m_words.size())), " ");
}

void report(std::string_view name, double value) {
    fmt::print("{} {:.2f}\n", name, value);
    std::fflush(stdout);
}

std::vector<double> time_calls(int count, const std::function<void()>& work) {
    using clock = std::chrono::steady_clock;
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

}  // namespace dw
