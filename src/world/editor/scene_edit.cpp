/*
 * Lets the mouse and a toolbar edit the grid held by the scene manager. start() loads the tables,
 * then opens the saved grid or fills a new one. From then on update() turns the pointer into a
 * cell and paints it with the brush, while click() runs the toolbar's commands. The two share
 * m_brush_tile and m_brush_obstacle. The tables must be loaded first, because the tiles' rows and
 * the status texts come from them.
 */
#include "world/editor/scene_edit.h"

#include "core/data/game_data.h"
#include "core/run_options.h"
#include "core/sys.h"
#include "platform/assets/assets.h"
#include "platform/formats/files.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_system.h"
#include "world/map/tile_grid.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr int k_new_side = 24;
constexpr int k_rows_per_kind = 16;
constexpr float k_zoom_per_notch = 1;
constexpr float k_closest_view = 2;
constexpr float k_view_margin = 1.25F;

int decoration_of(const tile_sub& cell) {
    const ref<tile> model = cell.m_obj ? cell.m_obj->get<tile>() : nullptr;
    return model ? model->get_decorate_id() : tile_sub::k_random;
}

/// A kind's own row is the first of sixteen in a run.
bool is_kind(const s_t_tile& row) {
    // The row before must be missing and the sixteenth present: 1000100 passes if there is no
    // 1000099 and there is a 1000115.
    return !config().get_t_tile(row.m_id - 1) && config().get_t_tile(row.m_id + k_rows_per_kind - 1);
}

}  // namespace

DW_COMPONENT(scene_edit);

void scene_edit::fields(field_list& f) {
    f("brush_tile", m_brush_tile);
    f("cam", m_cam);
    f("marker", m_tag);
    f("tools", m_tools);
    f("status", m_status);
}

void scene_edit::methods(method_list& m) { m("click", this, &scene_edit::click); }

void scene_edit::start() {
    m_scene = world();
    m_scene->owner().set_active(true);
    m_file_name = m_map_id = use<run_options>().m_edit_map;
    if (!config().load_txt()) return;
    if (std::filesystem::exists(file_of(m_file_name))) {
        load_tile(m_file_name);
    } else {
        new_tile(k_new_side, k_new_side, m_brush_tile);
    }
    m_tools->set_active(true);  // Only now, as its texts come from the tables.
    show_whole_grid();
    show_brush();
}

void scene_edit::show_whole_grid() {
    // Cells are two units wide, so a width in cells is also half the width in units. A 24 by 24
    // grid gives a view size of 24 * 1.25 = 30.
    const vec3 half_size(m_scene->m_width, 0, m_scene->m_height);
    m_cam->m_orthographic_size = std::max(half_size.x, half_size.z) * k_view_margin;
    // A little south of the middle, since the toolbar covers the foot of the screen.
    m_cam->owner().parent()->set_position(half_size - vec3(1, 0, half_size.z * (k_view_margin - 1) / 2));
}

std::filesystem::path scene_edit::file_of(const std::string& name) {
    if (!is_contained_path(name)) fail("\"{}\" is no name for a tile grid", name);
    return use<run_options>().m_data_dir / "map" / (name + ".bytes");
}

void scene_edit::new_tile(int width, int height, int tile_id) {
    m_brush_tile = tile_id;
    m_scene->create_tile(width, height, tile_id);
    m_scene->updata_all_tile();
}

void scene_edit::load_tile(const std::string& name) {
    m_scene->load(file_of(name).string());
    m_scene->updata_all_tile();
}

void scene_edit::save_tile(const std::string& name) const {
    if (m_scene->m_tile_ids.empty()) return;
    tile_grid grid{m_scene->m_width, m_scene->m_height};
    for (const tile_sub& cell : m_scene->m_tile_ids) {
        const int kind = cell.m_t_tile ? cell.m_t_tile->m_id : 0;
        grid.m_cells.push_back({kind, cell.m_obstacle, cell.m_tile_random, decoration_of(cell)});
    }
    write_file(file_of(name), grid.write());
    log_info("saved {}", file_of(name).string());
}

void scene_edit::load() { m_scene->create_map(m_map_id); }

void scene_edit::click(const std::string& tool) {
    // Both of these clear the grid before they look for their file.
    if (tool == "load" && !std::filesystem::exists(file_of(m_file_name))) return show_status("editor_not_saved");
    if (tool == "map" && !use<assets>().exists("map/" + m_map_id)) return show_status("editor_no_map");

    if (tool == "load") load_tile(m_file_name);
    if (tool == "save") save_tile(m_file_name);
    if (tool == "clear") new_tile(k_new_side, k_new_side, m_brush_tile);
    if (tool == "map") load();
    if (tool == "rock") m_brush_obstacle = !m_brush_obstacle;
    if (tool == "kind") next_kind();
    // Saving keeps its own message; the other tools end with the brush line, which next_kind() and
    // the rock switch may just have changed.
    tool == "save" ? show_status("editor_saved") : show_brush();
}

void scene_edit::next_kind() {
    std::set<int> kinds;
    for (const s_t_tile& row : config().m_tile) {
        if (is_kind(row)) kinds.insert(row.m_id);
    }
    // The set is sorted, so this is the next greater id, and past the last it wraps round: with
    // kinds 100 and 200, 100 leads to 200 and 200 back to 100. The brush need not be a kind
    // itself.
    const auto next = kinds.upper_bound(m_brush_tile);
    if (!kinds.empty()) m_brush_tile = next == kinds.end() ? *kinds.begin() : *next;
}

void scene_edit::show_brush() { show_status(m_brush_obstacle ? "editor_brush_rock" : "editor_brush_open"); }

void scene_edit::show_status(const char* key) {
    m_status->set_text(config().get_t_language(key, m_file_name, need(config().get_t_tile(m_brush_tile)).m_name));
}

void scene_edit::update() {
    const input& controls = use<input>();
    // A click on a toolbar button must not also paint the cell behind it.
    if (!game().m_is_edit || use<widget_system>().is_pointer_over_interface()) return;
    const screen_ray ray = m_cam->screen_to_ray(controls.pointer_position());
    // A level or rising ray does not come down to the ground, and a level one would divide by zero
    // below.
    if (ray.m_direction.y >= 0) return;
    // Where the ray meets y = 0: from a height of 10 with a direction of -0.5 it goes 20 lengths
    // along.
    const vec3 hit = ray.m_origin - ray.m_direction * (ray.m_origin.y / ray.m_direction.y);
    // Cells are two units wide and numbered from 1: x = 0 gives cell 1, and x = 4 gives cell 3.
    const ivec2 cell{to_int((hit.x + 2) * 0.5F), to_int((hit.z + 2) * 0.5F)};

    if (controls.pressed(e_key::mouse_right)) m_cam->owner().parent()->set_position(hit);
    if (controls.pressed(e_key::mouse_left)) paint(cell);
    m_cam->m_orthographic_size =
        std::max(m_cam->m_orthographic_size - controls.wheel() * k_zoom_per_notch, k_closest_view);
    m_tag->set_active(m_scene->get_tile_id(cell.x, cell.y) != nullptr);
    const vec3 centre = vec3(cell.x - 0.5F, 0, cell.y - 0.5F) * scene_manager::m_tile_size;
    m_tag->set_position({centre.x, hit.y, centre.z});
}

void scene_edit::paint(ivec2 cell) {
    show_brush();
    m_scene->set_tile_id(cell.x, cell.y, m_brush_tile, m_brush_obstacle);
    // Redoes the painted cell and its eight neighbours, so painting (5, 5) updates (4, 4) to (6,
    // 6).
    for (int x = cell.x - 1; x <= cell.x + 1; ++x) {
        for (int y = cell.y - 1; y <= cell.y + 1; ++y) m_scene->updata_tile(x, y);
    }
}

}  // namespace dw
