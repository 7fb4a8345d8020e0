// Bakes a drawn map (docs/maps.md) into what the game reads: a tile grid, a scene file and, for a whole map, the map
// file.

#include <optional>

#include "bake/step.h"
#include "platform/base/math.h"
#include "platform/formats/text.h"
#include "platform/formats/xml.h"
#include "world/map/tile_grid.h"

namespace dw {
namespace {

constexpr char k_wall = '#';
constexpr char k_rock = '%';
// Baked exactly like '%'; being a letter of its own, it lets an `at` pick out these cells.
constexpr char k_marked_rock = '?';
constexpr char k_floor = '.';
constexpr char k_hero = '@';
// The last value of a cell whose letter is neither rock nor '.', such as one that places an
// object; the others get -1.
constexpr int k_bare = -2;
constexpr float k_seconds_between_ranks = 1.4F;
/// More of one monster than a wave could hold is a slip of the keyboard.
constexpr int k_most_of_one_unit = 100;

using defaults = std::initializer_list<std::pair<const char*, const char*>>;

std::string point_text(vec3 point) { return fmt::format("({}, {}, {})", point.x, point.y, point.z); }

// Sets only the attributes that are absent, so whatever the source wrote wins over the default.
void fill_in(pugi::xml_node element, defaults values) {
    for (const auto& [name, value] : values) {
        if (!element.attribute(name)) set_attribute(element, name, value);
    }
}

std::string take(pugi::xml_node element, const char* name, const char* fallback) {
    // Copied into a string first, because removing the attribute ends the life of its text.
    std::string value = element.attribute(name).as_string(fallback);
    element.remove_attribute(name);
    return value;
}

/// Takes `name` ("2", or "2 3" for across and along) from a copy of `source`, which is named in an error.
vec2 take_pair(pugi::xml_node made, pugi::xml_node source, const char* name, float fallback) {
    const std::string text = take(made, name, "");
    const std::vector<std::string> words = split_words(text);
    if (words.empty()) return vec2(fallback);
    // A single word is both the front and the back, so "2" gives (2, 2) and "2 3" gives (2, 3).
    const std::optional<float> across = parse_float(words.front()), along = parse_float(words.back());
    if (words.size() > 2 || !across || !along)
        xml_fail(source, fmt::format("{}=\"{}\" is not one number or two", name, text));
    return {*across, *along};
}

/// The picture of a map: a letter to a cell, north at the top.
class drawing {
public:
    // Rows are split at white space, so indentation and line breaks in the file do not matter, but
    // a row cannot contain a space.
    explicit drawing(pugi::xml_node root)
        : m_element(required_child(root, "grid")), m_rows(split_words(m_element.child_value())) {
        // The file lists the north first. Reversed, row 0 is the southernmost and y grows to the
        // north, as cells_of and grid expect.
        std::ranges::reverse(m_rows);
        const auto is_ragged = [&](const std::string& row) { return row.size() != m_rows.front().size(); };
        // The test for no rows must come first, since is_ragged looks at the front row. It also
        // lets size() rely on there being one.
        if (m_rows.empty() || std::ranges::any_of(m_rows, is_ragged))
            xml_fail(m_element, "the rows must be of one length");
    }

    ivec2 size() const { return {m_rows.front().size(), m_rows.size()}; }

    /// The cells that show any of the letters, row by row from the south.
    std::vector<ivec2> cells_of(std::string_view letters) const {
        std::vector<ivec2> cells;
        for (int y = 0; y < size().y; ++y) {
            for (int x = 0; x < size().x; ++x) {
                // An empty `letters` matches no cell.
                if (letters.find(m_rows[y][x]) != letters.npos) cells.emplace_back(x, y);
            }
        }
        return cells;
    }

    // Cells are stored row by row from the south, each row from the west. A '#' gets the wall's
    // kind; every other letter, floor included, gets the rock's.
    tile_grid grid(int rock_kind, int wall_kind) const {
        tile_grid made{size().x, size().y};
        for (const std::string& row : m_rows) {
            for (const char letter : row) {
                const bool is_rock = letter == k_wall || letter == k_rock || letter == k_marked_rock;
                const bool is_plain = is_rock || letter == k_floor;
                made.m_cells.push_back({letter == k_wall ? wall_kind : rock_kind, is_rock, -1, is_plain ? -1 : k_bare});
            }
        }
        return made;
    }

private:
    pugi::xml_node m_element;
    std::vector<std::string> m_rows;
};

/// Writes the scene file: each `object`, `unit` and `trigger` of the source once for every cell that shows its letter.
class scene_writer {
public:
    // The picture is kept by reference and must outlive the writer. Triggers are written among the
    // units, as add() shows.
    scene_writer(const drawing& picture, const std::string& tiles) : m_picture(picture) {
        pugi::xml_node root = m_document.append_child("scene");
        set_attribute(root, "tile", tiles);
        m_objects = root.append_child("objects");
        m_units = root.append_child("units");
    }

    void add(pugi::xml_node source) {
        const std::string_view kind = source.name();
        if (kind != "object" && kind != "unit" && kind != "trigger") return;
        // `at` may hold several letters: "AB" makes a copy for every A and every B.
        const std::vector<ivec2> cells = cells_for(source, required_attribute<std::string>(source, "at"));
        for (const ivec2 cell : cells) {
            // A copy is changed, never the source, since the same source serves the next cell and
            // is read again for the map file.
            pugi::xml_node made = (kind == "object" ? m_objects : m_units).append_copy(source);
            place(made, source, cell, cells.size() == 1);
            if (kind == "unit") complete_unit(made);
            if (kind == "trigger") complete_trigger(made, source);
        }
    }

    std::string text() const { return xml_text(m_document, true); }

private:
    std::vector<ivec2> cells_for(pugi::xml_node source, const std::string& letters) const {
        std::vector<ivec2> cells = m_picture.cells_of(letters);
        // A legend entry whose letter is not drawn is an error, not an entry that quietly makes
        // nothing. Empty letters fail here too, so a trigger must say what it `releases`.
        if (cells.empty()) xml_fail(source, fmt::format("the grid has no \"{}\"", letters));
        return cells;
    }

    // Saves remember things by name, so names come from the cell and stay put when others are added.
    static std::string cell_name(std::string_view stem, ivec2 cell) {
        return fmt::format("{}{}x{}", stem, cell.x, cell.y);
    }

    static void place(pugi::xml_node made, pugi::xml_node source, ivec2 cell, bool is_only_one) {
        made.remove_attribute("at");
        // A given name survives only when the entry makes a single copy. Otherwise it becomes the
        // stem: "crate" at cell (3, 4) is "crate3x4", and a nameless unit there is "unit3x4".
        if (!is_only_one || !made.attribute("name"))
            set_attribute(made, "name", cell_name(made.attribute("name").as_string(made.name()), cell));
        // A cell is 2 units wide and cell (0, 0) has its middle at (-1, -1), so (3, 4) lies at (5,
        // 7). The shift is added in the same units, not in cells.
        const vec2 spot = vec2(cell * 2 - 1) + take_pair(made, source, "shift", 0);
        const vec2 size = take_pair(made, source, "size", 1);
        made.remove_attribute("yaw");
        // The drawing's y becomes the scene's z; everything stands at height 0.
        set_attribute(made, "pos", point_text({spot.x, 0, spot.y}));
        set_attribute(made, "rot", point_text({0, optional_attribute<float>(source, "yaw", 0), 0}));
        // Height follows the size across: "2 3" becomes (2, 2, 3).
        set_attribute(made, "scale", point_text({size.x, size.x, size.y}));
    }

    static void complete_unit(pugi::xml_node made) {
        fill_in(made, {{"camp", "1"},
                       {"create", "true"},
                       {"activate", "0.1"},
                       {"random_angle", "true"},
                       {"create_aciton", "idle"},
                       {"activate_aciton", "idle"}});
    }

    void complete_trigger(pugi::xml_node made, pugi::xml_node source) const {
        fill_in(made, {{"type", "box"}});
        for (const ivec2 cell : cells_for(source, take(made, "releases", ""))) {
            // This must be the name that place() gives to a nameless unit on that cell, which is
            // how the trigger finds the unit it releases.
            set_attribute(made.append_child("activate"), "name", cell_name("unit", cell));
        }
    }

    // The two nodes below are handles into m_document and own nothing themselves.
    const drawing& m_picture;
    pugi::xml_document m_document;
    pugi::xml_node m_objects;
    pugi::xml_node m_units;
};

/// In a map's scripts a letter in braces stands for the middle of its cell: `position="{A}"`.
void fill_in_points(pugi::xml_node element, const drawing& picture, pugi::xml_node source) {
    for (pugi::xml_attribute attribute : element.attributes()) {
        std::string text = attribute.value();
        // Each search starts over from the front. It ends because the text put in has parentheses
        // and no braces.
        for (size_t at = text.find('{'); at != text.npos; at = text.find('{')) {
            const std::vector<ivec2> cells = picture.cells_of(text.substr(at + 1, 1));
            // A letter drawn twice would leave the point ambiguous, and one not drawn would leave
            // none, so both are refused.
            if (cells.size() != 1) xml_fail(source, fmt::format("{} must mark exactly one cell", text.substr(at, 3)));
            // Replaces the brace, the letter and the brace. With A at cell (3, 4), "{A}" becomes
            // "(5, 0, 7)", the same middle that scene_writer uses.
            text.replace(at, 3, point_text({cells[0].x * 2 - 1, 0, cells[0].y * 2 - 1}));
        }
        attribute.set_value(text.c_str());
    }
    for (pugi::xml_node child : element.children()) fill_in_points(child, picture, source);
}

/// The fog lifts from one cell inside the block that holds the hero, so the hero comes as a block of its own.
void add_hero(pugi::xml_node scenes, ivec2 cell, const std::string& born_point) {
    pugi::xml_node block = scenes.append_child("scene");
    // The block begins one cell west and one south of the hero: cell (6, 3) gives x 5 and y 2.
    set_attribute(block, "x", cell.x - 1);
    set_attribute(block, "y", cell.y - 1);
    set_attribute(block, "unit", "hero_start");
    if (!born_point.empty()) set_attribute(block, "born_point", born_point);
}

/// Takes in each `use` file: its scripts, and the legend of the letters that the map shows but does not explain itself.
void take_in_shared(bake_job& job, pugi::xml_node root, const drawing& picture) {
    // Gathered once, before any shared part is added. The map's own legend therefore wins over the
    // shared ones, while several shared parts may explain the same letter, such as an object and a
    // unit on one cell.
    std::string explained;
    for (const pugi::xml_node each : root.children()) explained += each.attribute("at").value();
    // Always takes the first `use` and removes it at the end of the turn, which brings the loop to
    // its end. A `use` inside a shared file has no `at`, so it is copied too and taken in on a
    // later turn.
    while (const pugi::xml_node use = root.child("use")) {
        const auto name = required_attribute<std::string>(use, "file");
        const xml_file shared(job.read(name), name);
        for (const pugi::xml_node part : shared.root("scenes").children()) {
            const std::string_view letters = part.attribute("at").value();
            // One letter explained by the map is enough to leave the part out: a shared at="AB" is
            // dropped when the map explains A, even if B then stays without a meaning.
            const bool is_wanted =
                !picture.cells_of(letters).empty() && explained.find_first_of(letters) == explained.npos;
            if (letters.empty() || is_wanted) root.append_copy(part);
        }
        root.remove_child(use);
    }
}

/// An object's `start` and `use` list scene commands, which become scene events named after it.
void spell_out_commands(pugi::xml_node root, pugi::xml_node object) {
    for (const auto& [moment, hook] : {std::pair{"start", "start_event_id"}, {"use", "activate_event_id"}}) {
        // Taken off the object, so the command list itself does not reach the scene file.
        const std::vector<std::string> commands = split_words(take(object, moment, ""));
        if (commands.empty()) continue;
        // The name is the one in the source, before any cell is added to it. An object "door" with
        // a `use` gives the id "door_use", and all copies of the door share that event.
        const std::string id = fmt::format("{}_{}", required_attribute<std::string>(object, "name"), moment);
        // Both moments write into one `interact` child, made only if the object has none.
        set_attribute(object.child("interact") ? object.child("interact") : object.append_child("interact"), hook, id);
        // Has no `at`, so map_file copies it into the map and fills in its points.
        pugi::xml_node events = root.append_child("events");
        set_attribute(events, "id", id);
        for (const std::string& command : commands) set_attribute(events.append_child("event"), "value", command);
    }
}

/// The `units` of a wave: "7*2 9" is 7, 7 and 9.
std::vector<std::string> ids_of(pugi::xml_node wave) {
    std::vector<std::string> ids;
    for (const std::string& word : split_words(required_attribute<std::string>(wave, "units"))) {
        const std::vector<std::string> parts = split(word, '*');
        // A word without "*" counts once. "7*2" splits into "7" and "2"; "7*2*3" has three parts
        // and is refused below.
        const std::optional<int> count = parts.size() == 1 ? 1 : parse_int(parts.back());
        if (parts.size() > 2 || !count || *count < 1 || *count > k_most_of_one_unit) {
            xml_fail(wave, fmt::format("\"{}\" is not a unit, or a unit times 1 to {}", word, k_most_of_one_unit));
        }
        ids.insert(ids.end(), *count, parts[0]);
    }
    return ids;
}

/// A `wave` becomes its `unit` events: one from each of its doors, then a pause, then the next rank.
void spell_out_wave(pugi::xml_node wave) {
    const auto add = [&](const char* type) {
        // Inserting before the wave keeps the events in the order they are added, at the place
        // where the wave stood among its neighbours.
        pugi::xml_node event = wave.parent().insert_child_before("event", wave);
        set_attribute(event, "type", type);
        return event;
    };
    const auto doors = required_attribute<std::string>(wave, "from");
    const std::vector<std::string> ids = ids_of(wave);
    // Must precede the loop, which divides by the number of doors.
    if (doors.empty()) xml_fail(wave, "a wave needs a letter to come from");
    for (size_t i = 0; i < ids.size(); ++i) {
        // A rank is as large as the number of doors. From "AB", five units come as A and B, a
        // pause, A and B, a pause, then A; no pause comes before the first rank.
        if (i > 0 && i % doors.size() == 0) set_attribute(add("wait"), "time", k_seconds_between_ranks);
        const pugi::xml_node event = add("unit");
        set_attribute(event, "id", ids[i]);
        // Written as "{A}" and left for fill_in_points, which turns it into a position when the
        // map file is made.
        set_attribute(event, "position", std::string{'{', doors[i % doors.size()], '}'});
        fill_in(event, {{"camp", "1"},
                        {"ai_type", wave.attribute("ai_type").as_string("3")},
                        {"paths", wave.attribute("paths").value()}});
        // Only the final unit of the wave gets the name given in `last`.
        if (i + 1 == ids.size() && wave.attribute("last")) set_attribute(event, "name", wave.attribute("last").value());
    }
    // `hold` adds a round_end event and then a wait of the given time, after all the units.
    if (wave.attribute("hold")) {
        add("round_end");
        set_attribute(add("wait"), "time", wave.attribute("hold").value());
    }
    // Comes last, because the lines above still read the wave's attributes and insert in front of
    // it.
    wave.parent().remove_child(wave);
}

std::string map_file(pugi::xml_node source, const drawing& picture, const std::string& cave) {
    pugi::xml_document document;
    pugi::xml_node map = document.append_child("map");
    // The source's attributes are carried over, except that `wall` is dropped and `rock` is
    // renamed to `tile_id`.
    for (const pugi::xml_attribute each : source.attributes()) map.append_copy(each);
    map.remove_attribute("wall");
    set_attribute(map, "tile_id", take(map, "rock", ""));
    set_attribute(map, "width", picture.size().x);
    set_attribute(map, "height", picture.size().y);
    fill_in(map, {{"is_town", "false"}});

    pugi::xml_node scenes = map.append_child("scenes");
    fill_in(scenes.append_child("scene"), {{"x", "0"}, {"y", "0"}, {"scene", cave.c_str()}, {"unit", cave.c_str()}});
    // With `born` entries the hero's blocks come from them in the loop below, and the drawing
    // needs no @.
    if (!source.child("born")) {
        if (picture.cells_of({&k_hero, 1}).size() != 1) xml_fail(source, "a map needs one @ for the hero");
        add_hero(scenes, picture.cells_of({&k_hero, 1}).front(), "");
    }
    for (const pugi::xml_node each : source.children()) {
        const std::string_view kind = each.name();
        if (kind == "born") {
            // When the letters mark several cells, the first from the south and then from the west
            // is used.
            const std::vector<ivec2> cells = picture.cells_of(required_attribute<std::string>(each, "at"));
            if (cells.empty()) xml_fail(each, "the grid has no such letter");
            add_hero(scenes, cells.front(), required_attribute<std::string>(each, "point"));
        } else if (kind != "grid" && !each.attribute("at")) {
            fill_in_points(scenes.append_copy(each), picture, each);
        }
    }
    return xml_text(document, true);
}

void bake_drawn_map(bake_job& job) {
    const xml_file file(job.text(), job.source());
    const pugi::xml_node root = file.root();
    // A file of shared parts makes nothing by itself; maps take it in through `use`.
    if (std::string_view(root.name()) == "scenes") return;

    const bool is_whole_map = std::string_view(root.name()) == "map";
    // Drops the first folder: "map/mine" gives "mine". Without a slash the whole path stays,
    // because npos + 1 is 0.
    const std::string name = job.asset_path().substr(job.asset_path().find('/') + 1);
    // A whole map writes two files into the same folder, so its scene takes a suffix and leaves
    // the plain name to the map file.
    const std::string cave = is_whole_map ? name + "_cave" : name;
    const drawing picture(root);
    // Must come before the two loops below, so that shared objects and waves are spelled out as
    // well.
    take_in_shared(job, root, picture);
    // Adds `events` to the root while walking it, which the loop passes over because it visits
    // only objects. It runs before the scene is written, so each copy already has its `interact`.
    for (const pugi::xml_node each : root.children("object")) spell_out_commands(root, each);
    // The list of waves is complete before the first one is replaced, so removing a wave does not
    // disturb the loop.
    for (const pugi::xpath_node& each : root.select_nodes("time_ecents/wave")) spell_out_wave(each.node());

    // The name given here must match the tile file written below.
    scene_writer scene(picture, name + "_tiles");
    for (const pugi::xml_node each : root.children()) scene.add(each);

    job.write(fmt::format("map/{}_tiles.bytes", name),
              picture.grid(required_attribute<int>(root, "rock"), required_attribute<int>(root, "wall")).write());
    job.write(fmt::format("map/{}.xml", cave), scene.text());
    // Written last, from the root as the steps above have left it.
    if (is_whole_map) job.write(fmt::format("map/{}.xml", name), map_file(root, picture, cave));
}

const bake_step_registration k_step({.m_extension = "map", .m_version = 2, .m_run = bake_drawn_map});

}  // namespace
}  // namespace dw
