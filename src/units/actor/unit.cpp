// An actor's place in the scene, the loading of its script, and its effect objects.

#include "units/actor/unit.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/anim/animator.h"
#include "platform/anim/cloth.h"
#include "platform/physics/character_controller.h"
#include "platform/render/material.h"
#include "platform/render/particles.h"
#include "platform/scene/asset_field.h"
#include "units/actor/actor_components.h"
#include "units/combat/common_effect.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

// Replaces whatever limit the controller had, when the actor is created.
constexpr float k_slope_limit = 40;
// Tried as the aim point when the script names no bone.
constexpr std::string_view k_default_aim_bone = "Bip01 Spine1";

// Null while there is no game instance, so callers must check.
ref<common_effect> common_effects() { return sys::_instance ? game().m_common_effect : nullptr; }

// The first match wins. Handles of destroyed objects are skipped.
ref<node> find_named(const std::vector<ref<node>>& objects, std::string_view name) {
    for (const ref<node>& each : objects) {
        if (each && each->name() == name) return each;
    }
    return nullptr;
}

}  // namespace

DW_COMPONENT(unit);

// The strings are the field names, and they can differ from the members: "body_scale" fills
// m_scale.
void unit::fields(field_list& f) {
    f("show_obj", m_show_obj);
    f("config", m_config);
    f("xml_asset", m_xml_asset);
    f("effect_objects", m_effect_objects);
    f("effect_exs", m_effect_exs);
    f("default_parts", m_default_parts);
    f("start_action", m_start_action);
    f("body_scale", m_scale);
    f("super_armor", m_super_armor);
    f("invisible_mat", m_invisible_mat);
    f("cloth_avatar", m_cloth_avatar);
    f("cloth_heard_colliders", m_cloth_heard_colliders);
    f("cloth_upper_colliders", m_cloth_upper_colliders);
    f("cloth_lower_colliders", m_cloth_lower_colliders);
    f("cloth_body_colliders", m_cloth_body_colliders);
    f("cloth_hip_colliders", m_cloth_hip_colliders);
    f("cloth_thigh_colliders", m_cloth_thigh_colliders);
    f("cloth_calf_colliders", m_cloth_calf_colliders);
}

// The fallback comes first because the animator is looked up on the model's root, and start()
// dereferences it.
void unit::on_create() {
    if (!m_show_obj) m_show_obj = owner();
    m_animator = m_show_obj->get<animator>();
    m_unit_controller = get<character_controller>();
    if (m_unit_controller) m_unit_controller->m_slope_limit = k_slope_limit;
}

void unit::start() {
    if (cmessage_center::_instance) bus().add_handle(this);
    adopt_renderers(*m_show_obj);
    if (const auto clips = m_show_obj->get<animated>()) clips->owner().get_or_add<anim_event>();
}

void unit::update() {
    white();
    // By index and with a fresh look each time: an entry may start further sets, or kill the actor and empty the list.
    for (size_t i = 0; i < m_action_ex_sets.size();) {
        // A set that ran out during one update is dropped when the loop meets it in the next. The
        // index stays, since the following set moves into the gap.
        if (m_action_ex_sets[i]->m_remove) {
            m_action_ex_sets.erase(m_action_ex_sets.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            // The index advances before the call, and the reference is to the set, not to a slot
            // of this list, so entries may grow or clear the list meanwhile.
            action_update(*m_action_ex_sets[i++]);
        }
    }
    if (m_action_set) action_update(*m_action_set);
    update_animator_value();
    // Called every time because loading waits until the node has a name; once done, it returns at
    // once. The next call puts on parts queued since.
    load_xml();
    load_default_parts();
    update_rand_anim();
    // An actor without data, such as a preview copy, is finished here.
    if (!m_data) return;
    m_data->update_buffer();
    if (is_lighting()) discover_in_handbook();
}

void unit::on_destroy() {
    if (sys::_instance) game().remove_unit(this);
    if (m_show_name) m_show_name->destroy();
    if (m_mini_hp_pro) m_mini_hp_pro->destroy();
}

void unit::message(const s_message& message) {
    const std::string_view type = message.m_type;
    if (type == "action") {
        action(message.m_string[0]);
    } else if (type == "action_id") {
        // Only the actor with the given id reacts, and the action's name is in m_values here, not
        // in m_string as for "action".
        if (m_data && m_data->m_id == message.m_ints[0]) action(message.m_values[0]);
    } else if (type == "part") {
        change_part(message.m_string[0]);
    } else if (type == "remove_part") {
        remove_part_name(message.m_string[0]);
    }
}

bool unit::is_type(e_unit_type type) const { return m_data && m_data->m_t_unit && m_data->m_t_unit->m_type == type; }

bool unit::is_fixture() const { return is_type(e_unit_type::trap) || is_type(e_unit_type::container); }

void unit::load_xml() {
    if (m_loaded || owner().name().empty()) return;
    // Set before the work starts, so a missing script is reported once instead of at every update.
    m_loaded = true;
    // A script already set by the template wins over the config name.
    if (!m_xml_asset && !m_config.empty()) m_xml_asset = use<assets>().load<actor_script>("xml/unit/" + m_config);
    if (!m_xml_asset) return log_error("无角色脚本{}", owner().name());

    // Parts already listed replace the script's defaults; the two are not merged.
    if (m_default_parts.empty()) m_default_parts = m_xml_asset->m_default_parts;
    load_default_parts();
    measure_body(*m_xml_asset);
    load_action(m_xml_asset, false);
    // The common sets go in after the actor's own, the order that m_actions promises.
    if (const auto common = common_effects(); common && common->m_xml_asset) load_action(common->m_xml_asset, true);
    // Last, because action() can only find sets that are loaded.
    if (!m_start_action.empty()) action(m_start_action);
}

void unit::measure_body(const actor_script& script) {
    // A script height of 2 with scale 1.5 gives 3. Without one the member keeps its value,
    // unscaled.
    if (script.m_name_height) m_name_height = *script.m_name_height * m_scale;
    m_name_height_obj = node::create("name", owner());
    m_name_height_obj->set_local_position(k_up * m_name_height);

    if (script.m_radius) m_radius = *script.m_radius * m_scale;
    // The controller's radius counts only when the script lacks the attribute altogether. An
    // attribute that is there but empty keeps the present m_radius, and a number was scaled above.
    if (!script.m_names_radius && m_unit_controller) m_radius = m_unit_controller->m_radius;

    m_accept = get_bone(script.m_accept ? *script.m_accept : k_default_aim_bone);
    // The actor's own node stands in only when the script names no bone. A named bone that is not
    // found leaves m_accept empty, and get_accept_pos() then falls back to the actor's position.
    if (!script.m_accept && !m_accept) m_accept = owner();
}

void unit::load_action(const std::shared_ptr<const actor_script>& script, bool ex) {
    // The sets copied below hold spans into the script's entries, so the script has to live as
    // long as they do.
    m_scripts.push_back(script);
    for (const auto& socket : script->m_sockets) {
        node::create(socket.m_name, owner()).set_local_position(socket.m_position);
    }
    for (const auto& [state, hook] : script->m_animator_actions) {
        // Replaces the whole hook of a state that an earlier script has set; nothing is merged.
        m_animator_actions[state] = hook;
        if (m_animator) unit_action::hook_up(m_animator->owner(), state);
    }
    // Each actor gets its own copy because position and time change during play. Appending to a
    // deque leaves existing elements in place, so pointers to running sets stay valid.
    for (const s_action_set& set : script->m_sets) m_actions.emplace_back(set).m_ex = ex;
}

void unit::load_default_parts() {
    if (m_default_parts.empty()) return;
    // The list is emptied before the first part goes on, so parts queued by change_part() do not
    // disturb the loop and wait for the next call.
    for (const std::string& part : std::exchange(m_default_parts, {})) change_part(part);
}

bool unit::has_atcion(std::string_view name) const {
    return std::ranges::find(m_actions, name, &s_action_set::m_name) != m_actions.end();
}

ref<node> unit::get_effect_object(std::string_view name) {
    if (const ref<node> own = find_named(m_effect_objects, name)) return own;
    if (const ref<node> own = find_named(m_effect_exs, name)) return own;

    const ref<common_effect> common = common_effects();
    const node* const original = common ? common->get_effect_object(name) : nullptr;
    if (!original) return nullptr;
    node& copy = original->clone(owner());
    copy.set_active(false);
    // The copy joins the actor's own objects, so it is also hidden when a main action starts.
    return m_effect_objects.emplace_back(copy);
}

ref<node> unit::show_effect_object(std::string_view name, bool show) {
    const ref<node> effect = get_effect_object(name);
    if (!effect) return nullptr;
    clear_particles(*effect);
    // Switching on an effect that is already on would change nothing, so its particles are
    // restarted by hand.
    if (show && effect->is_active()) play_particles(*effect);
    effect->set_active(show);
    return effect;
}

void unit::remove_copy_effect(std::string_view name) {
    // One pass destroys the matches and also drops handles that are empty or whose node is already
    // due for removal.
    std::erase_if(m_copy_effects, [&](const ref<node>& copy) {
        if (copy && copy->name() == name) copy->destroy();
        return !copy || copy->is_doomed();
    });
}

void unit::remove_all_copy_effect() {
    // The list is empty before the first copy is destroyed.
    for (const ref<node>& copy : std::exchange(m_copy_effects, {})) {
        if (copy) copy->destroy();
    }
}

void unit::remove_effect(std::string_view path) {
    if (const ref<node> effect = find(path)) effect->destroy();
}

vec3 unit::get_accept_pos() const { return m_accept ? m_accept->position() : position(); }

// The height is added along k_up whatever the actor's rotation.
vec3 unit::get_name_pos(bool /*world*/) const { return position() + k_up * m_name_height; }

int unit::get_summon_num() const {
    // Dead and vanished summons stay in the list but do not count: one alive, one dead and one
    // gone give 1.
    return static_cast<int>(std::ranges::count_if(m_summons, [](const auto& each) { return each && !each->is_die(); }));
}

}  // namespace dw
