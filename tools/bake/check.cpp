/*
 * Checks enter one shared list as their objects are constructed, and run_checks walks that list
 * once for each order, underlying first. They all write to the same context, whose errors decide
 * between the two walks whether the second happens. Repeated messages are folded at the end, in
 * order of first appearance.
 */
#include "check.h"

#include <fmt/format.h>

#include <set>

#include "platform/assets/assets.h"

namespace dw {
namespace {

// Built on first use, so a check defined in another file can register whatever order the globals
// are constructed in.
std::vector<const bake_check*>& checks() {
    static std::vector<const bake_check*> list;
    return list;
}

}  // namespace

void check_context::error(std::string_view file, int line, std::string_view message) {
    error(fmt::format("{}:{}: {}", file, line, message));
}

bake_check::bake_check(std::string name, std::function<void(check_context&)> run, order when)
    : m_name(std::move(name)), m_run(std::move(run)), m_order(when) {
    checks().push_back(this);
}

std::vector<std::string> run_checks(const std::filesystem::path& content_folder,
                                    const std::filesystem::path& baked_folder) {
    assets baked(baked_folder);
    check_context context{content_folder, baked_folder, baked, {}};
    for (const bake_check::order turn : {bake_check::order::underlying, bake_check::order::dependent}) {
        if (!context.m_errors.empty()) break;
        for (const bake_check* check : checks()) {
            if (check->m_order != turn) continue;
            try {
                check->m_run(context);
            } catch (const std::exception& error) {
                context.error(fmt::format("{} (checking {})", error.what(), check->m_name));
            }
        }
    }
    // Every actor of a broken script, every panel of a broken style, finds the same fault: it is told once.
    std::vector<std::string> errors;
    // These views point into context.m_errors, so the loop copies the strings out; moving them
    // would spoil the set.
    std::set<std::string_view> told;
    for (std::string& each : context.m_errors)
        if (told.insert(each).second) errors.push_back(each);
    return errors;
}

}  // namespace dw
