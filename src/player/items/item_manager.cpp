/*
 * Creates items from ids, saves and random tables, splits and merges stacks, and works out what
 * dismantled equipment returns. The chance tables meet in pick_drop: open_chest and drop_item
 * differ in the roll they pass it, and draw first picks a table by weight for the profile's chest
 * level. A drawn piece keeps its initial level until the two level steps are applied,
 * set_level_enhance first and set_level_float after it. Several of these calls return null when
 * nothing fits, which the caller has to test for.
 */
#include "player/items/item_manager.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/base/weighted.h"
#include "platform/formats/xml.h"
#include "player/items/gune.h"
#include "player/items/item.h"
#include "player/items/stacking.h"
#include "player/player.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_lowest_drawn_level = 2;

/// The amount of a resource that grows with the strength of its source. `name` leads the names of its two constants.
int scaled_amount(const std::string& name, float strength, const s_t_item& row) {
    // The base does not depend on the strength. With a base of 10, a rate of 2, a strength of 5
    // and a row value of 3 the amount is 40.
    const float rate = config().get_const_float(name + "_standard_rate");
    return to_int(config().get_const_float(name + "_base") + rate * strength * row.get_value_float(1));
}

int resource_amount(const s_t_item& row, float strength) {
    if (row.m_type != e_item_res) return 1;
    switch (row.get_value_int(0)) {
        case e_res_slot_gold: return scaled_amount("Gold", strength, row);
        case e_res_slot_iron: return scaled_amount("Meteorite", strength, row);
        case e_res_slot_exp: return scaled_amount("EXP", strength, row);
        // Diamonds come in the fixed amount of their row, whatever the strength.
        case e_res_slot_diamond: return row.get_value_int(1);
        default: return 1;
    }
}

}  // namespace

DW_COMPONENT(item_manager);

// The qualifier is needed: the member hides the free function of the same name and would otherwise
// call itself.
item_ptr item_manager::create_item(int id, int num) { return dw::create_item(id, num); }

item_ptr item_manager::create_item(pugi::xml_node element, save_corrections& corrections) {
    auto made = std::make_shared<item>();
    made->load_xml(element, corrections);
    return made;
}

// Star and level are stored as given, without bounding them to the tables. An id of another kind
// of item gives null, while one without a row already fails in create_item.
item_ptr item_manager::create_equip(int id, int star, int level) {
    item_ptr made = create_item(id);
    if (!made->m_equip) {
        log_error("不是装备！");
        return nullptr;
    }
    made->m_equip->m_star = star;
    made->m_equip->m_real_level = level;
    return made;
}

item_ptr item_manager::create_random_item(int slot, int quality) {
    std::vector<int> ids;
    for (const s_t_item& row : config().m_items) {
        if (row.m_type == e_item_equip && row.m_slot == slot && row.m_quality == quality) ids.push_back(row.m_id);
    }
    return ids.empty() ? nullptr : create_item(random_pick(ids));
}

item_ptr item_manager::create_random_item(int id) {
    const s_t_item* row = open_chest(id);
    return row ? create_item(row->m_id) : nullptr;
}

const s_t_item* item_manager::open_chest(int id) { return pick_drop(id, random_float()); }

const s_t_item* item_manager::drop_item(int id) {
    float roll = random_float();
    const gune* luck = profile().m_unit ? profile().hero().get_unlocked_gune(e_lian_cai) : nullptr;
    // The talent changes only the roll; the table and the choice within a tier stay the same. The
    // smaller the roll, the lower the tier it can reach.
    if (luck) {
        roll = ratio(roll, luck->get_float(0));
        log_info("敛财 ");
    }
    return pick_drop(id, roll);
}

// Each m_pro is the upper end of a tier, and the lowest one not below the roll wins. With tiers at
// 0.1, 0.4 and 1, a roll of 0.05 takes the first, 0.3 the second and 0.7 the last.
const s_t_item* item_manager::pick_drop(int id, float r) {
    // If no entry reaches the roll this stays 1, so a table that ends at 0.4 gives null for a roll
    // of 0.7.
    float tier = 1;
    for (const s_t_drop& entry : config().m_drops) {
        if (entry.m_id == id && entry.m_pro >= r) tier = std::min(tier, entry.m_pro);
    }
    std::vector<const s_t_item*> prizes;
    for (const s_t_drop& entry : config().m_drops) {
        // Comparing floats exactly works because the tier was copied from an entry or is the 1 it
        // started with.
        if (entry.m_id != id || entry.m_pro != tier) continue;
        if (const s_t_item* row = config().get_t_item(entry.m_res_id)) prizes.push_back(row);
    }
    return prizes.empty() ? nullptr : random_pick(prizes);
}

item_ptr item_manager::drop_res(int id, float value) {
    item_ptr made = create_item(id);
    made->m_num = resource_amount(*made->m_t_item, value);
    return made;
}

item_ptr item_manager::draw(BoxType type) {
    const s_t_exp_chest& level = need(config().get_t_exp_chest(profile().m_box_level), "the chest level's row");
    const std::optional<int> table = type == BoxType::Bronze ? pick_weighted(level.m_silver_id, level.m_silver_pro)
                                                             : pick_weighted(level.m_gold_id, level.m_gold_pro);
    // When the weights yield no table, the draw goes on with id 0; a null result is logged and
    // passed to the caller.
    item_ptr drawn = create_random_item(table.value_or(0));
    if (!drawn) log_error("卡池没有该道具");
    return drawn;
}

void item_manager::set_level_enhance(equip& piece) { piece.m_real_level = profile().m_box_level; }

void item_manager::set_level_float(equip& piece, BoxType type) {
    // The offset is added to the level the piece has now, which is why set_level_enhance comes
    // first. Level 5 with an offset of -4 would be 1 and is raised to 2, which players see as 1.
    const int level = piece.m_real_level + get_level_float(piece.m_t_item->m_quality, type);
    piece.m_real_level = std::max(level, k_lowest_drawn_level);
}

int item_manager::get_level_float(int quality, BoxType type) {
    std::vector<int> offsets;
    std::vector<int> weights;
    for (const s_t_equip_draw_float& row : config().m_equip_draw_float) {
        offsets.push_back(row.m_level);
        // The box type picks the set of weights and the quality picks the weight within it.
        weights.push_back((type == BoxType::Bronze ? row.m_pro : row.m_pro_gold).at(quality));
    }
    return pick_weighted(offsets, weights).value_or(0);
}

item_list& item_manager::AddItem(item_list& items, const item_ptr& citem) {
    // Asked before the stacks are filled, while the list is still as the caller passed it.
    const bool has_rest = needs_entry(items, *citem);
    fill_stacks(items, *citem);
    // The list takes the passed item itself, not a copy, so later changes to it show in both
    // places.
    if (has_rest) items.push_back(citem);
    return items;
}

item_list item_manager::takeapart_item(const item_ptr& citem) {
    const int limit = citem->m_t_item->m_stack;
    // A limit of 0 or 1 leaves the item whole. Otherwise new items are made and the original is
    // left unchanged.
    if (limit <= 1) return {citem};
    item_list stacks;
    int left = citem->m_num;
    // The strict comparison avoids an empty last stack: with a limit of 99, 250 becomes 99, 99 and
    // 52, and 198 becomes 99 and 99.
    for (; left > limit; left -= limit) stacks.push_back(create_item(citem->id(), limit));
    stacks.push_back(create_item(citem->id(), left));
    return stacks;
}

item_list item_manager::decompose_recovery(const item_list& equips) {
    item_list returns;
    for (const item_ptr& piece : equips) {
        if (!piece || !piece->m_equip) continue;
        const auto& row = need(config().get_t_equip_decomp(piece->m_t_item->m_quality), "a decomposition row");
        decompose_recovery_sum(returns, Constants::GoldId, row.gold);
        decompose_recovery_sum(returns, Constants::IronId, row.iron);
        if (row.item != 0) decompose_recovery_sum(returns, row.item, row.item_num);
    }
    return returns;
}

void item_manager::decompose_recovery_sum(item_list& item_nums, int id, int nums) {
    if (nums <= 0) return;
    const item_ptr added = create_item(id, nums);
    const auto same = std::ranges::find(item_nums, id, &item::id);
    const bool is_unlimited = added->m_t_item->m_stack == 0;
    // A stack limit of 0 means no limit, so returns of 100 and 50 end up as one entry of 150.
    // Limited items go through AddItem instead.
    if (is_unlimited && same != item_nums.end()) {
        (*same)->m_num += nums;
    } else {
        AddItem(item_nums, added);
    }
}

}  // namespace dw
