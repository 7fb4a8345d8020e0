#pragma once

#include <optional>

#include "core/data/item_records.h"
#include "player/items/attribute_rolls.h"
#include "player/items/item_fwd.h"

namespace dw {

class skill;

/// What makes an item equipment: its level, star, rolls, set talent and skill.
class equip : public attribute_rolls, public std::enable_shared_from_this<equip> {
public:
    /// Binds it to its item at level 1 and rolls it.
    void init(const item_ptr& citem);
    void save_xml(pugi::xml_node element) const;
    /// A level or a star that no row has is brought to the nearest that one has.
    void load_xml(pugi::xml_node element, const item_ptr& citem, save_corrections& corrections);

    int get_real_level() const { return m_real_level; }
    e_item_slot slot() const { return static_cast<e_item_slot>(m_t_item->m_slot); }

    /// The value of an attribute. A `level` or `star` of 0 stands for its own; others preview an upgrade.
    /// Only the hero gains from enhanced slots.
    float get_att(e_unit_attribute att, bool is_player, int level = 0, int star = 0) const;
    /// What its quality and slot give, before level and star.
    float get_base_att(e_unit_attribute att) const;
    /// What the hero's enhancement of its slot adds to a main attribute.
    float get_enhance_att(e_unit_attribute att) const;

    std::weak_ptr<item> m_item;
    const s_t_item* m_t_item = nullptr;
    const s_t_item_quality* m_t_item_quality = nullptr;
    int m_real_level = 1;  ///< The enhance level; players see one less.
    int m_star = 0;
    const s_t_gune* m_t_gune = nullptr;
    std::shared_ptr<skill> m_skill;
    bool m_resonance = false;  ///< It is on the profile's resonance list.

private:
    void bind(const item_ptr& citem);
    void init_equip();
    void create_skill();
    void set_talent(int id);
    float slot_bonus(e_unit_attribute att) const;

    std::optional<int> m_gune_id;  ///< Outlasts the talent's row, so that saving never drops a talent.
};

}  // namespace dw
