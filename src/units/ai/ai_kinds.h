#pragma once

#include "units/ai/unit_ai.h"

// The brains. An actor's template carries one of them, or the hero's controller.

namespace dw {

class collider;

/// A walking fighter: it pursues and casts, and without a target follows, searches, patrols or goes home.
class unit_soldier : public unit_ai {
public:
    void start() override;
    void update() override { move(); }

    void move();
    void pursue();

private:
    void bump(collider& hit);
};

/// A tower: it casts while a target is in reach.
class unit_defend : public unit_ai {
public:
    void start() override { init(); }
    void update() override;

    void pursue();
};

/// A member of a marching line. Unless its template names a leader, it walks behind the last soldier of its side
/// that was made before it.
class unit_follow : public unit_ai {
public:
    void start() override;
    void update() override;

    /// True while it is walking.
    bool move();
    void pursue();
};

/// Base of the allies that start without mana and take the hero's when they are used.
class unit_charged : public unit_ai {
protected:
    void await_charge(callback on_use);
    void take_mana_from_hero();
};

/// An ally that pays for its spells with the mana that the hero gives it.
class unit_magic : public unit_charged {
public:
    void start() override;
    void update() override { move(); }

    void add_mp() { take_mana_from_hero(); }
    void move();
    void pursue();
    void select_skill_ex();
    void release_skill_ex();
};

/// A crystal that casts its skill whenever the hero has filled it with mana.
class unit_blue_crystal : public unit_charged {
public:
    void start() override;

    void add_mp();
};

/// A healer: its first skill attacks, its second heals.
class unit_medic : public unit_ai {
public:
    void start() override;
    void update() override { move(); }

    void find_unit();
    void move();
    void pursue();

private:
    bool m_find_unit = false;  ///< The next scan may choose a new target.
};

/// The hero's drone: it hovers near its anchor and shoots at what its master can see.
class unit_uav : public unit_ai {
public:
    void fields(field_list& f) override;
    void start() override { init(); }
    void late_update() override;

    void ai();
    void pursue();
    void move();
    void attack();
    bool raycast_ex(const node& target) const;

    ref<node> m_target;  ///< Its anchor.
    ref<unit> m_master;

private:
    void aim();

    ref<node> m_ik_target;  ///< A point that glides onto the target.
    ref<node> m_root;       ///< The part that looks at that point.
    float m_speed = 2;
    float m_max_dis = 3;  ///< How far it strays from its anchor.
};

}  // namespace dw
