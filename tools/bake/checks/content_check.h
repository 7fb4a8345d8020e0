#pragma once

#include "bake/check.h"
#include "platform/scene/engine.h"

#include <map>

namespace dw {

/// Where each row of a table was written ("config/t_unit/glimmer.csv:4"), by its first column.
std::map<std::string, std::string> row_places(const check_context& context, const std::string& table);

/// The place of row `id` among `places`, or "t_item row 4010011" where none was found.
std::string place_of(const std::map<std::string, std::string>& places, int id, std::string_view table);

/// Each file of the game's code beside the content, by its path from the repository root ("src/ui/view.h"), with its
/// text; nothing where the content stands alone.
const std::vector<std::pair<std::string, std::string>>& code_sources(const check_context& context);

/// A game without a scene, with the baked content and its tables loaded: what the game's own readers need.
class content_check {
public:
    explicit content_check(check_context& context);
    ~content_check();

    /// The assets below a folder ("" for all) that have this extension.
    std::vector<std::string> list(std::string_view folder, std::string_view extension) const;

    /// Runs one step of a check, and reports what it throws.
    void attempt(const std::function<void()>& step);

    // Each reports at `where` when what it names is missing.
    void need_text(const std::string& where, const std::string& key);
    void need_asset(const std::string& where, const std::string& path);
    void expect(bool holds, const std::string& where, const std::string& complaint);

private:
    check_context& m_context;
    engine m_engine;
    error_capture m_logged;
};

}  // namespace dw
