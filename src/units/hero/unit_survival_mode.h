#pragma once

#include <map>
#include <vector>

#include "core/data/attribute.h"
#include "platform/base/ref.h"

namespace dw {

class unit;
struct s_t_exp_flop;
struct s_t_shop_card;

/// The state of one dungeon run: its level, cards, coins and traps. The hero's controller holds it.
class unit_survival_mode {
public:
    static constexpr int LEVEL_MAX = 5;  ///< Of a level-up card.

    struct held_card {
        const s_t_exp_flop* m_flop;
        int m_level;
    };

    /// Begins a run: the hero goes back to its base skills.
    unit_survival_mode();
    /// Takes all of the hero's skills away.
    void reset();

    void add_exp(int value);
    /// Answers the level, and gives in `level1` what the last call answered.
    int get_level2(int& level1);
    /// A level was gained that the card pick has not seen yet.
    bool pick_waiting() const { return m_pre_level < m_level; }

    int m_coins() const { return _coins; }
    void set_coins(int value);

    /// Applies a level-up card that was picked.
    void add_flop(const s_t_exp_flop& flop);
    /// The level that picks or purchases have brought the card's skill, boon, trap or drone to; 0 when neither has.
    int card_level(const s_t_exp_flop& flop) const;

    /// Applies a shop card that was bought.
    void add_shop_card(const s_t_shop_card& flop);
    /// The best card bought of a family; null when there is none.
    const s_t_shop_card* owned_card(int uid) const;

    /// How many built things may stand at once.
    int m_trap_limit() const;
    bool can_build() const { return true; }

    int m_level = 1;
    int m_exp = 0;  ///< Toward the next level.
    int m_pre_level = 1;
    std::map<e_unit_attribute, float> m_att_buff_fiexd;
    std::vector<held_card> m_card;                  ///< In the order of their first pick.
    std::vector<const s_t_shop_card*> m_shop_card;  ///< One for each family, in the order of their first purchase.
    int m_cost_coins = 0;                           ///< Spent so far.
    int m_buy_num = 0;
    int m_reset_num = 0;
    int m_gear_num = 0;             ///< Each build spends one.
    std::map<int, int> m_unlockid;  ///< The level of each trap family.
    int m_trap_num = 0;             ///< Built things that stand.

private:
    void celebrate_level();
    void keep_card(const s_t_shop_card& card);
    void add_drone(int base_id, int level);

    ref<unit> m_hero;
    int _coins = 0;
};

}  // namespace dw
