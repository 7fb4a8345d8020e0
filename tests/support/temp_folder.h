#pragma once

#include <filesystem>

#include "platform/store/secrets.h"

namespace dw {

/// A new empty folder that goes away with this object.
struct temp_folder {
    temp_folder() { std::filesystem::create_directories(m_path); }
    ~temp_folder() { std::filesystem::remove_all(m_path); }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    std::filesystem::path operator/(const std::filesystem::path& name) const { return m_path / name; }

    const std::filesystem::path m_path =
        std::filesystem::temp_directory_path() / ("deepwick-test-" + secure_random_hex(12));
};

}  // namespace dw
