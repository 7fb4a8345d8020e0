#pragma once

#include "core/data/record.h"

namespace dw {

/// An offer of a shop tab, paid for in an item.
struct s_t_shop {
    int ID = 0;
    int type = 0;  ///< The tab.
    int item = 0;
    float num = 0;
    std::string name;
    std::string des;
    std::string icon;
    int limit = 0;
    int exchange = 0;  ///< The item paid with.
    int price = 0;
};

/// An offer of the refresh shop.
struct s_t_shop_re : s_t_shop {
    int m_unlock_type = 0;
    int m_unlock_value = 0;

    bool m_unlock() const;
};

/// What the `m_num`-th repetition of each paid action costs.
struct s_t_price {
    int m_num = 0;
    int m_shop_price = 0;
    int m_stamina_price = 0;
    int m_skill_book_price = 0;
    int m_reborn_price = 0;
    int m_quick_price = 0;
    int m_weak_price = 0;  ///< A factor on the `m_put_gold` of the hero's level.
};

/// One VIP level. The counts are per day unless a comment says otherwise.
struct s_t_vip {
    int m_vip = 0;
    int m_exp = 0;  ///< Needed to get here from the level below.
    int m_bag = 0;
    int m_warehouse = 0;
    int m_stamina = 0;  ///< Food stops recovering at this.
    int m_collection = 0;
    int m_quick = 0;
    int m_resonance = 0;  ///< Places.
    int m_stamina_num = 0;
    int m_resource = 0;
    int m_shop_ref = 0;
    int m_reborn_num = 0;  ///< Per run.
    int m_goblins = 0;     ///< Places.
    int m_quick_time = 0;  ///< Minutes that idle rewards pile up for.
    std::vector<int> m_reward_id;
    std::vector<int> m_reward_num;
    std::vector<std::string> m_add_des;
    std::vector<std::string> m_des;
    int m_challenge_num = 0;
    int m_explorations = 0;
};

/// A gift pack or top-up offer. Prices are in hundredths.
struct s_t_gift : s_t_base {
    int m_id = 0;
    std::string m_google_id;
    std::string m_name;
    std::string m_des;
    std::string m_icon_path;
    int m_type = 0;
    int m_vip_points = 0;
    int m_dimaonds = 0;
    std::vector<int> m_first_bonus;
    int _price = 0;
    int _price_us = 0;
    std::string m_price_lang;
    int m_limit = 0;

    const std::string& m_icon() const { return m_icon_path; }
    /// The price on the running distribution.
    int m_price() const;
};

/// The reward for the first purchase with real money.
struct s_t_first_charge : s_t_base {
    std::vector<int> m_reward_id;
    std::vector<int> m_reward_num;
    int m_chapter = 0;  ///< The offer appears from this chapter on.
    int m_level = 0;
};

/// One hero level.
struct s_t_exp {
    int m_level = 0;
    int m_exp = 0;  ///< Needed to get here from the level below.
    int m_put_gold = 0;
    int m_put_iron = 0;
    int m_put_exp = 0;
    std::vector<int> m_put;
    std::vector<int> m_reward_id;
    std::vector<int> m_reward_num;
};

/// One level of the key chests: drop tables and their weights, for bronze keys and for gold keys.
struct s_t_exp_chest {
    int m_level = 0;
    int m_exp = 0;
    std::vector<int> m_silver_id;
    std::vector<int> m_silver_pro;
    std::vector<int> m_gold_id;
    std::vector<int> m_gold_pro;
};

/// One level of the season pass. The rewards are pairs of item id and count.
struct s_t_gamepass {
    int m_id = 0;
    int m_exp = 0;
    std::vector<int> m_item_free;
    std::vector<int> m_item_vip;
};

/// One day of the monthly sign-in.
struct s_t_sign {
    int m_id = 0;
    std::vector<int> m_item_id;
    std::vector<int> m_item_num;
};

/// One day of a new player's first week.
struct s_t_seven_days {
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon_path;
    int m_item_id = 0;
    int m_item_num = 0;

    const std::string& m_icon() const { return m_icon_path; }
};

/// An activity chest of the daily tasks.
struct s_t_daily_task_reward {
    int m_point = 0;
    std::vector<int> m_reward_id;
    std::vector<int> m_reward_num;
};

/// A public holiday, on which minors may play as at a weekend.
struct s_t_holiday {
    std::string date;  ///< yyyyMMdd.
};

}  // namespace dw
