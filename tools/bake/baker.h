#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace dw {

/// What one bake did: how many jobs there were, how many had to run, and the errors, each naming file and line.
struct bake_report {
    int m_jobs = 0;
    int m_jobs_run = 0;
    std::vector<std::string> m_errors;
};

/// Brings `baked_folder` up to date with the sources: every asset below "loose", and one package for each of its
/// folders below "packages". A job that fails costs only its own outputs.
bake_report bake_content(const std::filesystem::path& content_folder, const std::filesystem::path& baked_folder);

}  // namespace dw
