#pragma once

#include <filesystem>
#include <string>

#include "core/distribution.h"
#include "platform/scene/service.h"

namespace dw {

/// How this run was started: the command line, as the game sees it. Reached by `use<run_options>()`.
struct run_options : service {
    e_platform m_platform = e_platform::Google;
    e_language m_language = e_language::English;
    std::filesystem::path m_data_dir;     ///< The persistent data folder.
    std::filesystem::path m_content_dir;  ///< What the baker made.
    bool m_dev = false;                   ///< A development run.
    bool m_offline = false;               ///< Counts only in a development run.
    std::string m_edit_map;               ///< The tile grid to open in the map editor instead of playing.
};

}  // namespace dw
