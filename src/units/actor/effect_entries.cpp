// The script entries that show, copy and fire effect objects.

#include "core/sys.h"
#include "platform/base/random.h"
#include "platform/physics/character_controller.h"
#include "platform/render/particles.h"
#include "units/actor/script_entries.h"
#include "units/actor/unit.h"
#include "units/combat/projectiles.h"
#include "units/ground.h"

namespace dw {
namespace {

using call = const entry_call&;

// Distance ahead of the actor, along its own forward direction, of the point a shell aims at when
// there is no target.
constexpr float k_blind_shot_distance = 6;

// Turns a missing effect into an error, so callers get a reference and need no null check. The
// lookup can change the actor: the first request for a common effect adds a hidden copy to its
// list.
node& effect_named(call c, const std::string& name) {
    const ref<node> effect = c.actor.get_effect_object(name);
    if (!effect) fail("\"{}\" has no effect object \"{}\"", c.actor.owner().name(), name);
    return *effect;
}

/// Binds a copy to the set's skill and switches it on; with a lifetime it also goes by itself.
void launch(call c, node& copy, std::optional<float> lifetime = {}) {
    // The skill is bound before the switch-on, so whatever activation sets off finds it in place.
    game().set_skill(c.set.m_skill, copy);
    copy.set_active(true);
    // A lifetime of 0 is still a value and schedules the removal; a caller that wants the copy to
    // stay must pass no lifetime.
    if (lifetime) copy.destroy(*lifetime);
}

// The parent comes first because the pose is relative to it. Rotation and scale are reset, so
// nothing of the copy's former pose remains.
void hang(node& copy, node& parent, vec3 place) {
    copy.set_parent(parent);
    copy.set_local_pose(place, k_no_rotation, vec3(1));
}

// Null when the list is empty and also when its first target is gone; later targets are not tried.
unit* first_target(call c) { return c.actor.m_skill_targets.empty() ? nullptr : c.actor.m_skill_targets.front().get(); }

// The one-line entry "skill_cannon,ball,12" copies the effect "ball" and gives it speed 12. Speed
// and target point are set before the launch.
void fire_shell(call c) {
    node& shell = copy_into_world(effect_named(c, c.entry.name()));
    auto& cannon = shell.at<skill_cannon>(".");
    const unit* const target = first_target(c);
    cannon.m_speed = c.entry.number();
    cannon.m_target_pos = target ? target->position() : c.actor.owner().to_world(k_forward * k_blind_shot_distance);
    launch(c, shell);
}

void fire_arrow(call c) {
    const unit* const target = first_target(c);
    // Aiming needs the controller's centre. Leaving before the copy is made keeps an unused arrow
    // out of the world.
    if (target && !target->m_unit_controller) return;
    node& arrow = copy_into_world(effect_named(c, c.entry.name()));
    if (target) {
        arrow.look_at(target->position() + target->m_unit_controller->m_center);
        launch(c, arrow);
    } else {
        arrow.set_rotation(c.actor.owner().rotation());
        arrow.set_active(true);
    }
}

void copy_onto_targets(call c) {
    const node& original = effect_named(c, c.entry.value(0));
    // An actor without data and without targets becomes its own target. This is stored, so later
    // entries see it too.
    if (!c.actor.m_data && c.actor.m_skill_targets.empty()) c.actor.m_skill_targets = {c.actor};
    // The loop walks a snapshot, so a launch that changes the actor's target list cannot upset it.
    for (const ref<unit>& target : std::vector(c.actor.m_skill_targets)) {
        if (!target) continue;
        node& copy = copy_into_world(original);
        // The values are effect, lifetime and an optional place: "spark", "2", "centre" hangs the
        // copy at the target's centre with lifetime 2. An unknown place moves nothing, but the
        // copy is still launched.
        if (c.entry.m_values.size() <= 2) {
            hang(copy, target->owner(), {});
        } else if (c.entry.value(2) == "name_height") {
            hang(copy, target->owner(), k_up * target->m_name_height);
        } else if (c.entry.value(2) == "centre") {
            hang(copy, target->owner(), target->m_unit_controller ? target->m_unit_controller->m_center : vec3{});
        } else if (c.entry.value(2) == "position") {
            // Not parented, so the copy does not follow the target.
            copy.set_position(target->position());
            copy.set_local_scale(1);
        }
        launch(c, copy, c.entry.float_value(1));
    }
}

void scatter_copies(call c) {
    const node& original = effect_named(c, c.entry.value(0));
    std::vector<vec3> places = open_points_around(c.actor.position(), c.entry.int_value(2));
    // Each place is used once, so 5 wanted copies with 3 open places give 3.
    for (int left = c.entry.int_value(1); left > 0 && !places.empty(); --left) {
        const auto place = places.begin() + random_int(0, static_cast<int>(places.size()));
        node& copy = copy_into_world(original);
        copy.set_position(*place);
        // Erasing invalidates the iterator, so the position has to be read first.
        places.erase(place);
        launch(c, copy, c.entry.float_value(4));
    }
}

void copy_and_track(call c) {
    unit& actor = c.actor;
    node& copy = copy_into_world(effect_named(c, c.entry.value(0)));
    const std::string_view place = c.entry.m_values.size() > 2 ? std::string_view(c.entry.value(2)) : "";
    if (place == "name_height") hang(copy, actor.owner(), k_up * actor.m_name_height);
    if (place == "root") hang(copy, actor.owner(), {});
    if (place == "accept") hang(copy, actor.m_accept ? *actor.m_accept : actor.owner(), {});

    const float lifetime = c.entry.float_value(1);
    // Zero or less means no timed removal; the copy then stays until something else destroys it,
    // such as remove_copy_effect.
    launch(c, copy, lifetime > 0 ? std::optional(lifetime) : std::nullopt);
    // Copies whose lifetime has ended leave empty handles; dropping them here keeps the list from
    // growing.
    std::erase(actor.m_copy_effects, nullptr);
    actor.m_copy_effects.emplace_back(copy);
}

// Changes the actor's own effect object, not copies of it. A missing effect or emitter is passed
// over without an error.
void set_particle_rate(call c) {
    const ref<node> effect = c.actor.get_effect_object(c.entry.value(0));
    const ref<particle_emitter> emitter = effect ? effect->get_below<particle_emitter>() : nullptr;
    if (emitter) emitter->m_rate = c.entry.float_value(1);
}

}  // namespace

// The keys are matched as they are spelled, so a changed key breaks the scripts that use it.
// Handlers are plain function pointers: they cannot capture, and get their context through the
// call.
entry_table effect_entries() {
    return {
        {"show_effect_object",
         [](call c) { game().set_skill(c.set.m_skill, c.actor.show_effect_object(c.entry.name(), true)); }},
        {"hide_effect_object", [](call c) { c.actor.show_effect_object(c.entry.name(), false); }},
        {"copy_effect_object",
         [](call c) { launch(c, copy_into_world(effect_named(c, c.entry.name())), c.entry.number()); }},
        {"copy_effect_object_tagect", copy_onto_targets},
        {"copy_objext_random_pos", scatter_copies},
        {"copy_effect_object_ex", copy_and_track},
        {"remove_copy_effect_object", [](call c) { c.actor.remove_copy_effect(c.entry.value(0)); }},
        {"skill_cannon", fire_shell},
        {"skill_bow", fire_arrow},
        {"particle_rate", set_particle_rate},
    };
}

}  // namespace dw
