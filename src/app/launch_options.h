#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/distribution.h"
#include "platform/base/math.h"
#include "platform/formats/date_time.h"

namespace CLI {
class App;
}

namespace dw {

/// All that is handed to a game when it starts.
struct launch_options {
    e_platform m_platform = e_platform::Google;
    e_language m_language = e_language::English;
    std::filesystem::path m_data_dir;
    std::filesystem::path m_content_dir = baked_content_folder();
    std::filesystem::path m_config_file;  ///< Without one the local server starts.
    bool m_dev = false;
    bool m_offline = false;
    std::string m_edit_map;

    bool m_windowed = false;  ///< A real window, real input and real sound.
    ivec2 m_window_size{1280, 720};
    std::uint64_t m_seed = 1;
    std::optional<date_time> m_fixed_time;  ///< Replaces the device's clock by one that stands at this time.

    /// The folder "content" beside the running program.
    static std::filesystem::path baked_content_folder();
    static std::filesystem::path users_data_folder();
    static e_language system_language();
    /// The language of a locale such as "zh_TW.UTF-8": Chinese with a region or script, or else English.
    static e_language language_of_locale(std::string_view locale);
};

/// Adds the options that the game and the driver share.
void add_game_options(CLI::App& command_line, launch_options& options);

}  // namespace dw
