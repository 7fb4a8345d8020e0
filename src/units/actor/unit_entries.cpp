// What each type of script entry does; docs/actors.md lists them.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/anim/animator.h"
#include "platform/base/random.h"
#include "platform/scene/node_template.h"
#include "player/local_flags.h"
#include "ui/framework/ui_manager.h"
#include "units/actor/script_entries.h"
#include "units/actor/unit.h"
#include "units/ai/unit_move.h"
#include "units/combat/skill.h"
#include "units/combat/skill_base.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_light.h"
#include "units/hero/unit_player.h"
#include "world/objects/hazards.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

using call = const entry_call&;

constexpr float k_fade_seconds = 1;

void trigger_animation(call c) {
    const ref<animator> body = c.actor.m_animator;
    if (!body || c.entry.name() == "ready") return;
    // Clears the previous trigger so that it can't fire after the new one. This has to happen
    // while m_anim_name still holds the old name.
    body->reset_trigger(c.actor.m_anim_name);
    body->set_enabled(true);
    c.actor.m_anim_name = c.entry.name();
    body->set_trigger(c.entry.name());
}

void play_animation_now(call c) {
    if (!c.actor.m_animator) return;
    c.actor.m_animator->set_enabled(true);
    // Recorded here too, because run_anim decides by this name whether the actor is already
    // running.
    c.actor.m_anim_name = c.entry.value(0);
    c.actor.play_state(c.entry.value(0));
}

void show_bone(call c, bool show) {
    // Hidden nodes are searched only when showing: a hidden bone would otherwise not be found and
    // could not be brought back.
    if (const ref<node> bone = c.actor.get_bone(c.entry.value(0), show)) bone->set_active(show);
}

entry_table animation_entries() {
    // Where an entry sets a parameter, value 0 is its name and value 1 what it gets. For
    // set_animator_bool any text other than 0 means true.
    return {
        {"anim", trigger_animation},
        {"anim_now", play_animation_now},
        {"stop_anim",
         [](call c) {
             // An anim or anim_now entry turns the animator on again.
             if (c.actor.m_animator) c.actor.m_animator->set_enabled(false);
         }},
        {"anim_state", [](call c) { c.actor.set_animator_int(c.entry.value(0), c.entry.int_value(1)); }},
        {"set_animator_bool", [](call c) { c.actor.set_animator_bool(c.entry.value(0), c.entry.value(1) != "0"); }},
        {"set_animator_int", [](call c) { c.actor.set_animator_int(c.entry.value(0), c.entry.int_value(1)); }},
        {"set_animator_float", [](call c) { c.actor.set_animator_float(c.entry.value(0), c.entry.float_value(1)); }},
        {"set_animator_timer", [](call c) { c.actor.set_animator_timer(c.entry.value(0), c.entry.float_value(1)); }},
        {"set_random_int",
         [](call c) {
             c.actor.set_animator_int(c.entry.value(0), random_int(c.entry.int_value(1), c.entry.int_value(2)));
         }},
        {"show_object", [](call c) { c.actor.m_show_obj->set_active(true); }},
        {"hide_show_object", [](call c) { c.actor.m_show_obj->set_active(false); }},
        {"show_bone", [](call c) { show_bone(c, true); }},
        {"hide_bone", [](call c) { show_bone(c, false); }},
        {"invisible", [](call c) { c.actor.invisible(); }},
        {"end_invisible", [](call c) { c.actor.end_invisible(); }},
    };
}

void start_action_on_targets(call c) {
    // The loop runs over a copy, because a target may be the actor itself, and starting an action
    // can empty its m_target_unit.
    for (const ref<node>& target : std::vector(c.actor.m_target_unit)) {
        if (const ref<unit> actor = target ? target->get<unit>() : nullptr) actor->action(c.entry.name());
    }
}

void rewind(call c) {
    // Acts on the loop in action_update that is running this entry. With the time back at 0, a
    // first entry at time 0 or later waits for the next update, so a repeating script doesn't spin
    // within one frame.
    c.set.m_pos = 0;
    c.set.m_time = 0;
}

void take_part(unit& actor, bool active) {
    // While this is false, is_enemy and is_friend of other actors answer false for this one.
    actor.m_activate = active;
    if (actor.m_mini_hp_pro) actor.m_mini_hp_pro->set_active(active);
}

void light_fuse(call c) {
    const ref<unit_timer> timer = c.actor.get<unit_timer>();
    if (!timer) return;
    // Without a value the fuse burns for the time the timer already holds.
    if (!c.entry.m_values.empty()) timer->m_time = c.entry.float_value(0);
    timer->start_fuse();
}

void release_on_targets(call c) {
    // A share of its own keeps the skill alive if a release starts an action that replaces the
    // skill of the set.
    const std::shared_ptr<skill> cast = c.set.m_skill;
    if (!cast || !c.actor.m_data) return;
    // Copied, so that the loop stays valid if a release changes the target list.
    for (const ref<unit>& target : std::vector(c.actor.m_skill_targets)) {
        if (target) cast->release(*target);
    }
}

void charge(call c) {
    // The push follows the actor's facing, and a negative value sends it backwards.
    if (const auto mover = c.actor.get<unit_move>()) mover->blast(c.actor.owner().forward() * c.entry.float_value(0));
}

void add_interactable(call c) {
    const auto original = node_template::require(c.entry.value(0));
    // The copy stands at the actor's position but keeps the template's own rotation. It hangs
    // under effect_root and not under the actor.
    original->instantiate(c.actor.position(), original->prototype().local_rotation(), effect_root());
}

entry_table actor_entries() {
    // An action_ex entry hands on the skill of the running set, so that a release_skill entry in
    // the extra action still has something to release.
    return {
        {"action", [](call c) { c.actor.action(c.entry.name()); }},
        {"action_ex", [](call c) { c.actor.action_ex(c.entry.value(0), false, c.set.m_skill); }},
        {"target_action", start_action_on_targets},
        {"restart", rewind},
        {"event_action", [](call c) { c.actor.event_action(c.entry.value(0)); }},
        {"activate", [](call c) { take_part(c.actor, true); }},
        {"off_activate", [](call c) { take_part(c.actor, false); }},
        {"angle_lock", [](call c) { c.actor.m_angle_lock = true; }},
        {"move_skill_time", [](call c) { c.actor.m_move_skill_time = game_time() + c.entry.float_value(0); }},
        {"charge", charge},
        {"timer_start", light_fuse},
        {"release_skill", release_on_targets},
        {"release_skill_self",
         [](call c) {
             if (c.set.m_skill) c.set.m_skill->release(c.actor);
         }},
        {"add_interact", add_interactable},
        {"remove_self", [](call c) { c.actor.owner().destroy(); }},
    };
}

void lock_movement(call c) {
    // Kept as a point in game time, not as a duration: a value of 2 at time 10 stores 12.
    if (c.actor.m_unit_player) c.actor.m_unit_player->m_lock_time = game_time() + c.entry.float_value(0);
}

void set_lamp(call c) {
    if (c.actor.m_unit_player) c.actor.m_unit_player->m_light->set_brightness(c.entry.int_value(0));
}

void pass_message(call c) {
    // Any other message, or an actor that isn't a player, is ignored.
    if (c.entry.name() == "activate_interact" && c.actor.m_unit_player) {
        c.actor.m_unit_player->activate_interact_completed();
    }
}

void play_sound(call c) {
    if (!sys::_instance) return;
    // An entry without numbers plays once through play_sound. A number makes it a loop and is
    // handed on with the name.
    if (c.entry.m_floats.empty()) return game().play_sound(c.entry.name());
    game().play_sound_loop(c.entry.name(), c.entry.number());
}

void tell_first_visit(call /*c*/) {
    if (!world().m_t_map) return;
    const std::string& map_id = world().m_t_map->m_map_id;
    const s_t_guidestory* const story = config().get_t_guidestory(e_story_type::EnterDungeon, map_id);
    // first_time is asked last, so a map without a story doesn't get as far as its flag.
    if (!story || !first_time("first_enter_" + map_id)) return;
    story_manager::_instance->talk(story->m_script_name);
    ui().m_wait_ui = true;
}

entry_table game_entries() {
    // Of these, skill_lock, set_light, message and show_talk look at the actor. The others have
    // the same effect whichever actor runs them.
    return {
        {"skill_lock", lock_movement},
        {"set_light", set_lamp},
        {"message", pass_message},
        {"sound", play_sound},
        {"shake_cam", [](call c) { game().shake_cam(c.entry.number()); }},
        {"game_speed", [](call c) { game().m_game_speed = c.entry.number(); }},
        {"game_defeated", [](call) { game().m_game_pause = true; }},
        {"on_ui_mask", [](call) { ui().set_mask(true); }},
        {"off_ui_mask", [](call) { ui().set_mask(false); }},
        {"black_to", [](call) { ui().black_to(k_fade_seconds); }},
        {"black_from", [](call) { ui().black_from(k_fade_seconds); }},
        {"show_ui", [](call c) { ui().show(c.entry.value(0)); }},
        {"hide_ui", [](call) { ui().hide_ui(); }},
        {"show_tip", [](call c) { game().show_tip(tr(c.entry.value(0))); }},
        {"show_talk", [](call c) { ui().show_npc_talk(need(c.actor.m_data).m_id); }},
        {"show_story", tell_first_visit},
        {"show_buy_card", [](call) { ui().show_buy_card(); }},
    };
}

const entry_table& all_entries() {
    // Built at the first call and then shared by all actors, so what belongs to one actor must
    // come in through entry_call and not be kept in a handler.
    static const entry_table k_entries = [] {
        entry_table all;
        for (const auto group : {animation_entries, actor_entries, effect_entries, game_entries}) all.merge(group());
        return all;
    }();
    return k_entries;
}

}  // namespace

// Lets a caller test a type beforehand, since action_update passes over an unknown one without a
// word.
bool is_entry_type(std::string_view type) { return all_entries().contains(type); }

// Timeline entries, event entries and single script lines all end up here. The set is passed on by
// reference, so that a handler can move its timeline.
void unit::action_update(const s_action& action_sub, s_action_set& action_set) {
    const auto found = all_entries().find(action_sub.m_type);
    if (found != all_entries().end()) found->second({*this, action_sub, action_set});
}

}  // namespace dw
