/*
 * Turns the blocks of a map's XML into grid cells and scene nodes. Fixed and random blocks get
 * their origin in different ways and then share one path: the scene file first, with its grid and
 * objects, then the unit file. That order matters, since spawners look up the objects they guard
 * among those already registered. Node names double as keys into the scene mark, which tells what
 * was used or killed, so a change to how they are built loses what was remembered. The group
 * counter is part of the unit keys, which makes the order of blocks matter too.
 */
#include "world/map/map_builder.h"

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/formats/xml.h"
#include "platform/scene/node_template.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "world/map/scene_mark.h"
#include "world/map/tile_grid.h"
#include "world/objects/spawners.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

/// Random blocks are tried this many cells apart, and get a ring of rock half as thick.
constexpr int k_block_spacing = 2;

std::string text_of(pugi::xml_node element, const char* name) { return required_attribute<std::string>(element, name); }

// Both the XML files and the tile grids come through here, so a missing one of either kind fails
// with its name.
asset_file require_map_asset(const std::string& name) {
    std::optional<asset_file> file = config().get_asset_res("map/" + name);
    if (!file) fail("there is no \"map/{}\"", name);
    return std::move(*file);
}

/// Runs a step and, when it fails, says what it was working on before the fault goes on its way.
template <class Step>
void naming_failure(std::string_view label, const std::string& name, Step step) {
    // Labels nest: a faulty object logs its "ObjectName:" first and then the "FileName:" of its
    // scene. The bare throw passes on the same exception with its type intact.
    try {
        step();
    } catch (const std::exception&) {
        log_error("{}{}", label, name);
        throw;
    }
}

node& create_hidden(const std::string& name, ref<node> parent) {
    node& made = node::create(name, parent);
    made.set_active(false);
    return made;
}

// The file gives positions relative to the block. The origin is in cells, and its y runs along the
// world's z: origin (3, 5) adds 3 tile sizes to x and 5 to z.
vec3 block_position(pugi::xml_node element, ivec2 origin) {
    return sys::Parse(text_of(element, "pos")) + vec3(origin.x, 0, origin.y) * scene_manager::m_tile_size;
}

}  // namespace

std::shared_ptr<xml_file> read_map_file(const std::string& name) {
    // Callers hold on to the pointer while they walk the elements, because pugixml nodes are mere
    // handles into the document.
    return std::make_shared<xml_file>(require_map_asset(name).m_bytes, "map/" + name);
}

void map_builder::place_fixed(pugi::xml_node element, const std::string& born_point) {
    const ivec2 origin{required_attribute<int>(element, "x"), required_attribute<int>(element, "y")};
    // An element without a born_point takes the current one as its default, and so keeps its
    // units. With another born point the grid and objects are still placed.
    place_block(element, origin, optional_attribute(element, "born_point", born_point) == born_point);
}

void map_builder::place_random(pugi::xml_node element) {
    const ivec2 size{required_attribute<int>(element, "width"), required_attribute<int>(element, "height")};
    for (int left = required_attribute<int>(element, "num"); left > 0; --left) {
        // Asked anew on each turn, because the block just pasted has changed the grid. A try that
        // finds no room is dropped, so fewer than "num" blocks may appear.
        const std::vector<ivec2> corners = m_scene.get_blank(size.x, size.y, k_block_spacing);
        // The corner moves in by half the spacing to leave the ring free: with a spacing of 2,
        // corner (4, 7) gives origin (5, 8).
        if (!corners.empty()) place_block(element, random_pick(corners) + k_block_spacing / 2, true);
    }
}

void map_builder::place_block(pugi::xml_node element, ivec2 origin, bool with_units) {
    // A block of units without a scene has "only" as the scene part of its keys.
    const auto scene_name = optional_attribute<std::string>(element, "scene", "only");
    if (element.attribute("scene")) naming_failure("FileName:", scene_name, [&] { load_scene(scene_name, origin); });
    if (!element.attribute("unit")) return;
    if (with_units) load_unit(scene_name, text_of(element, "unit"), origin);
    // Counted even when the units were left out, so that later blocks keep their numbers, and with
    // them their unit keys, whatever the born point.
    ++m_group;
}

void map_builder::load_scene(const std::string& file_name, ivec2 origin) {
    const auto file = read_map_file(file_name);
    const pugi::xml_node root = file->root("scene");
    paste_grid(text_of(root, "tile"), origin);

    // Takes the plain objects of this block; actors and interactive ones go under m_obj_root
    // instead.
    node& holder = node::create("object", m_scene.m_tile_root);
    for (const pugi::xml_node objects : root.children("objects")) {
        for (const pugi::xml_node element : objects.children("object")) {
            const std::string name = text_of(element, "name");
            // Map "a", file "b" and object "c" give "a_b_c". link_spawner builds the same key from
            // its scene prefix, so the two must change together.
            const std::string key = fmt::format("{}_{}_{}", m_mapname, file_name, name);
            // Used objects are remembered by the full key, but opened chests by their bare name
            // under the map's id.
            if (m_scene.m_scene_mark->has_kill_interact(key) || is_opened_chest(name)) continue;
            naming_failure("ObjectName:", key, [&] { place_object(element, key, origin, holder); });
        }
    }
}

void map_builder::paste_grid(const std::string& name, ivec2 origin) {
    const tile_grid grid = tile_grid::read(require_map_asset(name).m_bytes);
    scene_mark& mark = *m_scene.m_scene_mark;
    for (int i = 0; i < std::ssize(grid.m_cells); ++i) {
        const tile_grid::cell& record = grid.m_cells[i];
        // Cells are stored row by row: with a width of 4, index 6 is column 2 of row 1, which
        // lands on (12, 21) for origin (10, 20).
        const ivec2 at = origin + ivec2(i % grid.m_width, i / grid.m_width);
        tile_sub* cell = m_scene.get_tile_id(at.x, at.y);
        // A block that hangs over the edge loses those cells and keeps the rest. The log gives the
        // block's origin, not the cell.
        if (!cell) {
            log_error("out_{}_{}", origin.x, origin.y);
            continue;
        }
        // A new mark first takes its obstacles from the file. On later builds the mark's own
        // record wins, so the set has to come before the get below.
        if (mark.m_new) mark.set_tile(at.x, at.y, record.m_obstacle);
        cell->m_t_tile = config().get_t_tile(record.m_tile_id);
        cell->m_obstacle = mark.get_tile(at.x, at.y);
        // A grid without looks gets no decoration and leaves the cell's m_tile_random as it was.
        cell->m_decorate_id = grid.m_has_looks ? record.m_decorate_id : tile_sub::k_no_decoration;
        if (grid.m_has_looks) cell->m_tile_random = record.m_tile_random;
    }
}

bool map_builder::is_opened_chest(const std::string& name) const {
    if (!m_scene.m_map_datail) return false;
    // A map with no entry in the profile yields null, which means that no chest there was opened.
    const auto* opened = profile().m_map_box_mark.find(m_scene.m_map_datail->m_map->m_map_id);
    return opened && std::ranges::find(*opened, name) != opened->end();
}

void map_builder::place_object(pugi::xml_node element, const std::string& key, ivec2 origin, node& holder) {
    // Made under a hidden parent, so that nothing of it comes to life before it has its settings and its place.
    node& cradle = create_hidden("cradle", m_scene.m_obj_root);
    node& placed = instantiate(text_of(element, "res"), cradle);
    cradle.destroy();
    // Named before the actor setup, which registers the object and asks the mark about it by this
    // name.
    placed.set_name(key);

    const bool is_actor = static_cast<bool>(placed.get<unit>());
    const ref<unit_interact> interact = placed.get<unit_interact>();
    // Returning here leaves the object under the cradle, so it never joins the scene.
    if (is_actor && !set_up_actor_object(placed, element)) return;
    if (!is_actor && interact && element.child("interact")) interact->Init(element.child("interact"));
    // Interactive objects that are not actors are switched on at once; actors and plain objects
    // stay off.
    placed.set_active(!is_actor && interact);
    put_on_cell(placed, element, origin);
    placed.set_parent(is_actor || interact ? *m_scene.m_obj_root : holder);
}

/// False when the object has nothing left to give, and is not to be placed.
bool map_builder::set_up_actor_object(node& placed, pugi::xml_node element) {
    const std::vector<unit_interact*> interacts = placed.get_all_below<unit_interact>();
    pugi::xml_node settings = element.child("interact");
    // Elements and components are paired by order, and a surplus on either side is ignored: with
    // three components and two elements, the third gets no Init.
    for (size_t i = 0; i < interacts.size() && settings; ++i, settings = settings.next_sibling("interact")) {
        interacts[i]->Init(settings);
        // One saved component is enough to drop the whole object. Nothing has been registered yet,
        // so there is nothing to undo.
        if (m_scene.is_saved_obj(*interacts[i])) return false;
    }
    if (interacts.empty()) return true;
    unit_interact& first = *interacts.front();
    // One entry per object, for its first component; this is where link_spawner finds it when a
    // spawner guards the object.
    m_scene.m_unit_interacts[placed.name()] = first;
    // An object with a remembered status is still placed, but its unit begins with the action
    // "already".
    if (first.m_unit && m_scene.m_scene_mark->has_status_interact(placed.name()))
        first.m_unit->m_start_action = "already";
    return true;
}

void map_builder::load_unit(const std::string& scene_name, const std::string& file_name, ivec2 origin) {
    const auto file = read_map_file(file_name);
    const auto lists = file->root("scene").children("units");
    // With map "a", scene "b", file "c" and group 2 the prefixes are "a_b_" for objects and
    // "a_b_c_2_" for units. The group keeps units apart when the same files are pasted twice.
    unit_block block{origin, fmt::format("{}_{}_", m_mapname, scene_name)};
    block.m_key_prefix = fmt::format("{}{}_{}_", block.m_scene_prefix, file_name, m_group);

    // All spawners of all lists are made first, since triggers and guards refer to them by name
    // and may stand in an earlier list.
    for (const pugi::xml_node list : lists) {
        for (const pugi::xml_node element : list.children("unit")) place_spawner(element, block);
    }
    for (const pugi::xml_node list : lists) {
        for (const pugi::xml_node element : list.children("trigger")) place_trigger(element, block);
        for (const pugi::xml_node element : list.children("guards")) {
            const auto guarded_one = block.m_spawners.find(text_of(element, "name"));
            // A guarded spawner that is unknown, or was left out as killed, takes its whole guards
            // element with it.
            if (guarded_one == block.m_spawners.end()) continue;
            std::ranges::copy(named_spawners(element, "guard", block),
                              std::back_inserter(guarded_one->second->m_guards));
        }
    }
}

void map_builder::place_spawner(pugi::xml_node element, unit_block& block) {
    const std::string name = text_of(element, "name");
    // A killed unit gets no spawner and no entry in the block, so triggers, guards and death lists
    // leave it out as well.
    if (m_scene.m_scene_mark->has_kill_unit(block.m_key_prefix + name)) return;

    // Hidden from the start, so that the settings below are in place before the spawner is
    // switched on.
    node& placed = create_hidden(block.m_key_prefix + name, m_scene.m_obj_root);
    unit_create& spawner = placed.add<unit_create>();
    spawner.m_id = required_attribute<int>(element, "id");
    spawner.m_camp = required_attribute<int>(element, "camp");
    spawner.m_auto_create = required_attribute<bool>(element, "create");
    spawner.m_auto_activate = required_attribute<float>(element, "activate");
    spawner.m_random_angle = required_attribute<bool>(element, "random_angle");
    spawner.m_create_aciton = text_of(element, "create_aciton");
    spawner.m_activate_aciton = text_of(element, "activate_aciton");
    spawner.m_ai_type = static_cast<ai_type>(optional_attribute<int>(element, "ai_type"));
    spawner.m_group = m_group;
    block.m_spawners[name] = spawner;
    link_spawner(element, spawner, block);

    // The hero's spawner enters the cell one step in from the block's corner, not the one it
    // stands on: origin (3, 5) gives (4, 6).
    if (spawner.m_id == Constants::PlayerUnitId) m_scene.m_updata_tiles.push_back(block.m_origin + 1);
    put_on_cell(placed, element, block.m_origin);
    // A world with no grid has no fog to wake the spawner later, so it is switched on right away.
    placed.set_active(m_scene.m_width == 0 || m_scene.m_height == 0);
}

/// Enters a spawner with the objects that it guards and the time events that wait for its death.
void map_builder::link_spawner(pugi::xml_node element, unit_create& spawner, const unit_block& block) {
    for (const std::string& name : split_list(element.attribute("guard").value())) {
        // Guarded objects must belong to the scene of the same block element; a name that is not
        // registered is skipped.
        const auto found = m_scene.m_unit_interacts.find(block.m_scene_prefix + name);
        if (found != m_scene.m_unit_interacts.end()) found->second->m_guards.emplace_back(spawner);
    }
    const auto enter = [&](const char* attribute, scene_manager::death_lists& lists) {
        for (const std::string& event_name : split_list(element.attribute(attribute).value())) {
            // Spawners that name the same event share one entry, across blocks too, and entries
            // keep the order of first mention. The iterator is taken anew from insert, since
            // growing the list may invalidate the old one.
            auto list = std::ranges::find(lists, event_name, [](const auto& each) { return each.first; });
            if (list == lists.end()) list = lists.insert(lists.end(), {event_name, {}});
            list->second.push_back(spawner.owner().name());
        }
    };
    enter("event_on", m_scene.m_unit_die_event_on);
    enter("event_off", m_scene.m_unit_die_event_off);
}

void map_builder::place_trigger(pugi::xml_node element, const unit_block& block) {
    node& placed = create_hidden(text_of(element, "name"), m_scene.m_obj_root);
    placed.add<unit_trigger>().m_unit_creates = named_spawners(element, "activate", block);
    const std::string type = text_of(element, "type");
    // Any other type gets no collider here.
    if (type == "box") placed.add<box_collider>().m_trigger = true;
    if (type == "sphere") placed.add<sphere_collider>().m_trigger = true;
    put_on_cell(placed, element, block.m_origin);
}

std::vector<ref<unit_create>> map_builder::named_spawners(pugi::xml_node parent, const char* tag,
                                                          const unit_block& block) {
    std::vector<ref<unit_create>> spawners;
    for (const pugi::xml_node element : parent.children(tag)) {
        // Names without a spawner are dropped, so the result may be shorter than the list of
        // elements, or empty.
        const auto found = block.m_spawners.find(text_of(element, "name"));
        if (found != block.m_spawners.end()) spawners.push_back(found->second);
    }
    return spawners;
}

void map_builder::put_on_cell(node& placed, pugi::xml_node element, ivec2 origin) {
    placed.set_local_pose(block_position(element, origin), from_euler(sys::Parse(text_of(element, "rot"))),
                          sys::Parse(text_of(element, "scale")));
    // The lookup uses a point one unit back on x and z, while the node itself stays put: (5, 0, 7)
    // is looked up at (4, 0, 6).
    const vec3 shifted = placed.local_position() - vec3(1, 0, 1);
    // Off the grid the node keeps its pose but belongs to no cell. That is logged when there are
    // tiles, and expected when there are none.
    if (tile_sub* cell = game().get_tile_sub(shifted)) {
        cell->m_objs.emplace_back(placed);
    } else if (!m_scene.m_tile_ids.empty()) {
        log_error("out_({}, {}, {})", shifted.x, shifted.y, shifted.z);
    }
}

}  // namespace dw
