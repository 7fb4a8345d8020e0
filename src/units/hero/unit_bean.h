#pragma once

#include "platform/physics/collider.h"
#include "units/hero/trigger.h"

namespace dw {

class unit_player;

/// A collectible that flies to the hero when touched. Some doors open only when all of a map's beans are collected.
class unit_bean : public component, public ITrigger, public trigger_listener {
public:
    void fields(field_list& f) override;
    void on_create() override { Register(); }
    void update() override;
    void on_trigger_enter(collider& other) override;

    void StarUp() override { owner().set_active(true); }
    void Register() override;
    void hide() { owner().set_active(false); }

    float m_time = 0.1F;  ///< Of the flight.
    ref<node> show_obj;
    ref<node> m_effect;
    bool Get = false;  ///< Collected.

private:
    void arrive();

    ref<unit_player> m_unit_player;
    bool m_start = false;
};

}  // namespace dw
