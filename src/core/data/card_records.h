#pragma once

#include "core/data/record.h"

namespace dw {

enum class e_card_type { Skill = 1, Buff, Trap, AttFixed, OnceSkill, uav, Item, FillSkill = 100, FillItem, Max };

/// One level of a survival run.
struct s_t_exp_part {
    int m_level = 0;
    int m_exp = 0;
    std::vector<int> m_rate;       ///< Pairs of `e_card_type` and weight.
    std::vector<float> m_recover;  ///< The shares of health and of mana restored on reaching it.
};

/// A level-up card. Its levels count from 1.
struct s_t_exp_flop : s_t_base {
    int m_id = 0;
    e_card_type m_type{};
    int m_skill_id = 0;
    std::vector<std::string> m_name;  ///< One name, or one for each level.
    std::vector<std::string> m_des;
    std::vector<std::string> m_icon;
    std::vector<std::string> m_item_des;

    const std::string& get_name(int level) const;
    /// Traps and attribute cards have icons of their own; the others show their skill's.
    const std::string& get_icon(int level) const;
    const std::string& get_des(int level) const;
};

/// One quality of a card of the survival shop.
struct s_t_shop_card : s_t_base {
    int m_id = 0;
    e_card_type m_type{};
    int m_quality = 0;
    std::string m_name;
    std::string m_des;
    int m_skill = 0;
    std::string m_notice;
    std::string m_icon_path;
    int m_uid = 0;   ///< Shared by the qualities of one card.
    int m_rate = 0;  ///< Draw weight.
    int m_price = 0;
    int m_value2 = 0;  ///< The progress needed before it is offered.
    int _quality_max = 0;

    const std::string& m_icon() const { return m_icon_path; }
    /// The highest quality of this card's family.
    int m_quality_max() const { return _quality_max; }
    /// Whether the map being played is far enough along to offer it.
    bool m_skill_unlock() const;
};

/// The card shop's settings on one map, from one purchase on.
struct s_t_shop_card_pro {
    int m_map_num = 0;
    int m_num = 0;
    int m_price = 0;
    std::vector<int> m_type_pro;  ///< Pairs of `e_card_type` and weight.
    int m_quality_max = 0;
};

}  // namespace dw
