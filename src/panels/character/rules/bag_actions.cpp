/*
 * Carries out what the bag's buttons promise: casting an item, opening chests and packs, composing
 * fragments and cashing idle income. Those that can refuse test first and spend last, so a refusal
 * leaves the bag as it was and answers null or an empty list. What comes out of a chest or a pack
 * is left for the caller to grant, while a composed piece is added here.
 */
#include "panels/character/rules/bag_actions.h"

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "player/items/gift_pack.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_sound_too_few_fragments = 80;

/// The bag cells that are free again once one of the item is spent.
int cells_freed_by_one(const item& citem) { return profile().release_bag_space(citem.id(), 1); }

/// Shows the tip, and stands for the empty answer of a refusal.
template <class Nothing>
Nothing refuse(std::string_view key) {
    // The caller names the type, so `{}` becomes a null item_ptr or an empty item_list.
    game().show_tip(tr(key));
    return {};
}

}  // namespace

bool is_prohibit_use() {
    const player& me = profile();
    const bool stunned = me.hero().has_buffer_type(e_type_buffer::e_stun);
    // At the camp the tip about the camp wins over the one about the stun. Death alone blocks the
    // use without a tip.
    if (me.m_at_home || stunned) game().show_tip(tr(me.m_at_home ? "100149" : "100153"));
    return me.m_at_home || stunned || me.m_unit->is_die();
}

void cast_usable(const item_ptr& citem) {
    player& me = profile();
    // The action must be in place before use_item(), whose cast may call for it. It holds its own
    // item_ptr, so it doesn't depend on the stack surviving the last line.
    me.m_unit->set_event_action("add_identify", [citem] { profile().add_identify(citem); });
    me.use_item(*citem);
    me.consume_item(citem->id(), 1);
}

item_ptr open_one_chest(const item_ptr& chest) {
    // The prize is drawn before the chest is spent, so an empty draw or a full bag costs nothing.
    // The next try draws anew.
    item_ptr prize = item_manager::create_random_item(chest->m_t_item->get_value_int(0));
    if (!prize) return refuse<item_ptr>("bag_chest_stuck");
    // The cell of a last chest counts as free, so that chest can make room for its own prize.
    if (profile().is_bag_full({prize}, cells_freed_by_one(*chest))) return refuse<item_ptr>("100001");
    profile().consume_item(chest->id(), 1);
    return prize;
}

item_list open_one_pack(const item_ptr& pack) {
    if (!may_open_pack(*pack)) return refuse<item_list>("100110");
    item_list contents = pack_contents(*pack);
    if (profile().is_bag_full(contents, cells_freed_by_one(*pack))) return refuse<item_list>("100001");
    profile().consume_item(pack->id(), 1);
    return contents;
}

item_ptr compose_fragments(const item_ptr& fragments) {
    player& me = profile();
    const int needed = fragments->m_t_item->m_stack;
    if (fragments->m_num < needed) {
        game().play_sound(k_sound_too_few_fragments);
        return refuse<item_ptr>("100144");
    }
    item_ptr piece = create_item(fragments->m_t_item->get_value_int(0));
    // With 20 needed, holding exactly 20 empties the cell and the piece can take it, so the bag
    // isn't tested. Holding 25 leaves 5 in the cell, and the piece needs room of its own.
    const bool frees_its_cell = fragments->m_num == needed;
    if (!frees_its_cell && me.is_bag_full(piece)) return refuse<item_ptr>("100001");

    fragments->m_num -= needed;
    // The stack goes before the piece comes, or a full bag would have no cell for it.
    if (frees_its_cell) me.remove_item(fragments);
    me.add_item(piece, false, false);
    return piece;
}

item_ptr cash_idle_pack(const item_ptr& pack) {
    const time_span span = time_span::from_minutes(pack->m_t_item->get_value_int(0));
    // The pack's first value is a time in minutes: 120 stands for two hours of income. Gold packs
    // ask for resource 0, the others for resource 1.
    item_ptr income = profile().caculate_res(span, pack->type() == e_item_pack_gold ? 0 : 1);
    if (!income) return refuse<item_ptr>("bag_no_income");
    profile().consume_item(pack->id(), 1);
    return income;
}

}  // namespace dw
