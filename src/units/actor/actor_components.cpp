/*
 * These components link the nodes of an actor's model to the unit above them, which they look up
 * when they are created or started. The largest, unit_action, listens to the animator for one
 * named state: on entry it takes over the script's lines from the unit, while the state plays it
 * runs those whose time has passed, and on exit it runs the closing ones. The others register
 * meshes, pass on clip events, lay a corpse to rest and give cloth its colliders.
 */
#include "units/actor/actor_components.h"

#include "platform/anim/animator.h"
#include "platform/anim/cloth.h"
#include "platform/formats/text.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_effects.h"
#include "platform/tween/tween.h"
#include "units/actor/unit.h"

namespace dw {
namespace {

constexpr float k_pallor = 0.75F;
constexpr float k_pallor_time = 0.6F;
constexpr color k_corpse_tint{0.55F, 0.55F, 0.6F, 1};

}  // namespace

DW_COMPONENT(unit_render_part);
DW_COMPONENT(unit_die);
DW_COMPONENT(anim_event);
DW_COMPONENT(unit_action);
DW_COMPONENT(cloth_addcollider);
DW_COMPONENT(add_collider);

void unit_render_part::start() {
    m_unit = owner().get_above<unit>();
    m_renderer = get<mesh_renderer>();
    if (!m_unit || !m_renderer) return;
    // The material is remembered before the unit learns of this part, so that restart_mat has
    // something to go back to once the unit starts swapping.
    m_mats = m_renderer->m_material;
    m_unit->add_renderer(*this);
}

void unit_render_part::on_destroy() {
    if (m_unit) m_unit->remove_renderer(*this);
}

void unit_render_part::white(float value) {
    if (m_renderer) m_renderer->m_flash = value;
}

void unit_render_part::set_mat(std::shared_ptr<const material> replacement) {
    if (m_renderer) m_renderer->m_material = std::move(replacement);
}

void unit_die::start() {
    // With the defaults the node lives 10 seconds: 5 at rest, then 5 sinking at one unit a second.
    owner().destroy(m_time + m_delay);
    // The colour drains from it, so that the fallen are told from the living at a glance.
    for (mesh_renderer* each : owner().get_all_below<mesh_renderer>()) {
        // Each mesh's tint is copied at the start, so every step blends from the original and not
        // from the step before. Halfway through, m_grey is 0.5 * 0.75 = 0.375.
        tween::value(each->owner(), 0, 1, k_pallor_time, [each, tint = each->m_tint](float share) {
            each->m_grey = share * k_pallor;
            each->m_tint = blend(tint, tint * k_corpse_tint, share);
        });
    }
    for (decal* mark : owner().get_all_below<decal>()) mark->set_enabled(false);
}

void unit_die::update() {
    if (m_delay > 0) {
        m_delay -= delta_time();
    } else {
        owner().set_local_position(owner().local_position() - k_up * delta_time());
    }
}

void anim_event::on_create() {
    m_unit = owner().get_above<unit>();
    if (const auto clips = get<animated>()) clips->m_on_event.add(this, [this](const auto& key) { input_event(key); });
}

void anim_event::input_event(const std::string& key) {
    if (m_unit) m_unit->action_event(key);
}

void unit_action::hook_up(node& animated, const std::string& state) {
    // The state's name is the key: a second unit_action for the same state would run its entries
    // twice.
    if (!std::ranges::count(animated.get_all<unit_action>(), state, &unit_action::m_name)) {
        // The name may be set after the component is added, because the listeners compare it only
        // when they fire.
        animated.add<unit_action>().m_name = state;
    }
}

void unit_action::fields(field_list& f) {
    f("state", m_name);
    f("loop", m_loop);
    f("debug", m_debug);
}

void unit_action::on_create() {
    m_unit = owner().get_above<unit>();
    // The node must have an animator, as it is dereferenced without a test.
    animator& body = *get<animator>();
    body.m_on_state_enter.add(this, [this](const std::string& state) {
        if (state == m_name) enter();
    });
    body.m_on_state_exit.add(this, [this](const std::string& state) {
        if (state == m_name) leave();
    });
    body.m_on_state_update.add(this, [this](const std::string& state, float time) {
        if (state == m_name) advance(time);
    });
}

void unit_action::take_entries() {
    const s_animator_action* const hook = m_unit->get_animator_action(m_name);
    // The hook is taken from the unit once; later entries into the state find none and go on with
    // the lists already copied. A hook registered anew replaces all three lists.
    if (!hook) return;
    m_enter_actions = hook->m_enters;
    m_exit_actions = hook->m_exits;
    m_values.clear();
    for (const std::string& line : hook->m_times) {
        const size_t bar = line.find('|');
        if (bar == std::string::npos) fail("the hook entry \"{}\" does not begin with a time and '|'", line);
        // Only the first bar divides the line: "0.5|a|b" becomes the time 0.5 and the value "a|b".
        m_values.push_back({to_float(line.substr(0, bar)), line.substr(bar + 1)});
    }
    m_unit->remove_animator_action(m_name);
}

void unit_action::enter() {
    take_entries();
    for (const std::string& line : m_enter_actions) m_unit->action_update(line);
}

void unit_action::advance(float normalized_time) {
    const int laps = to_int(normalized_time);
    // A new lap makes all entries due again. The exchange stands first in the condition so that
    // m_index is updated even when m_loop is set.
    if (std::exchange(m_index, laps) != laps || m_loop) m_pos = 0;
    for (size_t i = m_pos; i < m_values.size(); ++i) {
        const unit_action_set& entry = m_values[i];
        // Only the share of the current lap counts: at 2.3 an entry at 0.25 is due and one at 0.5
        // waits. The share stays below 1, so an entry at 1 never becomes due.
        if (glm::fract(normalized_time) <= entry.m_time) continue;
        // m_pos counts the entries run in this lap and is also where the next search starts, which
        // relies on the times being listed in ascending order.
        ++m_pos;
        m_unit->action_update(entry.m_value);
        if (m_debug) log_info("{} {} {}", m_name, entry.m_time, entry.m_value);
    }
}

void unit_action::leave() {
    // The next visit to the state has to begin with the first entry again, even if it starts in
    // the same lap number.
    m_pos = 0;
    for (const std::string& line : m_exit_actions) m_unit->action_update(line);
}

void cloth_addcollider::fields(field_list& f) {
    f("base_cloth", m_base_cloth);
    f("heards_collide", m_heards_collide);
    f("upper_collide", m_upper_collide);
    f("lower_collide", m_lower_collide);
    f("body_collide", m_body_collide);
    f("hip_collide", m_hip_collide);
    f("thigh_collide", m_thigh_collide);
    f("calf_collide", m_calf_collide);
}

void cloth_addcollider::start() {
    // The piece must already hang below its wearer when it starts; without one it gets no
    // colliders.
    const ref<unit> wearer = owner().get_above<unit>();
    if (!wearer) return;
    const auto keep_out_of = [this](bool wanted, const std::vector<ref<cloth_collider>>& region) {
        if (!wanted) return;
        for (const ref<cloth_collider>& each : region) m_base_cloth->add_collider(each);
    };
    keep_out_of(m_heards_collide, wearer->m_cloth_heard_colliders);
    keep_out_of(m_upper_collide, wearer->m_cloth_upper_colliders);
    keep_out_of(m_lower_collide, wearer->m_cloth_lower_colliders);
    keep_out_of(m_body_collide, wearer->m_cloth_body_colliders);
    keep_out_of(m_hip_collide, wearer->m_cloth_hip_colliders);
    keep_out_of(m_thigh_collide, wearer->m_cloth_thigh_colliders);
    keep_out_of(m_calf_collide, wearer->m_cloth_calf_colliders);
}

void add_collider::fields(field_list& f) { f("lists", m_lists); }

void add_collider::start() {
    for (const ref<cloth_collider>& each : m_lists) get<cloth>()->add_collider(each);
}

}  // namespace dw
