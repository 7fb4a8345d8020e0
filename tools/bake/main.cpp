/*
 * The command line of the bake: it bakes a content folder into an output folder, checks the result
 * unless told not to, and prints the errors and a count. The exit status is 0 for success, 1 for
 * errors and 2 for wrong arguments.
 */
#include <fmt/format.h>

#include <string_view>
#include <vector>

#include "baker.h"
#include "check.h"
#include "places.h"

namespace {

int bake(const std::filesystem::path& content_folder, const std::filesystem::path& baked_folder, bool check) {
    dw::bake_report report = dw::bake_content(content_folder, baked_folder);
    // Checks of half-baked content would only bury the real error under its consequences.
    if (check && report.m_errors.empty()) report.m_errors = dw::run_checks(content_folder, baked_folder);

    const dw::source_places places(content_folder);
    for (const std::string& error : report.m_errors) fmt::print(stderr, "error: {}\n", places.rewrite(error));
    fmt::print("Baked {} of {} sources.\n", report.m_jobs_run, report.m_jobs);
    if (!check) {
        fmt::print(
            "The content was not checked, so a missing text, icon or script shows only in the game; "
            "DEEPWICK_CHECK_CONTENT=ON checks it.\n");
    }
    return report.m_errors.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // std::erase gives the number of words removed, so the flag may stand anywhere and only the
    // two folders remain to be counted.
    const bool check = std::erase(arguments, "--no-check") == 0;
    if (arguments.size() != 2) {
        fmt::print(stderr, "usage: deepwick-bake CONTENT_DIR OUT_DIR [--no-check]\n");
        return 2;
    }
    try {
        // Errors in the report and exceptions both end in status 1.
        return bake(arguments[0], arguments[1], check);
    } catch (const std::exception& error) {
        fmt::print(stderr, "error: {}\n", error.what());
        return 1;
    }
}
