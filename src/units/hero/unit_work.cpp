/*
 * Finds where the hero can dig or build, shows markers there, and carries out the result once the
 * work is done. Each update either lets `auto_dig` choose a job or has `tag_update` test the cell
 * in front of the hero. Both leave their choice in `m_state`, `m_work_pos` (where to stand) and
 * `m_work_target` (the cell to work on). `unit_player::work` reads these, walks the hero there,
 * plays the action and calls the matching completion method. A set `m_build` means build mode, and
 * `build_down` ends it.
 */
#include "units/hero/unit_work.h"

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/scene/asset_field.h"
#include "platform/scene/node_template.h"
#include "platform/tween/tween.h"
#include "player/items/item.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"
#include "units/ground.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"
#include "units/layers.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_dig_probe = 0.8F;
constexpr float k_dig_reach = 2;
constexpr float k_build_probe = 2;
// Less than the build probe, so the place to stand lies between the hero and the cell.
constexpr float k_build_stand_off = 1.5F;
constexpr float k_build_room = 0.6F;
/// Things whose centres are nearer than this count as being in the same place.
constexpr float k_same_place = 1;

constexpr vec3 k_auto_dig_directions[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
// With steps of 0.5 counted from 0, the farthest place tried is 24.5 away.
constexpr int k_auto_dig_steps = 50;
constexpr float k_auto_dig_step = 0.5F;
constexpr float k_auto_dig_retry = 2;
/// How much nearer a walk has to come, and how soon, to count as getting there.
constexpr float k_walk_progress = 0.05F;
constexpr float k_walk_patience = 1;

constexpr int k_build_hint = 2;
constexpr float k_punch_time = 0.3F;
/// A new building swells for a moment as it goes up; a removed one is squashed, then shrinks away.
constexpr vec3 k_raise_punch{0.1F};
constexpr vec3 k_remove_punch{-0.1F, -0.1F, 0.1F};
constexpr float k_shrunk_scale = 0.2F;
constexpr float k_shrink_time = 0.1F;

void show_marker(node& marker, vec3 place) {
    marker.set_position(place);
    marker.set_active(true);
    // Touches the first two children at most, showing the first and hiding the second.
    for (int i = 0; i < std::min(marker.child_count(), 2); ++i) marker.child(i).set_active(i == 0);
}

}  // namespace

DW_COMPONENT(unit_work);

void unit_work::fields(field_list& f) {
    f("build_tag", m_build_tag_res);
    f("build_effect", m_build_effect_res);
    f("dig_tag", m_dig_tag_res);
}

unit& unit_work::hero() const { return *m_unit_player->m_unit; }

void unit_work::start() {
    // Without a controller or the hero's data no markers are made; `hide_tag` copes with null
    // ones.
    if (!m_unit_player || !hero().m_data) return;
    const auto make = [](const std::shared_ptr<node_template>& original) -> node& {
        // Markers hang under the unit root, not under the hero, so they stay on their cell while
        // he moves.
        node& marker = need(original, "a work marker").instantiate(game().m_unit_root);
        marker.set_active(false);
        return marker;
    };
    m_build_tag = make(m_build_tag_res);
    m_build_effect = make(m_build_effect_res);
    m_dig_tag = make(m_dig_tag_res);
}

void unit_work::hide_tag() {
    for (const ref<node>& marker : {m_build_tag, m_dig_tag}) {
        if (marker && marker->is_active()) marker->set_active(false);
    }
}

vec3 unit_work::gird_pos(vec3 pos) { return cell_centre(pos); }

void unit_work::start_work(work_kind state) {
    m_work_pos = gird_pos(owner().position());
    m_state = state;
}

void unit_work::Update_ex() {
    // A job that was walked away from leaves its effect behind.
    if (m_build_effect && m_build_effect->is_active()) m_build_effect->set_active(false);
    if (m_auto_dig) {
        auto_dig();
    } else {
        tag_update();
    }
}

void unit_work::tag_update() {
    const vec3 here = owner().position();
    vec3 facing = owner().forward();
    // Facing is reduced to its stronger axis, so work lies straight ahead and never diagonally. A
    // facing of (0.8, 0, 0.6) becomes (0.8, 0, 0): digging probes 0.64 ahead, while building
    // restores the full length and probes 2 ahead.
    const bool along_x = std::abs(facing.x) > std::abs(facing.z);
    (along_x ? facing.z : facing.x) = 0;
    // At full length, or a hero who stands at a slant would aim at his own cell.
    if (m_build) facing = direction_of(facing);

    const vec3 probe = gird_pos(here + facing * (m_build ? k_build_probe : k_dig_probe));
    if (m_build ? !can_build(probe) : can_dig(probe) != dig_check::yes) {
        m_state = work_kind::none;
        return hide_tag();
    }
    m_state = m_build ? work_kind::build : work_kind::dig;
    m_work_target = probe;
    // To build, the hero stands 1.5 short of the cell's centre: facing +x with the centre at x =
    // 8.5, at x = 7. The other axis keeps his own coordinate, so he only walks straight. To dig,
    // he works from where he is.
    m_work_pos = m_build ? probe - facing * k_build_stand_off : here;
    (along_x ? m_work_pos.z : m_work_pos.x) = along_x ? here.z : here.x;
    place_markers();
}

void unit_work::place_markers() {
    node& marker = m_state == work_kind::dig ? *m_dig_tag : *m_build_tag;
    // A marker already shown for this cell is left alone. Otherwise both are hidden first, so a
    // change between digging and building never leaves two up.
    if (marker.is_active() && glm::distance(m_tag_position, m_work_target) < k_same_place) return;
    hide_tag();
    m_tag_position = m_work_target;
    // Only placed here; it stays hidden until `build_start`.
    m_build_effect->set_position(m_work_target);
    show_marker(marker, m_work_target);
}

bool unit_work::can_build(vec3 pos) const {
    if (pos.x < 0 || pos.z < 0 || !is_open_ground(pos)) return false;
    // The box rests on the ground, from height 0 to 0.6. Units are tested separately, by the
    // distance of their centres.
    const shape room = shape::box({pos.x, k_build_room / 2, pos.z}, vec3(k_build_room));
    return !use<physics>().overlaps_any(room, k_takes_room) && !exist_unit(pos);
}

bool unit_work::exist_unit(vec3 pos) const {
    return std::ranges::any_of(game().units(), [pos](const unit* each) {
        return !each->is_die() && glm::distance(each->position(), pos) < k_same_place;
    });
}

dig_check unit_work::can_dig(vec3 pos) const {
    if (pos.x <= 0 || pos.z <= 0 || !game().get_tile_sub(pos)) return dig_check::outside;
    if (!is_rock(pos)) return dig_check::no;
    const unsigned layers = k_meets_blades & ~layer_bit(k_layer_actor);
    // The cell being rock is not enough: the ray from the hero, raised by `k_up` and blind to
    // actors, must meet nothing within 2 or meet floor or rock first. Any other thing in the way
    // answers no.
    const auto ahead = use<physics>().raycast(owner().position() + k_up, owner().forward(), k_dig_reach, layers);
    return !ahead || ahead->m_layer == k_layer_floor || ahead->m_layer == k_layer_rock ? dig_check::yes : dig_check::no;
}

bool unit_work::auto_dig() {
    struct job {
        vec3 m_stand, m_target;
    };
    const vec3 here = owner().position();
    std::vector<job> jobs;
    for (const vec3 direction : k_auto_dig_directions) {
        // Each direction offers its nearest diggable cell at most, so there are up to four jobs to
        // choose from.
        for (int i = 0; i < k_auto_dig_steps; ++i) {
            const vec3 stand = here + direction * (k_auto_dig_step * static_cast<float>(i));
            if (can_dig(gird_pos(stand + direction)) != dig_check::yes) continue;
            jobs.push_back({stand, gird_pos(stand + direction)});
            break;
        }
    }
    if (jobs.empty()) {
        // No rock in sight: potter about, and look again soon.
        for (const vec3 direction : k_auto_dig_directions) {
            if (is_open_ground(here + direction)) jobs.push_back({here + direction, here + direction});
        }
        retry_auto_dig();
    }
    // With neither rock nor open ground around, the hero stays idle until the retry.
    if (jobs.empty()) return false;

    const job chosen = random_pick(jobs);
    walk_to(chosen.m_stand);
    m_work_target = chosen.m_target;
    m_state = work_kind::dig;
    // This hands the job to the controller; the place, target and state above have to be set by
    // then.
    m_unit_player->m_start_work = true;
    hero().action("idle");
    return true;
}

void unit_work::walk_to(vec3 place) {
    m_work_pos = place;
    // The largest float makes the next `is_held_up` count as progress, which starts the clock for
    // this walk.
    m_walk_gap = std::numeric_limits<float>::max();
}

// Rock within the hero's width of the place, or a wall met on the way, can keep the hero from ever standing there.
bool unit_work::is_held_up(float gap) {
    // After a recorded gap of 3, a gap of 2.97 is no progress; it has to fall below 2.95. If that
    // takes longer than 1 second, the walk counts as held up.
    if (gap < m_walk_gap - k_walk_progress) {
        m_walk_gap = gap;
        m_walk_since = game_time();
    }
    return game_time() - m_walk_since > k_walk_patience;
}

void unit_work::retry_auto_dig() {
    // Only one retry waits at a time. The flag is cleared before `auto_dig` runs again, so that
    // call can book the next one; if digging was switched off meanwhile, the chain ends.
    if (std::exchange(m_retry_waits, true)) return;
    bus().add_delay_action(this, "", k_auto_dig_retry, [this] {
        m_retry_waits = false;
        if (m_auto_dig) auto_dig();
    });
}

void unit_work::dig_completed() {
    world().dig(m_work_target);
    // Digging costs mana only away from home.
    if (!profile().m_at_home) hero().m_data->cost_mp(config().get_const_float("dig_wall_cost"));
    m_state = work_kind::none;
    bus().add_message("dig_completed");
}

void unit_work::build_start() { m_build_effect->set_active(true); }

int unit_work::get_trap_unit(const item& citem) const {
    int level = 0;
    if (const unit_survival_mode* const run = m_unit_player->m_survival.get()) {
        const s_t_create* const recipe = config().get_t_create(citem.id());
        const s_t_first_unlock* const family = recipe ? recipe->m_first_unlock() : nullptr;
        if (family && run->m_unlockid.contains(family->m_id)) level = run->m_unlockid.at(family->m_id);
    }
    // The level is an index into the item's values, and 0 stands for no unit. With four values,
    // level 3 takes the last and level 4 gives 0. Level 0 applies without a run, a recipe or an
    // unlocked family.
    return level >= 0 && level < std::ssize(citem.m_t_item->m_values) ? citem.m_t_item->get_value_int(level) : 0;
}

void unit_work::build_completed() {
    const int id = m_build ? get_trap_unit(*m_build) : 0;
    // Both this and the id must be read before `build_down` clears `m_build`. An item that is not
    // in the bag came from a card.
    const item_ptr carried = contains(profile().hero().m_items, m_build) ? m_build : nullptr;
    if (id == Constants::UnitAnvilId) bus().add_message("create_only");
    const ref<unit> built = id != 0 ? game().create_unit(id, hero()) : nullptr;

    // This tidying comes before the test for `built`, so build mode ends even when no unit was
    // created.
    m_build_effect->set_active(false);
    m_unit_player->hide_tool_box();
    build_down();
    if (!built) return;

    raise(*built);
    // A trap from the bag is used up; one that a card unlocked costs a gear.
    if (carried) profile().consume_item(carried->id(), 1);
    if (unit_survival_mode* const run = m_unit_player->m_survival.get()) {
        if (!carried) --run->m_gear_num;
        ++run->m_trap_num;
    }
    bus().add_message(s_message{.m_type = "hide_tip_effect", .m_ints = {k_build_hint}});
}

void unit_work::raise(unit& built) {
    node& body = built.owner();
    built.create_hp_prg();
    // Sharing the hero's camp is also what lets `exist_build` find the building later.
    built.m_camp = hero().m_camp;
    body.set_position(game().get_ground_pos(flat(m_work_target)));
    body.set_rotation(random_quarter_turn());
    // The scale is set to exactly 1 once the swelling ends.
    tween::punch_scale(body, k_raise_punch, k_punch_time).then([&body] { body.set_local_scale(1); });
}

void unit_work::build_down() {
    m_state = work_kind::none;
    m_build = nullptr;
    hide_tag();
}

void unit_work::clear_build() {
    sys::remove_child(hero().get_bone("tool_box"));
    build_down();
}

bool unit_work::exist_build(vec3 pos) {
    for (const unit* each : game().units()) {
        // Only living defences and traps of the hero's camp count. The first one nearer than 1 is
        // also remembered in `m_remove_build`, which `remove_completed` needs.
        if (!each->is_type(e_unit_type::defend) && !each->is_type(e_unit_type::trap)) continue;
        if (each->m_camp != hero().m_camp || each->is_die() || glm::distance(each->position(), pos) >= k_same_place)
            continue;
        m_remove_build = each->owner();
        return true;
    }
    return false;
}

void unit_work::remove_completed() {
    if (!m_remove_build) return;
    // Taking the reference out means a second call finds null and returns. The node lives on
    // through the squash and the shrinking, 0.4 seconds together, and is destroyed last.
    node& body = *std::exchange(m_remove_build, nullptr);
    tween::punch_scale(body, k_remove_punch, k_punch_time).then([&body] {
        tween::scale(body, k_shrunk_scale, k_shrink_time).then([&body] { body.destroy(); });
    });
}

}  // namespace dw
