#pragma once

#include "core/data/item_records.h"
#include "player/items/equip.h"
#include "player/items/item_fwd.h"
#include "player/items/stone.h"

namespace dw {

/// One stack of one item row. Make one with `create_item`.
class item : public std::enable_shared_from_this<item> {
public:
    /// Sets it up as a new item of that row, rolling its equipment or stone part. A missing row is a `fault`.
    void init(int id);

    /// Reads an `item` element, noting what it corrects; throws when it names no item row.
    void load_xml(pugi::xml_node element, save_corrections& corrections);
    /// Appends an `item` element to `parent`.
    pugi::xml_node save_xml(pugi::xml_node parent) const;

    int id() const { return m_t_item->m_id; }
    e_item_type type() const { return m_t_item->m_type; }
    bool is_worn() const { return m_pos > 0 && m_pos < k_bag_start; }

    /// The name and description that the player may know it by.
    const std::string& m_name() const;
    const std::string& m_des() const;
    bool is_identify() const;
    void set_identify() { m_identify = true; }

    color get_quality_color() const;
    const std::string& get_icon() const { return m_t_item->m_icon; }

    const s_t_item* m_t_item = nullptr;
    int m_pos = 0;  ///< The slot while it is worn. In the bag it is 7 or more, but no reliable index.
    int m_num = 1;
    std::shared_ptr<equip> m_equip;  ///< Equipment only.
    std::shared_ptr<stone> m_stone;  ///< Skill stones only.
    bool m_new = false;              ///< Found during this run and not yet brought home.
    bool m_identify = true;
};

/// A new item that belongs to nobody.
item_ptr create_item(int id, int num = 1);

/// New items from parallel lists of ids and counts, as the reward columns of the tables hold them.
item_list create_items(const std::vector<int>& ids, const std::vector<int>& nums);

/// The colour of a quality from 1 to 5.
color quality_color(int quality);

}  // namespace dw
