/*
 * Keeps one map's state as an XML document in the store, under a key made of the save id and the
 * map's name. Construction starts from a grid of open cells and loads a stored document over it.
 * From then on each recorded dig, death, event or use changes one member and writes the whole
 * document again. Cells are addressed by column first, so a row element in the document holds one
 * column of the map.
 */
#include "world/map/scene_mark.h"

#include <algorithm>

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/formats/xml.h"
#include "platform/store/store.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr char k_rock = '1';
constexpr char k_open = '0';

void read_names(pugi::xml_node element, std::set<std::string>& names) {
    for (std::string& name : split_list(element.attribute("id").value())) names.insert(std::move(name));
}

void write_names(pugi::xml_node element, const std::set<std::string>& names) {
    set_attribute(element, "id", join_list(names));
}

}  // namespace

scene_mark::scene_mark(std::string map_name, int width, int height)
    : m_map_name(std::move(map_name)), m_dig_mark(width, std::string(height, k_open)) {
    if (!use<store>().has(storage_key())) return;
    // The map stops being new only when the load went through, so a dropped document makes this a
    // first visit again.
    m_new = !guarded("an unreadable map state is dropped", [&] { load(use<store>().get(storage_key())); });
}

bool scene_mark::m_task() { return profile().get_in_task(); }

std::string scene_mark::storage_key() const { return config().m_save_id() + m_map_name; }

void scene_mark::load(const std::string& document) {
    const xml_file file(document, m_map_name);
    const pugi::xml_node root = file.root("root");
    // Rows are read into a copy, so a bad one further down leaves m_dig_mark as it was built.
    std::vector<std::string> columns = m_dig_mark;
    size_t x = 0;
    for (const pugi::xml_node row : required_child(root, "tiles").children("row")) {
        const std::string_view digits = row.child_value();
        if (digits.find_first_not_of("0123456789") != std::string_view::npos) xml_fail(row, "a cell is not a digit");
        if (x == columns.size()) break;
        std::string& column = columns[x++];
        // A stored size that differs from the map's is tolerated: over a column of four open
        // cells, 11 gives 1100 and 111111 gives 1111.
        std::ranges::copy(digits.substr(0, column.size()), column.begin());
    }
    m_dig_mark = std::move(columns);
    // Only the tiles are required. A missing list is a null node to pugixml, and its attribute
    // reads as empty text instead of failing.
    read_names(root.child("units"), m_unit_mark);
    read_names(root.child("interacts"), m_interact_mark);
    read_names(root.child("interacts_status"), m_interact_status);
    read_names(root.child("time_event"), m_time_event);
}

void scene_mark::save() {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    pugi::xml_node tiles = root.append_child("tiles");
    for (const std::string& column : m_dig_mark) tiles.append_child("row").text().set(column.c_str());
    write_names(root.append_child("units"), m_unit_mark);
    write_names(root.append_child("interacts"), m_interact_mark);
    write_names(root.append_child("interacts_status"), m_interact_status);
    write_names(root.append_child("time_event"), m_time_event);
    use<store>().set(storage_key(), xml_text(document, true));
    m_new = false;
}

void scene_mark::clear() {
    use<store>().erase(storage_key());
    for (auto* names : {&m_unit_mark, &m_interact_mark, &m_interact_status, &m_time_event}) names->clear();
    m_new = true;
}

bool scene_mark::contains(int x, int y) const {
    // The column is tested before it is used as an index, so these tests must keep their order.
    return x >= 0 && y >= 0 && x < std::ssize(m_dig_mark) && y < std::ssize(m_dig_mark[x]);
}

void scene_mark::set_tile(int x, int y, bool obstacle) {
    if (contains(x, y)) m_dig_mark[x][y] = obstacle ? k_rock : k_open;
}

// Cells off the grid read as rock. On the grid only the digit 1 does, though loading accepts the
// other digits too.
bool scene_mark::get_tile(int x, int y) const { return !contains(x, y) || m_dig_mark[x][y] == k_rock; }

void scene_mark::dig(int x, int y) {
    if (m_task()) return;
    set_tile(x, y, false);
    save();
}

void scene_mark::kill_unit(const std::string& name) {
    if (m_task()) return;
    m_unit_mark.insert(name);
    save();
}

void scene_mark::kill_event(const std::string& name) {
    if (m_task()) return;
    m_time_event.insert(name);
    save();
}

void scene_mark::kill_interact(const std::string& name, const std::vector<std::string>& types, bool reset) {
    if (reset && std::ranges::find(types, "mark") == types.end()) return;
    (reset ? m_interact_status : m_interact_mark).insert(name);
    save();
}

}  // namespace dw
