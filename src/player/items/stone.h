#pragma once

#include "core/data/item_records.h"
#include "player/items/attribute_rolls.h"
#include "player/items/item_fwd.h"

namespace dw {

struct s_t_skill;

/// What makes an item a skill stone: three rolled attributes, a set talent and one of the hero's skills.
class stone : public attribute_rolls {
public:
    /// Rolls a new stone for the item.
    void init(const item_ptr& citem);
    void save_xml(pugi::xml_node element) const;
    void load_xml(pugi::xml_node element, const item_ptr& citem, save_corrections& corrections);

    /// An attribute row for a stone's first, second or third roll (`type`) in that kind of socket.
    static const s_t_stone_att& get_stone_att(int type, int slot);

    /// The skill's name joined with the item's.
    std::string get_name() const;
    float get_att(e_unit_attribute att) const { return get_ex_att(att); }
    /// The picture of this socket kind with this skill.
    std::string picture() const;

    std::string m_name;  ///< From its three attribute rows; not saved.
    int m_slot = 0;
    std::string m_icon;
    const s_t_gune* m_t_gune = nullptr;
    const s_t_skill* m_t_skill = nullptr;
    int m_skill_id = 0;  ///< The key of the skill's level-1 row.
    const s_t_stone_att* m_stone_att = nullptr;
    std::weak_ptr<item> m_item;

private:
    const s_t_stone_att& roll_row(int type, int slot);

    int m_gune_id = 0;  ///< Outlasts the talent's row, so that the stone can always be saved again.
};

}  // namespace dw
