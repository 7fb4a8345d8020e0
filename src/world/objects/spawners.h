#pragma once

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "units/ai/unit_ai.h"

namespace dw {

/// Makes an actor that stands at `position`, ready to act on its side and with its health bar. Empty, and logged, when
/// it cannot be made.
ref<unit> spawn_unit(int id, int camp, vec3 position);

/// Stands for one actor of a map. It starts when the fog lifts from its cell, and gives the actor its own name, under
/// which the map remembers the actor's death.
class unit_create : public component {
public:
    void fields(field_list& f) override;
    void start() override;

    /// Makes the actor, once.
    void create();
    void activate();
    void auto_activate();

    /// Sets the actor on the hero: wakes it when it stands there already, and makes it otherwise.
    void release() { m_auto_create ? activate() : create(); }

    int m_id = 0;
    int m_camp = 1;
    bool m_auto_create = true;
    float m_auto_activate = 0.1F;  ///< Seconds until the actor acts; never by itself when 0 or less.
    bool m_random_angle = true;
    std::string m_create_aciton = "idle";
    std::string m_activate_aciton = "idle";
    ai_type m_ai_type = ai_type::defense;
    ref<unit> m_unit;
    std::vector<ref<unit_create>> m_guards;  ///< Of the interactable that the actor carries.
    int m_group = 0;

private:
    bool m_has_created = false;
};

/// A volume that releases its spawners when the hero first walks in.
class unit_trigger : public component, public trigger_listener {
public:
    void on_trigger_enter(collider& other) override;
    void active();

    std::vector<ref<unit_create>> m_unit_creates;
};

/// A volume out of which an ambusher leaps at the first of the hero's side to walk in.
class trigger_create_unit : public component, public trigger_listener {
public:
    void on_trigger_enter(collider& other) override;
    void init();

private:
    bool m_fired = false;
};

/// A chest that releases its guards when it is first opened, and vanishes when it is opened after their death.
class scene_chest : public component, public IMessage, public trigger_listener {
public:
    void fields(field_list& f) override { f("unit_creates", m_unit_creates); }
    void start() override;
    void message(const s_message& message) override;
    void on_trigger_enter(collider& other) override;

    void open();
    bool can_open() const;

    std::vector<ref<unit_create>> m_unit_creates;
    bool m_activate = false;  ///< The guards were released.
};

}  // namespace dw
