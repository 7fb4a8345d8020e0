#pragma once

#include <string_view>

namespace dw {

class unit;
class unit_data;
struct s_t_skill;

/// One application of a damaging skill. The order of its steps is a rule of the game; docs/actors.md lists them.
class blow {
public:
    blow(const s_t_skill& row, unit& caster, unit& target);

    /// The whole order, from the dodge to life steal.
    void strike();
    /// Only attack against defence, shown as `prefix` and the number.
    void graze(std::string_view style, std::string_view prefix);

private:
    bool can_be_evaded(float chance) const;
    bool is_dodged();
    bool is_guarded();
    bool is_blocked();

    float base_damage();
    float final_factor();
    float rank_factor() const;
    void reflect(float damage);
    float with_caster_talents(float damage) const;

    void flinch();
    void steal_life(float damage);
    void provoke(float damage);

    const s_t_skill& m_row;
    unit& m_caster;
    unit& m_target;
    unit_data& m_attack;   ///< The caster's statistics.
    unit_data& m_defence;  ///< The target's.
};

}  // namespace dw
