#pragma once

#include "platform/physics/collider.h"

namespace dw {

class unit;
class unit_ai;

/// An actor that a finder knows of, and how much damage has come from it.
struct skill_target {
    ref<unit> m_unit;
    float m_enmity = 0;
};

/// Collects the actors that come near its AI's actor or hurt it, and ten times a second picks a target among them.
/// It has a child node to itself, which it switches off once it has settled on a target.
class ai_find_target : public component, public trigger_listener {
public:
    void start() override;
    void on_trigger_enter(collider& other) override;
    void on_trigger_exit(collider& other) override;

    /// Sets it searching; all who stand in its sphere then enter anew.
    void search();
    void find_target();
    /// Forgets everybody and stops searching.
    void clear();

    void set_target_enmity(unit& target, float enmity);
    /// Forgets the dead.
    void update_targets();

    /// The pick, as long as it is hostile.
    ref<unit> get_target() const;
    ref<ai_find_target> get_support_target() const { return m_support; }
    bool is_enemy(const unit& cunit) const;
    bool has_enemy() const;
    /// True when rock or a wall hides the target.
    bool raycast(const node& target) const;

    std::vector<skill_target> m_targets;
    ref<unit_ai> m_release_unit;    ///< Its AI.
    ref<unit> m_target_unit;        ///< The pick.
    ref<ai_find_target> m_support;  ///< The finder of a friend that has a pick.
    bool m_find = true;

private:
    /// What one look at the candidates has shown.
    struct survey {
        unit* m_nearest = nullptr;
        unit* m_most_hated = nullptr;
        bool m_any_in_reach = false;
    };

    unit& actor() const;
    skill_target& candidate(unit& target);
    survey look_around(float reach);
    ref<unit> choose(const survey& seen);
    ref<unit> settle_on(ref<unit> target);
};

}  // namespace dw
