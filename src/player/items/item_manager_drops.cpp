/*
 * Puts loot on the ground as nodes and keeps track of them. The create_drop overloads and
 * create_drop_equip settle on an item and a position, and place_drop then builds the node and
 * records it in m_drops. get_drop_pos and is_free read that list through has_drop, so one drop
 * must be recorded before the place of the next is sought.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/physics/physics.h"
#include "platform/scene/node_template.h"
#include "player/items/item.h"
#include "player/items/item_drop.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"
#include "units/layers.h"
#include "world/map/tile_sub.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

// Compared with a strict less-than, so a drop exactly this far away does not block a place.
constexpr float k_drop_spacing = 1;
constexpr int k_search_rings = 10;
constexpr float k_probe_half_width = 0.25F;
constexpr float k_probe_half_height = 10;

item_ptr loot_of(const s_t_item& row, float strength) {
    // Coins ignore the strength: their count is the first value of their row.
    if (row.m_type == e_item_survival_coin) return create_item(row.m_id, row.get_value_int(0));
    return item_manager::drop_res(row.m_id, strength);
}

}  // namespace

void item_manager::create_drop(const unit& cunit) {
    if (!cunit.m_data || !cunit.m_data->m_t_unit) return;
    for (const int table : cunit.m_data->m_t_unit->m_drops) {
        create_drop(cunit.position(), table, static_cast<float>(cunit.m_data->m_level));
    }
}

void item_manager::create_drop(vec3 pos, int id, float value) {
    if (const s_t_item* row = drop_item(id)) place_drop(get_drop_pos(pos), loot_of(*row, value));
}

void item_manager::create_drop(vec3 pos, const item_ptr& citem, bool check_pos) {
    place_drop(check_pos ? get_drop_pos(pos) : pos, citem);
    game().play_sound(citem, e_item_status::e_item_remove);
}

void item_manager::create_drop_equip(vec3 pos, BoxType type) {
    const item_ptr drawn = draw(type);
    if (!drawn) return;
    if (drawn->m_equip) {
        // The order matters: the first call sets the level, the second adds an offset to it.
        // Swapped, the offset would be overwritten.
        set_level_enhance(*drawn->m_equip);
        set_level_float(*drawn->m_equip, type);
    }
    place_drop(get_drop_pos(pos), drawn);
}

// The item must not be null, as its row is read for the model. The template must carry an
// item_drop to hold it.
void item_manager::place_drop(vec3 pos, const item_ptr& citem) {
    const std::string& model = citem->m_t_item->m_drop_model;
    node& drop = instantiate(is_blank(model) ? "drop/drop" : model, pos, k_no_rotation, world().m_obj_root);
    drop.get<item_drop>()->m_item = citem;
    m_drops.emplace_back(drop);
}

vec3 item_manager::get_drop_pos(vec3 pos) const {
    const float height = profile().m_unit ? profile().m_unit->position().y : 0;
    std::vector<vec3> places;
    // Ring 0 is the point itself and ring 1 the eight points around it. The search stops after the
    // first ring with a free place, and one of that ring's places is picked at random.
    for (int ring = 0; ring < k_search_rings && places.empty(); ++ring) {
        for (int dz = -ring; dz <= ring; ++dz) {
            for (int dx = -ring; dx <= ring; ++dx) {
                // Skips the inside of the square, which earlier rings covered: of the 25 points at
                // ring 2, 9 are skipped and 16 tested.
                const bool was_tried = std::max(std::abs(dx), std::abs(dz)) < ring;
                if (const vec3 point = pos + vec3(dx, 0, dz); !was_tried && is_free(point)) places.push_back(point);
            }
        }
    }
    const vec3 place = places.empty() ? vec3(0) : random_pick(places);
    return {place.x, height, place.z};
}

bool item_manager::is_free(vec3 point) const {
    if (has_drop(point, k_drop_spacing)) return false;
    // A point without a tile passes this test.
    if (const tile_sub* cell = game().get_tile_sub(point); cell && cell->m_obstacle) return false;
    const vec3 half_size(k_probe_half_width, k_probe_half_height, k_probe_half_width);
    // The centre is raised by half the height, so the box starts at the point and reaches 20 up.
    const shape column = shape::box(point + k_up * k_probe_half_height, half_size);
    return !use<physics>().overlaps_any(column, layer_bit(k_layer_wall) | layer_bit(k_layer_low_obstacle));
}

ref<node> item_manager::has_drop(vec3 pos, float dis) const {
    for (const ref<node>& drop : m_drops) {
        if (drop && glm::distance(drop->position(), pos) < dis) return drop;
    }
    return nullptr;
}

void item_manager::remove_drop(node& drop) {
    // Erased first, while the node's address still identifies its entry.
    std::erase(m_drops, &drop);
    drop.destroy();
}

}  // namespace dw
