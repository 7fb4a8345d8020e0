#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/ref.h"

namespace dw {

class equip;
class unit;
struct s_t_skill;

/// One castable ability of an actor: a row of the skill table, a caster and a cooldown. `skill_manager` makes them.
class skill : public std::enable_shared_from_this<skill> {
public:
    void init(ref<unit> release, int id);
    void set_level(int level) { m_skill_level = level; }
    /// The level that its piece of equipment gives it, or else its own.
    int get_level() const;

    /// The row of the present level; none when the table lacks it.
    const s_t_skill* m_t_skill();
    /// The same, but a `fault` when it is missing.
    const s_t_skill& row();
    /// The icon's asset path; empty when it has none.
    std::string m_icon();

    bool is_cool() const;
    /// The cast is still running.
    bool is_release() const;
    /// Starts the cooldown; one that is running only ever gets longer.
    void cool_time(float duration);
    /// Begins a cast: starts the cooldown and the caster's action, whose script then applies the skill.
    void release_start();

    /// Applies the skill to one target. Nothing happens once the caster is gone.
    void release(unit& target);
    /// Plain damage with no dodge, block, critical hit or talent, shown as `type` and the number in style `color`.
    void halo_attack(unit& target, std::string_view color, std::string_view type);

    int m_id = 0;
    int m_skill_level = 0;
    ref<unit> m_release;  ///< The caster.
    float m_cool_duration = 0;
    float m_cool_time = 0;     ///< When the cooldown ends.
    float m_release_time = 0;  ///< When the cast ends.
    bool m_use = false;        ///< It is in the hero's loadout.
    std::weak_ptr<equip> m_equip;
    std::shared_ptr<skill> m_connect_skill;        ///< An AI casts this one next.
    std::vector<std::shared_ptr<skill>> m_skills;  ///< Applied to the same target first.

private:
    // The kinds that deal no damage (skill_kinds.cpp). `apply_kind` answers false for those that do.
    bool apply_kind(unit& target);
    void add_hp(unit& target);
    void add_hp_per(unit& target);
    void add_mp_per(unit& target);
    void cost_hp_per(unit& target);
    void cost_mp_per(unit& target);
    void summon();
    void summon(int id);
    void create_unit(const unit& target);
    void bring_forth(int id, vec3 position, quat rotation);
    void random_flash_move();
    vec3 random_flash_move(int distance) const;

    const s_t_skill* _t_skill = nullptr;
};

}  // namespace dw
