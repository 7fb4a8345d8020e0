// Entering, building and leaving maps.

#include "world/scene_manager.h"

#include "core/data/game_data.h"
#include "core/loading.h"
#include "core/sys.h"
#include "platform/formats/xml.h"
#include "platform/nav/nav_graph.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node_template.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "units/hero/unit_survival_mode.h"
#include "world/events/time_event.h"
#include "world/hero_lookup.h"
#include "world/map/map_builder.h"
#include "world/map/scene_edge.h"
#include "world/map/scene_mark.h"

namespace dw {
namespace {

constexpr int k_longest_side = 1024;
constexpr double k_battle_check_period = 0.1;

/// The elements of one kind from all the `scenes` of a map.
std::vector<pugi::xml_node> elements_of(pugi::xml_node map, const char* kind) {
    // A map may hold several `scenes` blocks, and the result follows document order through them,
    // so load_map handles elements in the order in which the file lists them. The nodes are
    // handles into the parsed document and must not outlive it.
    std::vector<pugi::xml_node> found;
    for (const pugi::xml_node scenes : map.children("scenes")) {
        for (const pugi::xml_node each : scenes.children(kind)) found.push_back(each);
    }
    return found;
}

// Refuses a side before it is used to size a grid. 0 and 1024 both pass, 1025 and -1 do not, which
// keeps a map to at most 1024 * 1024 = 1,048,576 cells.
int side_of(pugi::xml_node map, const char* name) {
    const int cells = required_attribute<int>(map, name);
    if (cells < 0 || cells > k_longest_side) xml_fail(map, fmt::format("a {} of {} cells", name, cells));
    return cells;
}

// Copies plain strings, so the result does not depend on the file staying loaded. Ids are not
// checked for duplicates: load_map keeps each element as an entry of its own.
scene_event read_scene_event(pugi::xml_node element) {
    scene_event read{required_attribute<std::string>(element, "id"), {}};
    for (const pugi::xml_node each : element.children("event")) {
        read.m_events.push_back(required_attribute<std::string>(each, "value"));
    }
    return read;
}

std::shared_ptr<time_event> read_time_event(pugi::xml_node element, const std::shared_ptr<xml_file>& file) {
    auto read = std::make_shared<time_event>();
    read->m_name = required_attribute<std::string>(element, "name");
    read->m_repeat = optional_attribute<bool>(element, "repeat");
    // The nodes gathered below are handles that do not own the document. Holding the file here
    // keeps them valid for as long as the event lives, long after load_map has returned.
    read->m_file = file;
    for (const pugi::xml_node each : element.children("event")) read->m_events.push_back(each);
    return read;
}

}  // namespace

DW_COMPONENT(scene_manager);

scene_manager::scene_manager() = default;
scene_manager::~scene_manager() = default;

void scene_manager::fields(field_list& f) {
    f("tile_root", m_tile_root);
    f("obj_root", m_obj_root);
    f("scene_edge", m_scene_edge);
}

void scene_manager::start() { m_dig_effect = node_template::require("effect/dig_effect"); }

void scene_manager::update() {
    event_uptate();
    // Taking the list out first means that a chunk queued while this loop runs goes into a fresh
    // list and is combined in the next frame, and that the vector being walked never changes. The
    // cells below are handled the same way.
    for (const ref<mesh_combiner>& chunk : std::exchange(m_update_cuts, {})) {
        if (chunk) chunk->combine();
    }
    if (m_updata_tiles.empty()) return;
    for (const ivec2 cell : std::exchange(m_updata_tiles, {})) updata_tile(cell.x, cell.y);
    // Once after the whole batch instead of once for each cell, and not at all in a frame without
    // changed cells.
    m_scene_edge->updata_tile();
}

// The camp is entered like any other chapter. Whether it counts as home is decided by `is_town` in
// its map file, not by this call.
void scene_manager::go_home() {
    create_map(need(config().get_t_main_chapter(profile().return_camp()), "the camp's chapter"), "0", "rope");
}

void scene_manager::create_map(const s_t_map& map, const std::string& born_point, const std::string& born_action) {
    const std::shared_ptr<xml_file> file = read_map_file(map.m_map_id);
    player& traveller = profile();
    m_map_datail = std::make_shared<map_detail>(map);
    // Only the address is kept, here and in m_last_dungeon below, so `map` has to outlive the
    // stay. A temporary must not be passed.
    m_t_map = &map;
    add_once(traveller.m_discover_maps, map.m_map_id);
    traveller.m_at_home = required_attribute<bool>(file->root("map"), "is_town");
    clear_all();
    if (const ref<unit_player> hero = hero_controller()) {
        hero->m_born_action = born_action;
        if (!traveller.m_at_home) hero->m_survival = std::make_shared<unit_survival_mode>();
    }
    begin_map(file, map.m_map_id, born_point, map.m_music);

    // When the file names a scene, begin_map has only handed load_map to the loading screen.
    // Nothing from here on may count on the cells or units of the new map being there.
    if (traveller.m_at_home) {
        enter_town();
    } else {
        enter_dungeon();
        traveller.m_last_dungeon = {&map, false};
    }
    bus().add_message(traveller.m_at_home ? "go_home" : "enter_dungeon");
    ui().show_main_gui();
}

void scene_manager::create_map(const std::string& file_name) {
    log_error("调试用方法，正常游戏如果出现此提示请报告程序员");
    clear_all();
    const std::shared_ptr<xml_file> file = read_map_file(file_name);
    profile().m_at_home = required_attribute<bool>(file->root("map"), "is_town");
    // A missing `music` attribute reads as an empty string, which begin_map takes as no music to
    // start.
    begin_map(file, file_name, "0", file->root().attribute("music").value());
}

/// Builds the map at once or, when it names an engine scene, behind the loading screen.
void scene_manager::begin_map(const std::shared_ptr<xml_file>& file, const std::string& mapname,
                              const std::string& born_point, const std::string& music) {
    const pugi::xml_node root = file->root("map");
    m_width = side_of(root, "width");
    m_height = side_of(root, "height");
    const int tile_id = required_attribute<int>(root, "tile_id");
    // `ore_value` becomes a required attribute as soon as `ore_id` is given.
    if (root.attribute("ore_id")) {
        m_ore_id = required_attribute<int>(root, "ore_id");
        m_ore_value = required_attribute<float>(root, "ore_value");
    }
    if (!root.attribute("scene")) return load_map(mapname, file, tile_id, born_point);

    loading& screen = *game().m_loading;
    screen.start_load_scene(root.attribute("scene").value());
    // Runs after the caller has returned, so the strings and the file pointer are captured as
    // copies, not as the references they came in as. The map's sides are not captured: load_map
    // reads them from the members set above.
    screen.m_action = [=, self = ref(this)] {
        self->load_map(mapname, file, tile_id, born_point);
        if (!music.empty()) game().play_mus(music, true);
    };
}

void scene_manager::clear_all() {
    sys::remove_child(m_tile_root);
    sys::remove_child(m_obj_root);
    game().clear_unit(true);
    ui().clear_all();
    use<nav_graph>().clear();

    // m_scene_marks is left out of this on purpose of load_map, which looks up a map's earlier
    // mark there when the player comes back.
    m_tile_res.clear();
    m_tile_ids.clear();
    m_rock_tops.clear();
    m_cuts.clear();
    m_update_cuts.clear();
    m_interact_events.clear();
    m_time_ecents.clear();
    m_time_ecent_templates.clear();
    m_unit_interacts.clear();
    m_teleport.clear();
    m_unit_die_event_on.clear();
    m_unit_die_event_off.clear();
    m_rounds.clear();
    is_time_event_skipping = false;
    // Delayed actions live on the bus and not in the map, so a card pick still waiting would
    // otherwise come due in the next one.
    bus().remove_delay_action(k_card_pick_action);

    profile().m_defeated = false;
    const ref<unit_player> hero = hero_controller();
    if (hero) hero->restart();
    ui().show_camp(false);
    // Without a hero the camp is still hidden above, and only the digging has nothing to stop. The
    // pending action goes before the mode is switched off, so it cannot fire afterwards.
    if (!hero) return;
    bus().remove_delay_action("auto_dig");
    hero->set_auto_dig(false);
}

void scene_manager::load_map(const std::string& mapname, const std::shared_ptr<xml_file>& file, int tile_id,
                             const std::string& born_point) {
    const pugi::xml_node root = file->root();
    // A first visit inserts a null entry that is filled at once, and a later visit finds the same
    // mark. The raw pointer in m_scene_mark stays good while other maps are added, because the
    // mark itself is never moved.
    std::unique_ptr<scene_mark>& mark = m_scene_marks[mapname];
    if (!mark) mark = std::make_unique<scene_mark>(mapname, m_width, m_height);
    m_scene_mark = mark.get();

    fill_grid(m_width, m_height, tile_id);
    cover_grid();
    for (const pugi::xml_node each : elements_of(root, "events")) m_interact_events.push_back(read_scene_event(each));

    map_builder builder(*this, mapname);
    // Fixed scenes go in before random ones, so the random ones meet a map whose set parts are in
    // place. Navigation follows when both are done.
    for (const pugi::xml_node each : elements_of(root, "scene")) builder.place_fixed(each, born_point);
    for (const pugi::xml_node each : elements_of(root, "scene_rand")) builder.place_random(each);
    create_navigation();

    for (const pugi::xml_node rounds : elements_of(root, "rounds")) {
        for (const pugi::xml_node each : rounds.children("round")) {
            // `time` is required even for a round that is to be picked at random; such a round
            // writes time="0".
            m_rounds.push_back(
                {required_attribute<std::string>(each, "name"), required_attribute<float>(each, "time")});
        }
    }
    for (const pugi::xml_node each : elements_of(root, "time_ecents")) {
        const std::shared_ptr<time_event> read = read_time_event(each, file);
        // The mere presence of `once` counts, whatever its value. Such an event gets no template
        // if the map's mark already has its name. Of two events with one name, the later replaces
        // the earlier.
        if (!each.attribute("once") || !m_scene_mark->has_event(read->m_name))
            m_time_ecent_templates[read->m_name] = read;
    }
    // The clock is set back and the opening event started only now, when units, navigation, rounds
    // and templates are all in place for it.
    m_time = 0;
    action_time_ecent("game_start");
}

void scene_manager::enter_town() {
    game().m_game_pause = game().m_time_event_pause = false;
    profile().m_task = nullptr;
    profile().item_old();
    profile().m_normal_exit = true;
    if (const ref<unit_player> hero = hero_controller()) hero->restart();
    ui().show_camp(true);
    ui().show_drop_root(false);
    cancel("is_battle");
}

void scene_manager::enter_dungeon() {
    game().m_game_pause = game().m_time_event_pause = false;
    profile().m_last_unlock_id = 0;
    // Set before save() runs, and set to true again by enter_town.
    profile().m_normal_exit = false;
    // The camp's Supplies shelves are filled again for the next stay, and the save that follows keeps them so.
    profile().m_supplies_record.clear();
    ui().show_drop_root(true);
    profile().save();
    // Going from one dungeon straight into another does not pass through enter_town, so the
    // earlier check is stopped here before a new one starts.
    cancel("is_battle");
    every("is_battle", 0, k_battle_check_period, [this] { is_battle(); });
}

}  // namespace dw
