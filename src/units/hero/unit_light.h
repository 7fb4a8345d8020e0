#pragma once

#include "core/data/attribute.h"
#include "platform/scene/node.h"

namespace dw {

class light;
class unit;
struct s_t_light;

/// The hero's lamp. It burns down level by level in dungeons, and each level scales the hero's attributes.
class unit_light : public component {
public:
    static constexpr int m_max_light = 4;

    void fields(field_list& f) override;
    void start() override;

    /// A full lamp, switched on.
    void restart();
    /// One second of burning.
    void time();
    void set_brightness(int brightness);
    /// A lamp that is off keeps its oil, and counts as level 0.
    void switch_lamp(bool switchon);
    void add_oil();

    /// The level, also while the lamp is off.
    int m_real_brightness() const { return m_pause ? m_temp_brightness : m_brightness; }
    /// The row of `m_brightness`; none when the table has no such level.
    const s_t_light* get_t_Light() const;
    /// What the present level multiplies an attribute by.
    float get_att(e_unit_attribute att) const;
    /// `m_time` as "02:05".
    std::string m_time_text() const;

    int m_time = 0;  ///< Seconds left at this level.
    int m_brightness = 0;
    bool m_pause = false;  ///< Switched off.

    event<> m_action_update;  ///< After every tick, oil and `set_brightness`.
    event<> m_action_change;  ///< Whenever a level's timer is set.
    event<> m_on_action;      ///< At a restart in a dungeon.
    event<> m_off_action;     ///< At a restart at the camp.

private:
    void timer(bool reset);
    void light_change(bool change);
    void add_oil_while_off();

    ref<light> m_light;
    float m_full_range = 0;
    std::vector<ref<node>> m_on;
    std::vector<ref<node>> m_off;
    int m_temp_brightness = 0;
};

}  // namespace dw
