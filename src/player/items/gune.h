#pragma once

#include "core/data/item_records.h"

#include <memory>

namespace dw {

class node;
class unit_data;

/// A set talent on one actor. The hero's are active while enough worn pieces carry them; a monster's always are.
class gune {
public:
    gune(std::weak_ptr<unit_data> owner, const s_t_gune& row, bool always_on = false);

    /// How many worn pieces carry it.
    int get_num() const;
    bool unlock() const;

    /// Switches its effects on, when it is unlocked.
    void action();
    /// Switches its effects off.
    void end();

    float get_float(int index) const { return m_t_gune->get_value_float(index); }
    int get_int(int index) const { return m_t_gune->get_value_int(index); }

    std::weak_ptr<unit_data> m_unit_data;
    const s_t_gune* m_t_gune;
    float m_shou_wei_time = 0;  ///< When the guarding talent last fired.
    float m_you_ying_time = 0;  ///< Until when the shadow talent's effect lasts.
    bool m_fu_su = false;       ///< The revival talent is spent.
    bool m_lock;                ///< On whatever is worn.

private:
    void show_effects(node& actor, bool shown) const;
};

}  // namespace dw
