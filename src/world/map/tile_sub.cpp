#include "world/map/tile_sub.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node_template.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "units/hero/trigger.h"
#include "units/layers.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_cell = scene_manager::m_tile_size;

/// Taller than the rock looks, so that no shot flies over a wall.
constexpr float k_solid_height = 4;

/// Rock this near to the map's edge holds no ore.
constexpr int k_barren_ring = 2;
constexpr int k_ore_rows_per_kind = 1000;
constexpr int k_bare_up_to_percent = 50;

constexpr std::array<ivec2, 9> k_flood_order{
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}}};
constexpr std::array<ivec2, 8> k_ore_order{{{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}}};

/// Walks depth first from `start`, as a recursion would but without its limit. `visit(cell, offset)` does the work on
/// each neighbour and answers whether the walk goes on from there.
template <class Visit>
void spread(tile_sub& start, std::span<const ivec2> order, Visit visit) {
    std::vector<std::pair<tile_sub*, size_t>> stack{{&start, 0}};
    while (!stack.empty()) {
        auto& [from, next] = stack.back();
        if (next == order.size()) {
            stack.pop_back();
            continue;
        }
        const ivec2 offset = order[next++];
        tile_sub* cell = start.m_scene->get_tile_id(from->m_tile_x + offset.x, from->m_tile_y + offset.y);
        if (cell && visit(*cell, offset)) stack.emplace_back(cell, 0);
    }
}

void discard(ref<node>& model) {
    if (model) model->destroy();
    model = nullptr;
}

bool is_open(const tile_sub* cell) { return cell && !cell->m_obstacle; }

}  // namespace

DW_COMPONENT(tile);

vec3 tile_sub::centre() const { return vec3(m_tile_x - 0.5F, 0, m_tile_y - 0.5F) * k_cell; }

bool tile_sub::is_bedrock() const { return m_obstacle && m_t_tile && m_t_tile->m_dig == 0; }

int tile_sub::index() const { return m_tile_x + m_tile_y * m_scene->m_width; }

tile_sub* tile_sub::neighbour(int dx, int dy) const { return m_scene->get_tile_id(m_tile_x + dx, m_tile_y + dy); }

void tile_sub::update_sub(bool search) {
    if (refresh() && search) update_sub_ex();
}

// The four cells whose corner models touch a cell are always refreshed; beyond them only open cells are.
void tile_sub::update_sub_ex() {
    spread(*this, k_flood_order, [](tile_sub& cell, ivec2 offset) {
        return ((offset.x <= 0 && offset.y <= 0) || !cell.m_obstacle) && cell.refresh();
    });
}

/// Answers whether the flood passes on from here.
bool tile_sub::refresh() {
    m_update = true;
    m_scene->m_refreshed_tiles.emplace_back(m_tile_x, m_tile_y);
    show_obj();
    if (!m_t_tile) return false;

    m_ex_id = corner_code();
    if (m_t_tile->m_id + m_ex_id == m_id) return false;
    m_id = m_t_tile->m_id + m_ex_id;
    discard(m_obj);
    update_plane3();
    for (const ivec2 offset : {ivec2{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        if (tile_sub* cell = neighbour(offset.x, offset.y)) cell->update_solid();
    }
    if (m_ex_id == k_all_rock) return false;

    if (const s_t_tile* row = config().get_t_tile(m_id)) {
        m_obj = place_model(*row, vec3(m_tile_x, 0, m_tile_y) * k_cell);
    } else {
        log_error("t_tile has no corner row {}", m_id);
    }
    if (const ref<tile> model = m_obj ? m_obj->get<tile>() : nullptr) {
        if (m_decorate_id == k_random && random_int(0, 100) > k_bare_up_to_percent) model->random_decorate();
        if (m_decorate_id > 0) model->show_decorate(m_decorate_id);
    }
    return !m_obstacle;
}

int tile_sub::corner_code() const {
    return (is_open(neighbour(1, 1)) ? 1 : 0) + (is_open(neighbour(0, 1)) ? 2 : 0) +
           (is_open(neighbour(1, 0)) ? 4 : 0) + (m_obstacle ? 0 : 8);
}

void tile_sub::update_solid() {
    if (!m_obstacle) return remove_solid();
    if (m_solid) return;
    m_solid = std::make_shared<static_box>(centre() + k_up * (k_solid_height / 2), vec3(k_cell, k_solid_height, k_cell),
                                           is_bedrock() ? k_layer_wall : k_layer_rock);
    // Corner models are shared with the neighbours, so what cannot be dug wears a block of its own.
    if (!is_bedrock()) return;
    m_bedrock = m_scene->rock_tops("tile/bedrock");
    m_bedrock->m_places[index()] = centre();
}

void tile_sub::remove_solid() {
    m_solid.reset();
    if (const ref<mesh_copies> blocks = std::exchange(m_bedrock, nullptr)) blocks->m_places.erase(index());
}

void tile_sub::repaint(const s_t_tile* kind, bool obstacle) {
    m_t_tile = kind;
    m_obstacle = obstacle;
    // Forget what is shown, so that the next refresh rebuilds it even where the corner code comes out as 0.
    m_id = 0;
    remove_solid();
}

// The floor is part of the corner models, so only solid rock needs a plane.
void tile_sub::update_plane3() {
    if (m_tile_plane) m_tile_plane->m_places.erase(index());
    m_tile_plane = m_ex_id == k_all_rock && m_t_tile ? &m_scene->rock_tops(m_t_tile->m_res) : nullptr;
    if (m_tile_plane) m_tile_plane->m_places[index()] = vec3(m_tile_x, 0, m_tile_y) * k_cell;
}

node& tile_sub::place_model(const s_t_tile& row, vec3 position) {
    std::string name = row.m_res;
    if (row.m_rand > 0) {
        if (m_tile_random == k_random) m_tile_random = random_int(0, row.m_rand);
        // The number is shared between the corner and the vein, whose counts of variants may differ.
        name += fmt::format("_{}", std::abs(m_tile_random % row.m_rand));
    }
    node& model = m_scene->get_tile_res(name).instantiate(position, from_yaw(row.m_angle), m_scene->m_tile_root);
    model.set_active(true);
    return model;
}

void tile_sub::show_obj() const {
    for (const ref<node>& each : m_objs) {
        if (!each || each->get<ITrigger>()) continue;
        each->set_active(true);
        each->parent()->set_active(true);
    }
}

void tile_sub::ore() {
    if (ore_step()) spread(*this, k_ore_order, [](tile_sub& cell, ivec2) { return cell.ore_step(); });
}

/// Answers whether the search passes on from here.
bool tile_sub::ore_step() {
    const bool inside = m_tile_x >= k_barren_ring && m_tile_x < m_scene->m_width - k_barren_ring &&
                        m_tile_y >= k_barren_ring && m_tile_y < m_scene->m_height - k_barren_ring;
    if (!inside || !game().m_item_manager) return false;
    if (!m_ore_item && m_ore_id != k_no_ore) roll_ore();
    if (m_obstacle) {
        show_ore();
        return false;
    }
    discard(m_ore_obj);
    return !std::exchange(m_ore_search, true);
}

void tile_sub::roll_ore() {
    item_manager& items = *game().m_item_manager;
    // A vein in rock that cannot be dug would only tease.
    const s_t_item* row = is_bedrock() ? nullptr : items.drop_item(m_scene->m_ore_id);
    if (!row) {
        m_ore_id = k_no_ore;
    } else if (row->m_type == e_item_survival_coin) {
        m_ore_item = items.create_item(row->m_id, row->get_value_int(0));
    } else {
        m_ore_item = items.drop_res(row->m_id, m_scene->m_ore_value);
    }
}

int tile_sub::ore_code() const {
    const auto blocked = [&](int dx, int dy) {
        return !is_open(neighbour(dx, dy)) || !neighbour(dx, dy)->m_ore_search;
    };
    return 1 + (blocked(0, -1) ? 1 : 0) + (blocked(0, 1) ? 2 : 0) + (blocked(1, 0) ? 4 : 0) + (blocked(-1, 0) ? 8 : 0);
}

void tile_sub::show_ore() {
    const int code = ore_code();
    if (m_ore_id == k_no_ore || m_ore_id == code || !m_ore_item || m_ore_item->m_t_item->m_type != e_item_res) return;
    discard(m_ore_obj);
    m_ore_id = code;
    const s_t_tile* row = config().get_t_ore_tile(k_ore_rows_per_kind * m_ore_item->m_t_item->get_value_int(0) + code);
    if (!row) return;
    m_ore_obj = place_model(*row, centre());
    m_ore_obj->set_name(std::to_string(code));
}

void tile::random_decorate() {
    if (!m_decorates.empty()) random_pick(m_decorates)->set_active(true);
}

void tile::show_decorate(int id) {
    for (const ref<node>& each : m_decorates) {
        if (each->name() == std::to_string(id)) each->set_active(true);
    }
}

int tile::get_decorate_id() const {
    const auto shown = std::ranges::find_if(m_decorates, [](const ref<node>& each) { return each->is_active(); });
    return shown == m_decorates.end() ? tile_sub::k_no_decoration : to_int((*shown)->name());
}

}  // namespace dw
