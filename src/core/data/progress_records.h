#pragma once

#include "core/data/record.h"

#include <utility>

namespace dw {

enum class e_unlock_type { MainChapter = 1, Level, Misson };

enum class e_first_unlock_type { Forge = 1, Create, Goblin };

/// The tabs of the missions panel.
enum class e_mission { task, achivement, day, week, month };

/// The events that missions count.
enum class e_mission_type {
    main_chapter,
    enhance,
    forge,
    sale,
    create,
    decompose,
    learn_skill,
    buy_stamina,
    buy_gold,
    collection,
    warehouse,
    startup,
    enhance_level,
    target,
    kill_unit,
    reset_map,
    hangup,
    buy_item,
    up_flop,
    clear_map,
    open_box_count,
    enhance_ex_count,
    enhance_ex_level,
};

enum e_collection_type : int { e_collection_res = 1, e_collection_drop, e_collection_item };

/// A mission, with its goal, its unlock and its rewards.
struct s_t_mission {
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_target;
    int m_pre_mission = 0;
    std::pair<int, int> m_unlcok;  ///< (1, hero level) or (anything else, chapter to clear).
    std::string m_guide;
    e_mission m_type{};
    e_mission_type m_mission_type{};
    int m_value = 0;  ///< The goal.
    std::vector<int> m_reward_id;
    std::vector<int> m_reward_num;
    std::vector<int> m_value_ex;  ///< For kill missions, pairs of unit id and count.

    /// True for an `s_t_mission_daily`.
    bool is_daily() const { return m_daily; }
    bool is_unlock() const;
    /// Its reward was taken.
    bool has_get() const;
    /// It is done and its reward is waiting.
    bool has_complete() const;

protected:
    bool m_daily = false;
};

/// A daily mission: a mission that also earns activity points.
struct s_t_mission_daily : s_t_mission {
    s_t_mission_daily() { m_daily = true; }

    int m_point = 0;  ///< Activity points.
};

/// A feature lock.
struct s_t_unlock {
    int m_id = 0;
    e_unlock_type m_type{};
    std::string m_tip;  ///< Shown while it is locked.
    int m_value = 0;

    bool m_unlock() const;
    bool is_unlock(std::string& tip) const;
};

/// Something found in a dungeon that opens a recipe or frees a goblin.
struct s_t_first_unlock {
    int m_id = 0;
    e_first_unlock_type m_type{};
    int m_item_id = 0;  ///< The recipe or goblin it opens.

    bool m_unlock() const;
};

/// A food or trap recipe; its id is the id of the item it makes.
struct s_t_create {
    int m_id = 0;
    std::string m_name;
    int m_type = 0;  ///< The tab.
    int m_unlock_type = 0;
    int m_unlock_id = 0;
    std::vector<int> m_item_id;
    std::vector<int> m_item_num;

    /// The row that opens this recipe; logs an error when there is none.
    const s_t_first_unlock* m_first_unlock() const;
    bool m_unlock() const;
};

/// Something a new player starts with.
struct s_t_create_item {
    int item_id = 0;
    int num = 0;
};

/// A goblin that can be dispatched. Its three bonuses are percentages.
struct s_t_goblins {
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon_path;
    float m_gold = 0;
    float m_iron = 0;
    std::vector<int> m_item;
    float m_key = 0;

    const std::string& m_icon() const { return m_icon_path; }
    bool m_unlock() const;
};

/// The handbook's entry for a monster or a food.
struct s_t_handbook {
    int m_id = 0;
    int m_handbook = 0;  ///< The unit or item it describes.
    std::string m_name;
    std::string m_des;
    std::string m_feature;
    int m_type = 0;
    int m_chapter_num = 0;
    std::string m_small_icon;
    std::string m_unit_picture;
    float m_unit_size = 0;
    int m_gift = 0;

    const std::string& m_icon() const { return m_small_icon; }
    /// The template at `m_unit_picture`; empty when that is no template.
    std::string m_model() const;
};

/// A prize of the collection mini-game.
struct s_t_collection : s_t_base {
    int m_id = 0;
    e_collection_type m_type{};
    int m_weight = 0;
    int m_strok_num = 0;  ///< Strokes needed to dig it out.
};

}  // namespace dw
