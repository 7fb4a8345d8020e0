#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class assets;

/// What a check looks at, and where it leaves its findings.
struct check_context {
    std::filesystem::path m_content_folder;  ///< the sources
    std::filesystem::path m_baked_folder;    ///< what a game would be started with
    assets& m_assets;                        ///< reads the baked content
    std::vector<std::string> m_errors;

    /// Reports "file:line: message" and goes on.
    void error(std::string_view file, int line, std::string_view message);
    /// Reports a message that already says where.
    void error(std::string message) { m_errors.push_back(std::move(message)); }
};

/// A test of the baked content, made with the game's own readers. Checks run one after another on the main thread;
/// an exception counts as one more error. Define one in the check's .cpp file:
///     const bake_check k_check("text keys", check_text_keys);
/// A check that others stand on, such as that of the tables, runs first, and when it finds anything the others do
/// not run: what they would say follows from its findings and would bury them.
struct bake_check {
    enum class order { underlying, dependent };

    bake_check(std::string name, std::function<void(check_context&)> run, order when = order::dependent);

    std::string m_name;
    std::function<void(check_context&)> m_run;
    order m_order;
};

/// Runs every check and gives all their errors.
std::vector<std::string> run_checks(const std::filesystem::path& content_folder,
                                    const std::filesystem::path& baked_folder);

}  // namespace dw
