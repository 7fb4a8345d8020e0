// The grid: looking cells up, refreshing and digging them, and the mini-map and paths that follow them.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/base/ordered_map.h"
#include "platform/formats/files.h"
#include "platform/nav/nav_graph.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node_template.h"
#include "player/items/item_manager.h"
#include "units/layers.h"
#include "world/map/scene_edge.h"
#include "world/map/scene_mark.h"
#include "world/map/tile_grid.h"
#include "world/objects/markers.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr color k_map_unexplored{0, 0, 0, 0.5F};
constexpr color k_map_floor{1, 1, 1, 0};
constexpr color k_map_rock{0.5F, 0.5F, 0.5F, 1};
constexpr float k_dig_effect_seconds = 10;
/// The mini-map is drawn at two pixels to a cell along each side.
constexpr int k_map_pixels_per_cell = 2;

// Rounded up, so that a partial chunk at the far edge counts: cells that fill 2.5 chunks need 3.
int chunks_along(int cells, int cut_size) { return to_int(std::ceil(scene_manager::m_tile_size * cells / cut_size)); }

}  // namespace

tile_sub* scene_manager::get_tile_id(int x, int y) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return nullptr;
    const size_t index = x + static_cast<size_t>(y) * m_width;
    // Width and height outlive the cells when destory_all_tile empties the grid, so the index is
    // tested against the list itself as well.
    return index < m_tile_ids.size() ? &m_tile_ids[index] : nullptr;
}

// Both steps cut toward zero, so x = -1.5 still finds column 1 and only x = -2 or below finds column 0.
ivec2 scene_manager::cell_at(vec3 position) {
    constexpr int cell_side = static_cast<int>(m_tile_size);
    return {to_int(position.x) / cell_side + 1, to_int(position.z) / cell_side + 1};
}

const node_template& scene_manager::get_tile_res(const std::string& name) {
    // The cache holds its share until destory_all_tile empties it, so the returned reference
    // should not be kept past that.
    std::shared_ptr<node_template>& cached = m_tile_res[name];
    if (!cached) cached = node_template::require(name);
    return *cached;
}

void scene_manager::fill_grid(int width, int height, int tile_id) {
    m_width = width;
    m_height = height;
    // Replacing the cells does not destroy their models, so a grid that was shown has to go
    // through destory_all_tile first.
    m_tile_ids.assign(static_cast<size_t>(width) * height, {});
    const s_t_tile* kind = config().get_t_tile(tile_id);
    for (int i = 0; i < std::ssize(m_tile_ids); ++i) {
        tile_sub& cell = m_tile_ids[i];
        // In a grid 5 wide, cell 7 is column 2 of row 1.
        cell.m_tile_x = i % width;
        cell.m_tile_y = i / width;
        cell.m_t_tile = kind;
        // A cell finds its neighbours through this pointer, so it must be set before the first
        // refresh.
        cell.m_scene = this;
    }
}

/// Lays the fog over a fresh grid: rock tops everywhere, and a dark mini-map.
void scene_manager::cover_grid() {
    if (!m_tile_ids.empty()) {
        m_mini_map = std::make_shared<texture>(k_map_pixels_per_cell * m_width, k_map_pixels_per_cell * m_height,
                                               texture_filter::point);
        std::ranges::fill(m_mini_map->pixels(), to_rgba8(k_map_unexplored));
    }
    // Refreshes noted for an earlier grid must not be drawn on this one.
    m_refreshed_tiles.clear();
    for (tile_sub& cell : m_tile_ids) cell.update_plane3();
    // Only empty slots are made here, and their number follows the grid's size, so the grid has to
    // be filled before.
    m_cuts.assign(static_cast<size_t>(chunks_along(m_width, m_cut_size)) * chunks_along(m_height, m_cut_size), nullptr);
}

mesh_copies& scene_manager::rock_tops(const std::string& res) {
    ref<mesh_copies>& tops = m_rock_tops[res];
    if (!tops) {
        // The look is copied from the prototype, so no model has to be placed for it. Cells with
        // the same resource share one node and only add their places to it.
        const ref<mesh_renderer> look = get_tile_res(res).prototype().get_below<mesh_renderer>();
        tops = node::create("rock_tops", m_tile_root).add<mesh_copies>();
        tops->copy_look(*look);
    }
    return *tops;
}

// Rock under the fog has no collider yet, so the graph asks the cells themselves.
void scene_manager::create_navigation() {
    if (m_tile_ids.empty()) return;
    nav_settings settings;
    // Column x spans x - 1 to x tile sizes, so column 0 lies below zero and the others end at
    // width - 1.
    settings.m_size = vec2(m_width - 1, m_height - 1) * m_tile_size;
    settings.m_obstacle_layers = k_blocks_way;
    settings.m_is_open = [self = ref(this)](vec3 point) {
        const tile_sub* cell = self ? self->get_tile_id(cell_at(point).x, cell_at(point).y) : nullptr;
        return cell && !cell->m_obstacle;
    };
    use<nav_graph>().scan(settings);
}

void scene_manager::updata_tile(int x, int y) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    if (tile_sub* cell = get_tile_id(x, y)) {
        cell->update_sub(true);
        // The ore search stops at an open cell it has already passed, so the flag is cleared to
        // let a new search start from here.
        cell->m_ore_search = false;
        cell->ore();
    } else {
        // Reached when the position fits the width and height but the cells themselves are gone.
        log_info("updata_tile{}_{}", x, y);
    }
    updata_min_map();
}

void scene_manager::updata_all_tile() {
    // Each cell gets its own refresh in this loop, so none has to flood outward.
    for (tile_sub& cell : m_tile_ids) cell.update_sub(false);
    updata_min_map();
    m_scene_edge->updata_tile();
}

void scene_manager::updata_min_map() {
    // The list is taken before the test, so that it does not keep growing while there is no
    // mini-map.
    const std::vector<ivec2> refreshed = std::exchange(m_refreshed_tiles, {});
    if (!m_mini_map) return;
    for (const ivec2 at : refreshed) {
        if (const tile_sub* cell = get_tile_id(at.x, at.y)) draw_mini_map_cell(*cell);
    }
    m_mini_map->apply();
}

/// A cell's four pixels show the four cells that meet at its corner.
void scene_manager::draw_mini_map_cell(const tile_sub& cell) {
    // Cell (3, 5) fills pixels (6, 10) to (7, 11), and pixel (7, 11) shows cell (4, 6). A
    // neighbour off the grid is drawn as rock.
    for (const ivec2 offset : {ivec2{0, 0}, {0, 1}, {1, 0}, {1, 1}}) {
        const tile_sub* shown = get_tile_id(cell.m_tile_x + offset.x, cell.m_tile_y + offset.y);
        m_mini_map->set_pixel(k_map_pixels_per_cell * cell.m_tile_x + offset.x,
                              k_map_pixels_per_cell * cell.m_tile_y + offset.y,
                              shown && !shown->m_obstacle ? k_map_floor : k_map_rock);
    }
}

tile_sub* scene_manager::dig(vec3 pos) {
    tile_sub* cell = game().get_tile_sub(pos);
    // Without rock that can be dug the cell is returned untouched, so an open cell gives no second
    // effect or drop.
    if (!cell || !cell->m_obstacle || cell->is_bedrock()) return cell;
    dig(cell->m_tile_x, cell->m_tile_y);
    if (m_dig_effect) {
        node& effect = m_dig_effect->instantiate(pos, k_no_rotation);
        effect.set_active(true);
        effect.destroy(k_dig_effect_seconds);
    }
    // The dig above ran the ore search on this cell, so its ore has been rolled by now even if no
    // search had reached it before.
    if (cell->m_ore_item) game().m_item_manager->create_drop(pos, cell->m_ore_item, false);
    bus().add_message({.m_type = "hide_tip_effect", .m_ints = {unit_tipeffect::k_dig_hint}});
    return cell;
}

tile_sub* scene_manager::dig(int tile_x, int tile_y) {
    tile_sub* cell = get_tile_id(tile_x, tile_y);
    if (!cell || cell->is_bedrock()) return cell;
    cell->m_obstacle = false;
    updata_tile(tile_x, tile_y);
    // Runs after the flag is cleared and the refresh has dropped the rock's collider, so that the
    // rescan finds the cell open.
    use<nav_graph>().rescan(cell->centre(), vec3(m_tile_size));
    need(m_scene_mark, "the map's state").dig(tile_x, tile_y);
    return cell;
}

std::vector<ivec2> scene_manager::get_blank(int width, int height, int offset) {
    // A step of 0 would keep the loops below from ever ending.
    if (offset <= 0) fail("blocks cannot be {} cells apart", offset);
    std::vector<ivec2> corners;
    for (int y = 0; y < m_height; y += offset) {
        for (int x = 0; x < m_width; x += offset) {
            // The tested block is larger by the offset on its two far sides: a 3 by 3 block with
            // offset 2 needs 5 by 5 cells of rock. The corners found may belong to blocks that
            // overlap.
            if (is_blank(x, y, width + offset, height + offset)) corners.emplace_back(x, y);
        }
    }
    return corners;
}

bool scene_manager::is_blank(int tile_x, int tile_y, int width, int height) {
    for (int y = tile_y; y < tile_y + height; ++y) {
        for (int x = tile_x; x < tile_x + width; ++x) {
            const tile_sub* cell = get_tile_id(x, y);
            // A cell off the grid fails the test too, so no block reaches past the far edges.
            if (!cell || !cell->m_obstacle) return false;
        }
    }
    return true;
}

// Most chunks never hold anything, so each is made when it is first asked for.
ref<node> scene_manager::get_cut(int x, int y) {
    const int columns = chunks_along(m_width, m_cut_size);
    // Here x and y are world units, not cells. With chunks of 20 units and 5 columns, (45, 25)
    // falls in chunk (2, 1), which is index 7. Division cuts toward zero, so positions just below
    // zero still land in chunk 0.
    const ivec2 at{x / m_cut_size, y / m_cut_size};
    const long index = at.x + static_cast<long>(at.y) * columns;
    // The column needs its own test, because one too far to the right would otherwise give a valid
    // index in the next row.
    if (at.x < 0 || at.y < 0 || at.x >= columns || index >= std::ssize(m_cuts)) return nullptr;
    if (!m_cuts[index]) m_cuts[index] = node::create("cut", m_tile_root).add<mesh_combiner>().owner();
    return m_cuts[index];
}

void scene_manager::add_cut(node& obj, vec3 pos, vec3 angle, vec3 scale) {
    const ref<node> chunk = get_cut(to_int(pos.x), to_int(pos.z));
    if (!chunk) return;
    obj.set_parent(chunk);
    // The pose is relative to the chunk, so the parent has to be set first.
    obj.set_local_pose(pos, from_euler(angle), scale);
    add_update_cut(chunk->get<mesh_combiner>());
}

void scene_manager::updata_cut(int x, int y) {
    if (const ref<node> chunk = get_cut(x, y)) add_update_cut(chunk->get<mesh_combiner>());
}

void scene_manager::add_update_cut(ref<mesh_combiner> combiner) {
    // Many objects may join a chunk in a row, yet it waits in the list only once.
    if (combiner) add_once(m_update_cuts, combiner);
}

void scene_manager::create_tile(int width, int height, int tile_id) {
    // Must come first: the old models and rock tops can be reached only through what the new grid
    // overwrites.
    destory_all_tile();
    fill_grid(width, height, tile_id);
}

void scene_manager::set_tile_id(int x, int y, int tile_id, bool obstacle) {
    // Only the cell's data changes here; its model follows at the next refresh.
    if (tile_sub* cell = get_tile_id(x, y)) cell->repaint(config().get_t_tile(tile_id), obstacle);
}

void scene_manager::destory_all_tile() {
    for (const tile_sub& cell : m_tile_ids) {
        for (const ref<node>& model : {cell.m_obj, cell.m_ore_obj}) {
            if (model) model->destroy();
        }
    }
    // The map is emptied before its nodes are destroyed, so rock_tops makes new ones for the next
    // grid.
    for (const auto& [res, tops] : std::exchange(m_rock_tops, {})) tops->owner().destroy();
    m_tile_ids.clear();
    m_tile_res.clear();
}

void scene_manager::load(const std::string& file_name) {
    game().clear_memory();
    destory_all_tile();
    const tile_grid grid = tile_grid::read(need(read_file(file_name), file_name));
    // Kind 0 is only a filler, since the loop below gives each cell the kind from its record.
    fill_grid(grid.m_width, grid.m_height, 0);
    for (size_t i = 0; i < m_tile_ids.size(); ++i) {
        // The reader returns exactly width times height records, or none with both sizes 0, so the
        // index fits both lists.
        const tile_grid::cell& record = grid.m_cells[i];
        tile_sub& cell = m_tile_ids[i];
        cell.m_t_tile = config().get_t_tile(record.m_tile_id);
        cell.m_obstacle = record.m_obstacle;
        cell.m_tile_random = record.m_tile_random;
        cell.m_decorate_id = record.m_decorate_id;
    }
}

}  // namespace dw
