// Everything that a map names exists: its blocks, things, units, commands, events, texts and stories.

#include <filesystem>
#include <set>

#include "bake/checks/content_check.h"
#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/assets/assets.h"
#include "platform/formats/files.h"
#include "platform/formats/xml.h"
#include "world/events/scene_commands.h"
#include "world/events/time_commands.h"
#include "world/map/map_builder.h"
#include "world/map/tile_grid.h"

namespace dw {
namespace {

// The query must select attributes, as "scenes/events/@id" does. The set makes a name used many
// times get checked once.
std::set<std::string> values_of(pugi::xml_node root, const char* query) {
    std::set<std::string> values;
    for (const pugi::xpath_node& each : root.select_nodes(query)) values.insert(each.attribute().value());
    return values;
}

/// The drawing that a baked map file was written from, `map/NAME.map` for `map/NAME` and `map/NAME_cave`. The baker
/// writes those files anew, so a place in one of them is found again in the drawing by what it says.
struct drawing_text {
    // For "frozen_road_cave" the five characters of "_cave" are cut and "map/frozen_road.map" is
    // read. If that cannot be read, m_path stays empty, which is how place() knows that there is
    // no drawing.
    drawing_text(const std::filesystem::path& content_folder, std::string_view baked_name) {
        std::string stem(baked_name);
        if (stem.ends_with("_cave")) stem.resize(stem.size() - 5);
        const std::string path = fmt::format("map/{}.map", stem);
        if (std::optional<std::string> text = read_file(content_folder / path)) {
            m_path = path;
            m_text = std::move(*text);
        }
    }

    /// "map/frozen_road.map:84", the first line of the drawing that holds the words (quoted, if they are anywhere);
    /// the drawing alone when none does; the baked file's line when there is no drawing.
    std::string place(pugi::xml_node at, std::string_view words) const {
        if (m_path.empty()) return xml_where(at);
        // The quoted form goes first so that unit 12 is found at "12" and not inside 4123. The
        // bare search that follows may still stop inside a longer word.
        size_t found = words.empty() ? std::string::npos : m_text.find(fmt::format("\"{}\"", words));
        if (found == std::string::npos && !words.empty()) found = m_text.find(words);
        if (found == std::string::npos) return m_path;
        return fmt::format("{}:{}", m_path, 1 + std::count(m_text.begin(), m_text.begin() + found, '\n'));
    }

    std::string m_path;
    std::string m_text;
};

// Does all its work in the constructor, so making a temporary is enough to check one map. The
// event names are gathered in the initializer list because the body tests the blocks and commands
// against them.
class map_check {
public:
    map_check(content_check& check, const std::filesystem::path& content_folder, const std::string& name,
              pugi::xml_node map)
        : m_check(check),
          m_content_folder(content_folder),
          m_drawing(content_folder, name),
          m_scene_events(values_of(map, "scenes/events/@id")),
          m_time_events(values_of(map, "scenes/time_ecents/@name")) {
        if (map.attribute("scene")) {
            m_check.need_asset(m_drawing.place(map, "<map"), fmt::format("scene/{}", map.attribute("scene").value()));
            check_hud_returns(map);
        }
        // Any element directly below "scenes" may name a block, in "scene" or in "unit". The set
        // merges both, so a block placed several times is opened once.
        for (const std::string& name : values_of(map, "scenes/*/@scene | scenes/*/@unit")) check_block(name);
        for (const auto& each : map.select_nodes("scenes/events/event")) check_scene_command(each.node());
        for (const auto& each : map.select_nodes("scenes/time_ecents/event")) check_time_command(each.node());
        for (const std::string& name : values_of(map, "scenes/rounds/round/@name")) need_time_event(map, name);
    }

private:
    void need_time_event(pugi::xml_node at, const std::string& name) {
        expect(m_time_events.contains(name), m_drawing.place(at, name),
               fmt::format("there is no time event \"{}\"", name));
    }

    // The loading screen of a dungeon closes every panel, the HUD among them; only the map's opening brings it back.
    void check_hud_returns(pugi::xml_node map) {
        // Towns are exempt, and the caller asks for this only when the map names a scene.
        if (required_attribute<bool>(map, "is_town")) return;
        const char* query = "scenes/time_ecents[@name='game_start']/event[@type='message'][@name='ui_show_main_gui']";
        m_check.expect(!map.select_nodes(query).empty(), m_drawing.place(map, "<map"),
                       "a dungeon that loads a scene needs <event type=\"message\" name=\"ui_show_main_gui\"/> in its "
                       "time event \"game_start\", or its HUD never comes back");
    }

    // The drawing is passed in because units come both from blocks, each with a drawing of its
    // own, and from the map's time events.
    void need_unit(pugi::xml_node at, const drawing_text& drawing) {
        const int id = required_attribute<int>(at, "id");
        expect(config().get_t_unit(id), drawing.place(at, std::to_string(id)), fmt::format("there is no unit {}", id));
    }

    /// A thing drawn on many cells is baked once for each; what is wrong with it is told once.
    void expect(bool holds, const std::string& where, const std::string& complaint) {
        // The place is part of the key, so the same complaint about two different lines is told
        // for both. Nothing is remembered while the test holds.
        if (!holds && m_told.insert(where + complaint).second) m_check.expect(false, where, complaint);
    }

    // A block is checked on behalf of the map that names it: the event ids inside it must be among
    // that map's own events.
    void check_block(const std::string& name) {
        const auto file = read_map_file(name);
        const pugi::xml_node root = file->root("scene");
        const drawing_text drawing(m_content_folder, name);
        if (root.attribute("tile")) check_grid(root);
        for (const auto& each : root.select_nodes("units/unit")) need_unit(each.node(), drawing);
        for (const auto& each : root.select_nodes("objects/object")) {
            const auto res = required_attribute<std::string>(each.node(), "res");
            expect(use<assets>().exists(res), drawing.place(each.node(), res),
                   fmt::format("there is no asset \"{}\"", res));
        }
        // One attribute can list several ids, so each is split off and tested by itself. The "//"
        // finds them at any depth of the block.
        for (const std::string& ids : values_of(root, "//@start_event_id | //@activate_event_id")) {
            for (const std::string& id : split_list(ids)) {
                m_check.expect(m_scene_events.contains(id), file->name(),
                               fmt::format("there is no scene event \"{}\"", id));
            }
        }
        for (const std::string& names : values_of(root, "//@event_on | //@event_off")) {
            for (const std::string& each : split_list(names)) need_time_event(root, each);
        }
    }

    void check_grid(pugi::xml_node root) {
        const std::string path = fmt::format("map/{}", root.attribute("tile").value());
        // Kinds are gathered before the lookup, so one that covers hundreds of cells gives a
        // single complaint.
        std::set<int> kinds;
        for (const auto& cell : tile_grid::read(need(use<assets>().read(path), path).m_bytes).m_cells)
            kinds.insert(cell.m_tile_id);
        for (const int kind : kinds)
            m_check.expect(config().get_t_tile(kind), path, fmt::format("there is no tile kind {}", kind));
    }

    void check_scene_command(pugi::xml_node element) {
        // The value is cut at each bar: "time_event|dawn" gives "time_event" as word 0 and "dawn"
        // as word 1. Only the words are filled in, since the command is inspected here and not
        // run.
        const scene_call call{{}, nullptr, split(required_attribute<std::string>(element, "value"), '|')};
        const std::string& name = call.text(0);
        const std::string where = m_drawing.place(element, element.attribute("value").value());
        // "mark" is accepted by name, without a lookup among the commands.
        m_check.expect(name == "mark" || find_scene_command(name), where,
                       fmt::format("there is no command \"{}\"", name));
        if (name == "time_event" || name == "stop_time_event") need_time_event(element, call.text(1));
        // These commands carry their text key as the last word, however many words stand before
        // it.
        if (name == "tip" || name == "init_area" || name.starts_with("show_stela"))
            m_check.need_text(where, call.m_words.back());
        if (name == "unlock")
            m_check.expect(config().get_t_first_unlock(call.integer(1)), where, "there is no such unlock");
        // The command's name is part of the loop condition, so other commands skip the loop.
        // Stories start at word 2: "add_story|3|intro|outro" needs story/intro and story/outro,
        // while the 3 is not tested.
        for (size_t i = 2; name == "add_story" && call.has(i); ++i) {
            if (!is_blank(call.text(i))) m_check.need_asset(where, "story/" + call.text(i));
        }
    }

    void check_time_command(pugi::xml_node element) {
        const auto type = required_attribute<std::string>(element, "type");
        // Chooses the attribute whose value is searched for in the drawing. A message without a
        // text is looked for by its name, such as "ui_show_main_gui"; when the chosen attribute is
        // absent, the type itself is searched for.
        const char* telling = type == "unit" || type == "story" ? "id" : element.attribute("text") ? "text" : "name";
        const std::string where =
            m_drawing.place(element, element.attribute(telling) ? element.attribute(telling).value() : type.c_str());
        // These three types are accepted without a lookup among the time commands.
        const bool steers = type == "wait" || type == "round_end" || type == "end_jump_round";
        m_check.expect(steers || find_time_command(type), where, fmt::format("there is no command \"{}\"", type));
        if (element.attribute("text")) m_check.need_text(where, element.attribute("text").value());
        if (type == "unit") need_unit(element, m_drawing);
        if (type == "message") m_check.expect(element.attribute("name"), where, "a message needs a name");
        if (type == "sound") m_check.need_asset(where, element.attribute("name").value());
        if (type == "story") m_check.need_asset(where, fmt::format("story/{}", element.attribute("id").value()));
        // Goes by the ending, so every type that ends this way must name a time event of this map.
        if (type.ends_with("_time_event")) need_time_event(element, element.attribute("name").value());
    }

    content_check& m_check;
    std::filesystem::path m_content_folder;
    drawing_text m_drawing;
    // Kept for one map. When two maps share a faulty block both report it, and run_checks folds
    // the messages that are identical.
    std::set<std::string> m_told;
    std::set<std::string> m_scene_events;
    std::set<std::string> m_time_events;
};

// One content_check serves all the maps, so the tables are loaded once. Each map is a separate
// attempt: an exception in one ends that map's check, and the next still gets its turn.
void check_maps(check_context& context) {
    content_check check(context);
    for (const std::string& path : check.list("map/", "xml")) {
        check.attempt([&] {
            const auto file = read_map_file(path.substr(path.find('/') + 1));
            const std::string name = path.substr(path.find('/') + 1);
            // Files with another root, such as the blocks with their "scene", are passed over
            // here; a block is reached through the maps that name it.
            if (std::string_view(file->root().name()) == "map")
                map_check(check, context.m_content_folder, name, file->root());
        });
    }
}

// Takes the default order, dependent, so it does not run when an underlying check has found an
// error.
const bake_check k_check("maps", check_maps);

}  // namespace
}  // namespace dw
