#pragma once

#include "core/data/record.h"

namespace dw {

enum class e_task_type_1 { e_die = 1, e_map_event };

enum class e_story_type { ClearDungeon = 1, EnterDungeon, Interact, Kill, UI, Unlock, Level, CompleteMission };

/// The model of a map cell or of an ore vein.
struct s_t_tile {
    int m_id = 0;
    std::string m_name;
    std::string m_icon;
    int m_dig = 0;
    float m_angle = 0;  ///< Degrees about the vertical axis.
    std::string m_res;
    int m_rand = 0;  ///< Above 0: the number of variants, named `m_res` + "_0" and on.
};

/// What challenge chapters and main-chapter stages have in common.
struct s_t_map {
    int m_id = 0;
    std::string m_map_id;
    std::string m_music;
    int m_card_pro = 0;  ///< Selects the card shop's settings.
    std::string m_name;
    std::string m_des;
    std::string m_icon_path;
    std::string m_monster_icon_path;
    int m_unlock_type = 0;
    int m_unlock_parm = 0;
    std::vector<int> m_target_type;  ///< The three target lists run in parallel.
    std::vector<int> m_target_id;
    std::vector<std::string> m_target_des;

    /// True for an `s_t_chapter`, false for an `s_t_main_chapter`.
    bool is_challenge() const { return m_challenge; }
    const std::string& m_icon() const { return m_icon_path; }
    const std::string& m_monster_icon() const { return m_monster_icon_path; }
    bool m_unlock() const;

protected:
    bool m_challenge = false;
};

/// A challenge chapter.
struct s_t_chapter : s_t_map {
    s_t_chapter() { m_challenge = true; }

    int m_chapter_level = 0;  ///< The recommended level.
    std::string m_unlock_des;
    int m_boss_id = 0;  ///< Also the id of its task.
    std::vector<int> m_reward_id;
    std::vector<int> m_reward_num;
    std::vector<int> m_pre_mission_id;
    std::vector<std::string> m_pre_mission_tip;
};

/// A stage of the main story.
struct s_t_main_chapter : s_t_map {
    int m_chapter_id = 0;
    int m_chapter_stage = 0;
    int m_chapter_previous = 0;
    int m_gold = 0;
    int m_iron = 0;
    int m_exp = 0;
    std::vector<int> m_boss;  ///< Pairs of unit id and count.
    std::string m_boss_des;
    std::vector<int> m_item;         ///< Drop tables of the idle chests, rolled at each interval.
    std::vector<int> m_explore_pro;  ///< Drop tables rolled once each for a sweep.
    std::vector<int> m_explore_item;
};

/// The task of a challenge map.
struct s_t_task : s_t_base {
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    std::vector<std::string> m_fail_des;
    e_task_type_1 m_type_1{};
};

/// A character the hero can talk to.
struct s_t_npc {
    int m_unit_id = 0;
    std::string m_unit_avatar;
    std::string m_npc_name;
    std::vector<std::string> m_talk_des;
    std::vector<std::string> m_option;
    std::string m_ui;
    std::vector<int> m_unlock_id;  ///< The feature lock of each option.
    std::vector<std::string> m_storys;

    /// One of the idle lines, at random.
    const std::string& m_talk() const;
    /// One of the story scripts, at random.
    const std::string& m_story_id() const;
};

/// A story that plays when something happens for the first time.
struct s_t_guidestory {
    int m_id = 0;
    e_story_type m_type{};
    std::string m_script_name;
    std::string m_value;  ///< What triggers it: a map name, a unit id, a panel name, a level...
};

}  // namespace dw
