/*
 * Sends messages to the console and an optional file, and copies errors to each living
 * error_capture. One mutex guards writing, the list of captures and their collected errors.
 */
#include "platform/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <mutex>

namespace dw {
namespace {

struct log_state {
    std::mutex m_mutex;
    spdlog::logger m_logger{"", std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    // Not owned: each capture enters itself when constructed and leaves when destroyed.
    std::vector<error_capture*> m_captures;
};

log_state& state() {
    // Built on first use, so logging works even while other statics are being initialised.
    static log_state instance;
    return instance;
}

spdlog::level::level_enum to_spdlog(log_level level) {
    // The order must match the values of log_level, which serve as index; at() throws for one
    // outside.
    constexpr std::array levels{spdlog::level::info, spdlog::level::warn, spdlog::level::err, spdlog::level::off};
    return levels.at(static_cast<size_t>(level));
}

}  // namespace

void write_log(log_level level, std::string_view text) {
    const std::scoped_lock lock(state().m_mutex);
    state().m_logger.log(to_spdlog(level), text);
    if (level != log_level::error) return;
    for (error_capture* capture : state().m_captures) capture->m_errors.emplace_back(text);
}

// The console sink is the first one, and files are added behind it, so their level stays as it
// was.
void set_console_log_level(log_level level) { state().m_logger.sinks().front()->set_level(to_spdlog(level)); }

void log_to_file(const std::filesystem::path& file) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), true);
        const std::scoped_lock lock(state().m_mutex);
        state().m_logger.sinks().push_back(std::move(sink));
        state().m_logger.flush_on(spdlog::level::info);
    } catch (const spdlog::spdlog_ex& error) {
        // The lock is already released by unwinding, so this message can take the mutex again.
        log_warning("no log file: {}", error.what());
    }
}

error_capture::error_capture() {
    const std::scoped_lock lock(state().m_mutex);
    state().m_captures.push_back(this);
}

error_capture::~error_capture() {
    const std::scoped_lock lock(state().m_mutex);
    std::erase(state().m_captures, this);
}

std::vector<std::string> error_capture::take() {
    const std::scoped_lock lock(state().m_mutex);
    return std::exchange(m_errors, {});
}

}  // namespace dw
