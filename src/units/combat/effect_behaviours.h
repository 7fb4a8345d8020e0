#pragma once

#include "platform/scene/node.h"

// Small behaviours of visual effects. None of them touches statistics or skills.

namespace dw {

/// Destroys its node after `destroy_time` seconds.
class destroy_time : public component {
public:
    void fields(field_list& f) override { f("destroy_time", m_destroy_time); }
    void start() override { owner().destroy(m_destroy_time); }

    float m_destroy_time = 0;
};

/// Flies to another node and ends there.
class effect_cast : public component {
public:
    void fields(field_list& f) override;
    void update() override;

    ref<node> m_target_pos;
    float m_speed = 60;
};

/// Stretches its node from one node to another.
class effect_link : public component {
public:
    void fields(field_list& f) override;
    void update() override;

    float m_length = 1;  ///< At scale 1.
    ref<node> m_target;
    ref<node> m_src;
};

}  // namespace dw
