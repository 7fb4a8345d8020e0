#pragma once

#include "platform/scene/node.h"

namespace dw {

class collider;
class node_template;
class skill;
class unit;

/// The actor that a collider is part of; null for scenery and for actors without statistics.
unit* get_unit(const collider& touched);

/// What a landed hit shows and sounds like, and how hard it shoves. Fields: `hit_effect`, `sounds`, `blast`.
struct hit_feedback {
    void fields(field_list& f);

    /// Shows the effect and plays one of the sounds, though not more than ten sounds a second.
    void hit_effect(vec3 position, quat rotation = k_no_rotation);
    void knock_back(const unit& victim, vec3 from) const;

    std::shared_ptr<node_template> m_hit_effect;
    std::vector<std::string> m_sounds;
    float m_sound_time = -1;
    float m_blast = 0;
};

/// Base of the objects through which a skill reaches its targets. `sys::set_skill` binds them to the skill.
class skill_base : public component {
public:
    void fields(field_list& f) override;

    /// Null while no skill is bound, and once the caster is gone.
    unit* caster() const;
    bool has_target(const unit& target) const;
    /// Sets off the interactable, the trap or the bomb that `obj` is part of.
    static void chain(node& obj);

    std::shared_ptr<skill> m_skill;
    bool search = false;  ///< It hits only the caster's present targets.
};

/// The node that holds loose effects, so that they go when the map is left.
ref<node> effect_root();

/// A loose copy of an effect object, where the original stands.
node& copy_into_world(const node& original);

/// Destroys a copy of an effect after two seconds, unless it has a `destroy_time` of its own.
void expire_effect(node& effect);

/// Whether a repeating pulse is due by game time; when it is, the next one is set `interval` seconds on. None is
/// due while play is held.
bool pulse_due(float& next, float interval);

}  // namespace dw
