/*
 * Lets an actor dig or build on the cell in front of it. A search finds that cell with
 * `look_ahead`, tests it and has `mark` show or hide the marker; the script event later calls
 * `release`, which tests again before it changes the map. These steps share `m_pos`, and `mark`
 * alters its height, so their order matters.
 */
#include "units/hero/tile_workers.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/scene/asset_field.h"
#include "platform/scene/node_template.h"
#include "units/actor/unit.h"
#include "units/combat/skill_base.h"
#include "units/ground.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_marker_height = 1.1F;
constexpr float k_dig_reach = 2;
constexpr float k_effect_time = 10;

}  // namespace

DW_COMPONENT(unit_dig);
DW_COMPONENT(unit_place);

void tile_worker::fields(field_list& f) { f("tag_res", m_tag_res); }

void tile_worker::begin(const std::string& script_event, callback release) {
    // The marker hangs under the effect root and not under the actor, so `on_destroy` has to
    // remove it.
    if (m_tag_res) m_tag = m_tag_res->instantiate(effect_root());
    mark(false);
    get<unit>()->set_event_action(script_event, std::move(release));
}

void tile_worker::on_destroy() {
    if (m_tag) m_tag->destroy();
}

void tile_worker::look_ahead() {
    const vec3 facing = owner().forward();
    // Only the stronger axis counts, so the cell is never a diagonal one: facing (0.8, 0, -0.6)
    // steps along +x. A tie goes to z.
    const int axis = std::abs(facing.x) > std::abs(facing.z) ? 0 : 2;
    m_pos = cell_centre(owner().position());
    m_pos[axis] += facing[axis] > 0 ? scene_manager::m_tile_size : -scene_manager::m_tile_size;
}

void tile_worker::mark(bool qualifies) {
    if (qualifies) m_pos.y = k_marker_height;
    if (!m_tag) return;
    if (qualifies) m_tag->set_position(m_pos);
    if (m_tag->is_active() != qualifies) m_tag->set_active(qualifies);
}

void unit_dig::fields(field_list& f) {
    tile_worker::fields(f);
    f("effect", m_effect);
}

void unit_dig::start() {
    begin("dig", [this] { release(); });
}

void unit_dig::update() { m_search && !get<unit>()->is_die() ? search() : mark(false); }

void unit_dig::search() {
    look_ahead();
    // Measured before `mark` raises `m_pos.y`, while both points are at the same height, so only
    // the distance along the ground counts.
    mark(glm::distance(owner().position(), m_pos) < k_dig_reach && can_dig());
}

bool unit_dig::can_dig() const { return is_rock(m_pos); }

void unit_dig::release() {
    if (!can_dig()) return;
    if (m_effect) {
        node& chips = m_effect->instantiate(flat(m_pos), k_no_rotation, effect_root());
        chips.set_active(true);
        chips.destroy(k_effect_time);
    }
    const ivec2 cell = scene_manager::cell_at(m_pos);
    world().dig(cell.x, cell.y);
}

void unit_place::fields(field_list& f) {
    tile_worker::fields(f);
    f("unit_id", m_unit_id);
}

void unit_place::start() {
    begin("place", [this] {
        // Works the cell out afresh, which also brings `m_pos.y` back from the marker's height to
        // the actor's. Left at 1.1, it would make `exist_unit` miss a unit at height 0 in that
        // very cell, since only those less than 1 away count.
        look_ahead();
        release();
    });
}

void unit_place::Update_ex() { m_search ? search() : mark(false); }

void unit_place::search() {
    look_ahead();
    mark(m_pos.x > 0 && m_pos.z > 0 && can_place());
}

bool unit_place::can_place() const {
    return m_pos.x >= 0 && m_pos.z >= 0 && is_open_ground(m_pos) && !exist_unit(m_pos);
}

bool unit_place::exist_unit(vec3 pos) const {
    return std::ranges::any_of(game().units(),
                               [pos](const unit* each) { return glm::distance(each->position(), pos) < 1; });
}

void unit_place::release() {
    const ref<unit> placed = can_place() ? game().create_unit(m_unit_id) : nullptr;
    if (!placed) return;
    placed->create_hp_prg();
    placed->m_camp = get<unit>()->m_camp;
    placed->owner().set_position(flat(m_pos));
    placed->owner().set_rotation(from_yaw(placed->is_type(e_unit_type::trap) ? 0 : random_float(0, 360)));
}

}  // namespace dw
