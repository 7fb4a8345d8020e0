#pragma once

#include "core/data/attribute.h"
#include "core/data/record.h"

namespace dw {

enum class e_skill_slot { attack, skill, build, amulet_0, amulet_1, amulet_2, amulet_3, amulet_4 };

enum class e_skill_type {
    single = 1,
    range,
    long_range,
    medic,
    summon,
    medic_per,
    home,
    mp_add_per,
    hp_cost_per,
    mp_cost_per,
    skill_cool,
    create_unit,
    random_flash_move,
};

enum class e_unit_type { soldier = 1, defend, trap, container, npc, tool, uav, crystal, magic };

enum class e_unit_rank { ordinary = 1, elite, boss };

enum class e_type_buffer {
    e_stun = 1,
    e_bind,
    e_invisible,
    e_att_pe,
    e_bleed,
    e_fear,
    e_physical_immunity,
    e_magic_immunity,
    e_stop_skill,
    e_interval,
    e_att,
    e_reflect,
    e_thunder,
};

/// One level of one skill, found under `m_id + m_level`.
struct s_t_skill : s_t_base {
    int m_id = 0;
    int m_level = 0;
    std::string m_name;
    std::string m_des;
    std::string m_short_des;
    std::string m_icon;
    std::string m_action;  ///< What the releasing actor plays.
    e_skill_slot m_slot{};
    int m_res_type_0 = 0;
    int m_res_num_0 = 0;
    int m_res_type_1 = 0;
    int m_res_num_1 = 0;
    e_skill_type m_type{};
    std::vector<int> m_buffers;
    int m_buffer_level = 0;
    int m_connect = 0;
    std::vector<int> m_skills;  ///< Sub-skills created with this one.
    int m_enemy = 0;
    float m_max_dis = 0;
    float m_min_dis = 0;
    float m_time = 0;
    float m_cool_time = 0;
    float m_mp_cost = 0;
    int m_move = 0;
    float m_physical = 0;  ///< Damage factors; a skill with neither above 0 deals no damage.
    float m_magic = 0;
};

/// The hero's attribute base. Each main attribute has a base value, a growth per level and a multiplier.
struct s_t_att_base {
    int m_id = 0;
    float m_hp = 0, m_hp_grow = 0, m_hp_pro = 0;
    float m_phy_attack = 0, m_phy_attack_grow = 0, m_phy_attack_pro = 0;
    float m_magic_attack = 0, m_magic_attack_grow = 0, m_magic_attack_pro = 0;
    float m_phy_defense = 0, m_phy_defense_grow = 0, m_phy_defense_pro = 0;
    float m_magic_defense = 0, m_magic_defense_grow = 0, m_magic_defense_pro = 0;
    float m_critice_pe = 0;
    float m_hit = 0;
    float m_avd = 0;
    float m_regen = 0;
    float m_magic_dreadplate = 0;
    float m_physics_dreadplate = 0;
    float m_critice_value = 0;
    float m_block = 0;
    float m_build_num = 0;
};

/// The attribute factors of a class of actors. Its name and description are not translated.
struct s_t_class {
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    float m_hp = 0;
    float m_mp = 0;
    float m_phy_attack = 0;
    float m_magic_attack = 0;
    float m_phy_defense = 0;
    float m_magic_defense = 0;
    float m_critice_pe = 0;
    float m_hit = 0;
    float m_avd = 0;
    float m_hp_rec = 0;
    float m_magic_dreadplate = 0;
    float m_physics_dreadplate = 0;
    float m_critice_value = 0;
    float m_block = 0;
};

/// A kind of actor, the hero included.
struct s_t_unit {
    int m_id = 0;
    std::string m_name;
    std::string m_des;  ///< Not translated.
    std::string m_model;
    std::string m_icon;
    int m_class_id = 0;
    e_unit_type m_type{};
    int m_level = 0;
    e_unit_rank m_rank{};
    float m_speed = 0;
    float m_pursue_time = 0;
    float m_find_range = 0;
    std::vector<int> m_skills;
    std::vector<int> m_gunes;
    std::vector<int> m_buffers;
    std::vector<int> m_drops;  ///< Drop tables rolled when it dies.
    int m_die_skill = 0;
    int m_equip_quality = 0;  ///< Of the random equipment it is given at creation, like the next two.
    int m_equip_star = 0;
    int m_equip_level = 0;
    int m_handbook = 0;  ///< The handbook entry unlocked by meeting it.
    int m_exp = 0;       ///< Run experience given when it dies.
    float m_hp_increase = 0;
};

/// One level of one status effect, found under `m_id + m_level`. Its name and description are not translated.
struct s_t_buffer : s_t_base {
    int m_id = 0;
    int m_level = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon;
    std::string m_start_action;
    std::string m_end_action;
    e_type_buffer m_type{};
    float m_time = 0;
    int m_food_type = 0;  ///< An actor carries one buffer of each non-zero food group.
};

/// Something the hero can place. The ids run from 0 without gaps.
struct s_t_build {
    int m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon;
    int m_box_id = 0;
    int m_unit_id = 0;  ///< The unit placed.
    int m_item_id = 0;  ///< The item consumed.
};

/// One level of the hero's lamp.
struct s_t_light {
    int m_id = 0;
    float m_brightness = 0;
    int m_time = 0;  ///< Seconds until the lamp drops a level.
    std::vector<e_unit_attribute> m_atts;
    std::vector<float> m_values;  ///< The value of each of `m_atts`.
};

/// How an attribute is shown.
struct s_t_attr_show {
    std::string m_text;
    std::string m_form;  ///< For `number_text`.
};

/// A node of the skill-book tree.
struct s_t_skill_book {
    struct position {
        float x = 0;
        float y = 0;
    };

    int m_id = 0;
    std::string m_name;
    std::string m_des;
    position m_pos;
    int m_type = 0;
    std::string m_icon;
    int m_point = 0;          ///< Skill points it costs.
    std::vector<int> m_link;  ///< The books it connects to.
    std::vector<e_unit_attribute> m_att_type;
    std::vector<float> m_att_value;
    std::vector<int> m_skill_id;
    std::vector<int> m_skill_level;
};

}  // namespace dw
