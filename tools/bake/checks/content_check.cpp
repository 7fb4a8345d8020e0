/*
 * Gives the checks a game that runs on the baked content, and finds where a table row or a piece
 * of code was written. Constructing content_check installs the assets and loads the tables; its
 * methods then test names against them and put failures into the check_context, to which the
 * destructor adds what was logged. row_places and code_sources need no such object, as they read
 * the sources themselves.
 */
#include "bake/checks/content_check.h"

#include "bake/tables/table_sources.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "core/run_options.h"
#include "platform/assets/assets.h"
#include "platform/formats/files.h"

namespace dw {

std::map<std::string, std::string> row_places(const check_context& context, const std::string& table) {
    std::vector<std::string> sources;
    for (const std::string& file : list_files(context.m_content_folder))
        if (file.ends_with(".csv") && table_of(file) == table) sources.push_back(file);
    const merged_table merged = merge_table(
        sources, [&](const std::string& file) { return read_file(context.m_content_folder / file).value(); });
    std::map<std::string, std::string> places;
    // The first row with a key keeps its place; a later duplicate does not replace it.
    for (std::size_t y = 1; y < merged.m_rows.size(); ++y)
        places.try_emplace(merged.m_rows[y].front(),
                           fmt::format("{}:{}", merged.m_origins[y].m_file, merged.m_origins[y].m_line));
    return places;
}

std::string place_of(const std::map<std::string, std::string>& places, int id, std::string_view table) {
    const auto found = places.find(std::to_string(id));
    return found != places.end() ? found->second : fmt::format("{} row {}", table, id);
}

const std::vector<std::pair<std::string, std::string>>& code_sources(const check_context& context) {
    // Read once for all the checks of a run.
    static std::map<std::filesystem::path, std::vector<std::pair<std::string, std::string>>> read;
    const std::filesystem::path code = context.m_content_folder / ".." / "src";
    // The entry is made before the folder is looked at, so a missing folder leaves an empty list
    // that later calls return at once. Map entries stay put, so the returned reference holds when
    // others are added.
    const auto [sources, is_new] = read.try_emplace(code);
    if (!is_new || !std::filesystem::is_directory(code)) return sources->second;
    for (const std::string& file : list_files(code)) {
        if (file.ends_with(".cpp") || file.ends_with(".h"))
            sources->second.emplace_back("src/" + file, read_file(code / file).value_or(""));
    }
    return sources->second;
}

content_check::content_check(check_context& context) : m_context(context) {
    set_console_log_level(log_level::warning);
    provide<assets>(std::make_unique<assets>(context.m_baked_folder));
    use<run_options>().m_dev = true;
    config().load();
    config().load_txt();
}

// Runs while m_logged still exists, and needs the check_context to outlive this object.
content_check::~content_check() {
    for (std::string& line : m_logged.take()) m_context.error(std::move(line));
}

std::vector<std::string> content_check::list(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> paths;
    for (const std::string& name : list_files(m_context.m_baked_folder / "loose")) {
        const size_t dot = name.rfind('.');
        // The folder is a plain prefix, so it needs its closing slash; the extension comes without
        // a dot. "map/frozen_road.xml" is listed as "map/frozen_road".
        if (name.starts_with(folder) && name.substr(dot + 1) == extension) paths.push_back(name.substr(0, dot));
    }
    return paths;
}

void content_check::attempt(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        m_context.error(error.what());
    }
}

void content_check::need_text(const std::string& where, const std::string& key) {
    // A lookup that hands the key back unchanged counts as a miss.
    const bool known = config().m_languages_s.contains(key) || config().get_t_language_update(key) != key;
    expect(known, where, fmt::format("there is no text \"{}\"", key));
}

void content_check::need_asset(const std::string& where, const std::string& path) {
    expect(use<assets>().exists(path), where, fmt::format("there is no asset \"{}\"", path));
}

void content_check::expect(bool holds, const std::string& where, const std::string& complaint) {
    if (!holds) m_context.error(fmt::format("{}: {}", where, complaint));
}

}  // namespace dw
