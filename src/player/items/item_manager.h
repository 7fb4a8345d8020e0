#pragma once

#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace pugi {
class xml_node;
}

namespace dw {

class unit;
struct s_t_item;
struct s_t_shop_re;

enum class BoxType { Bronze = 4, Gold = 5 };

/// Makes items, rolls drop tables, puts loot into the world, and carries the rules for lists of items.
class item_manager : public component {
public:
    // Making items

    static item_ptr create_item(int id, int num = 1);
    /// From a saved element; see `item::load_xml`.
    static item_ptr create_item(pugi::xml_node element, save_corrections& corrections);
    /// Null, with a logged error, when the row is no equipment.
    static item_ptr create_equip(int id, int star, int level);
    /// Any equipment of that slot and quality; null when there is none.
    static item_ptr create_random_item(int slot, int quality);
    /// One roll of a drop table; null when it gives nothing.
    static item_ptr create_random_item(int id);

    // Drop tables and key chests

    /// One roll of a drop table; null when it gives nothing.
    static const s_t_item* open_chest(int id);
    /// The same with the hero's luck.
    static const s_t_item* drop_item(int id);
    /// The entry that the roll `r`, from 0 to 1, picks from a drop table.
    static const s_t_item* pick_drop(int id, float r);
    /// A resource in the amount that a source of strength `value` gives.
    static item_ptr drop_res(int id, float value);

    /// What a key draws at the player's chest level; null when its table gives nothing.
    static item_ptr draw(BoxType type);
    /// Sets a piece to the player's chest level.
    static void set_level_enhance(equip& piece);
    /// Adds a rolled offset to its level, which ends at 2 or more.
    static void set_level_float(equip& piece, BoxType type);
    static int get_level_float(int quality, BoxType type);

    // World drops

    /// The loot of an actor that died or was opened.
    void create_drop(const unit& cunit);
    /// One roll of drop table `id`, at strength `value`.
    void create_drop(vec3 pos, int id, float value);
    /// Puts an item down, at a free place near `pos` when `check_pos` is set.
    void create_drop(vec3 pos, const item_ptr& citem, bool check_pos);
    void create_drop_equip(vec3 pos, BoxType type);
    /// The nearest free place, at the hero's height.
    vec3 get_drop_pos(vec3 pos) const;
    /// The first drop closer than `dis`.
    ref<node> has_drop(vec3 pos, float dis) const;
    void remove_drop(node& drop);

    std::vector<ref<node>> m_drops;

    // Lists of items. Merging changes the count of the item that is merged in.

    static item_list& AddItem(item_list& items, const item_ptr& citem);
    /// Splits a stack into full stacks and a rest.
    static item_list takeapart_item(const item_ptr& citem);
    /// Trims rewards to what the bag can take, and tells the player when it does.
    static item_list& delete_overflow_item(item_list& rewards);

    /// What decomposing these pieces returns.
    static item_list decompose_recovery(const item_list& equips);
    static void decompose_recovery_sum(item_list& item_nums, int id, int nums);
    /// Swaps the pieces for the rewards, saves and shows the result; on success `decomposes` ends empty.
    static void decompose(const item_list& rewards, item_list& decomposes);

    /// Opens the purchase dialog for an offer of the refresh shop; `action` runs after a purchase.
    void buy_item(int item_id, const callback& action = {});
    void buy_item(const s_t_shop_re& offer, const callback& action = {});

private:
    void place_drop(vec3 pos, const item_ptr& citem);
    bool is_free(vec3 point) const;
    void confirm_purchase(const s_t_shop_re& offer, int units, const callback& action);
    void explain_refusal(const s_t_shop_re& offer);
};

}  // namespace dw
