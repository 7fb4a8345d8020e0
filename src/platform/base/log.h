#pragma once

#include <fmt/core.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

enum class log_level { info, warning, error, off };

void write_log(log_level level, std::string_view text);

/// Hides the lines below `level` on the console; a log file still gets all.
void set_console_log_level(log_level level);

/// Copies the log into `file` from now on.
void log_to_file(const std::filesystem::path& file);

template <class... Args>
void log_info(fmt::format_string<Args...> format, Args&&... args) {
    write_log(log_level::info, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Something outside the game went wrong, and the game copes: a server is down, there is no sound device.
template <class... Args>
void log_warning(fmt::format_string<Args...> format, Args&&... args) {
    write_log(log_level::warning, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// A fault of the code or the content. An error that a scenario did not announce fails it.
template <class... Args>
void log_error(fmt::format_string<Args...> format, Args&&... args) {
    write_log(log_level::error, fmt::vformat(format, fmt::make_format_args(args...)));
}

/// Collects the errors that are logged while it lives, for the driver, the baker and tests.
class error_capture {
public:
    error_capture();
    ~error_capture();
    error_capture(const error_capture&) = delete;
    error_capture& operator=(const error_capture&) = delete;

    /// The errors since the last call.
    std::vector<std::string> take();

private:
    friend void write_log(log_level, std::string_view);
    std::vector<std::string> m_errors;
};

}  // namespace dw
