/*
 * Trades items for other items or for currency, and trims rewards to the room in the bag. buy_item
 * opens the detail dialog, whose button leads to confirm_purchase or, when no unit can be chosen,
 * to explain_refusal. decompose and confirm_purchase change the player first and save afterwards,
 * so that one save holds the whole trade.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/controls/button.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/ui_item_detailed.h"

namespace dw {
namespace {

constexpr int k_sound_nothing_chosen = 0;
constexpr int k_sound_bought = 51;
constexpr int k_diamond_tab = 2;

// Only the id and the count carry over; the rest of an item is made anew.
item_list copies_of(const item_list& items) {
    item_list copies;
    for (const item_ptr& each : items) copies.push_back(create_item(each->id(), each->m_num));
    return copies;
}

}  // namespace

item_list& item_manager::delete_overflow_item(item_list& rewards) {
    int missing = 0;
    ordered_map<int, int> room_by_index;
    if (!profile().is_bag_full(rewards, missing, room_by_index)) return rewards;

    std::vector<int> topped_up;
    // Walks from the back because erasing a reward shifts those behind it. This needs the entries
    // in rising index order, so that the indexes still to come stay valid.
    for (auto entry = room_by_index.end(); missing > 0 && entry != room_by_index.begin(); --missing) {
        const auto [index, room] = *--entry;
        const int id = rewards[index]->id();
        // What still fits onto the bag's stacks is kept, once for each kind of item, in the last reward of that kind.
        if (room > 0 && add_once(topped_up, id)) {
            const item_ptr last = *std::ranges::find(rewards.rbegin(), rewards.rend(), id, &item::id);
            // Rewards of one kind at indexes 1 and 3, with room 5 and two missing: index 3 comes
            // first, gets the count 5 and stays; index 1 is then erased, since its kind was
            // already topped up.
            last->m_num = room;
            if (last == rewards[index]) continue;
        }
        rewards.erase(rewards.begin() + index);
    }
    game().show_tip(tr("100191"));
    return rewards;
}

void item_manager::decompose(const item_list& rewards, item_list& decomposes) {
    player& me = profile();
    if (rewards.empty()) return game().play_sound(k_sound_nothing_chosen);
    // Asked before a piece is discarded, so a refusal leaves `decomposes` as it was.
    if (me.is_bag_full(rewards, 1)) return game().show_tip(tr("100001"));

    for (; !decomposes.empty(); decomposes.pop_back()) me.discard_item(decomposes.back());
    // Copies go into the bag, where stacking eats their counts; the originals are shown.
    for (const item_ptr& reward : copies_of(rewards)) me.add_item(reward, false, false);
    me.complete_mission(e_mission_type::decompose, {1});
    me.save();
    ui().show_decompose_root(rewards);
}

void item_manager::buy_item(int item_id, const callback& action) {
    buy_item(need(config().get_t_shop_re(item_id), "the item's shop offer"), action);
}

void item_manager::buy_item(const s_t_shop_re& offer, const callback& action) {
    ui_item_detailed& details = *game().m_item_detailed;
    details.show_buy(create_item(offer.item), offer, to_int(offer.num));
    // The handler holds the offer by reference, so the row must outlive the button; `action` is
    // copied. The units are read at the click, when the player has made a choice.
    details.show_button(tr("t_shop_button_01")).m_on_click.add(this, [this, &offer, action] {
        const int units = game().m_item_detailed->m_num();
        units > 0 ? confirm_purchase(offer, units, action) : explain_refusal(offer);
    });
}

void item_manager::confirm_purchase(const s_t_shop_re& offer, int units, const callback& action) {
    player& me = profile();
    // With 10 items to a unit at a price of 30, three units ask for 30 items and cost 90. On
    // failure nothing is recorded and the dialog stays open.
    if (!me.buy_item(offer.item, units * to_int(offer.num), offer.exchange, units * offer.price)) return;

    // Counts units, not items, because explain_refusal compares this record with the offer's
    // limit.
    me.m_shop_record[offer.ID] += units;
    if (offer.item == Constants::GoldKeyId) config().custon_event("buy_key_num");
    game().m_item_detailed->hide();
    game().show_tip(tr("100026"));
    game().play_sound(k_sound_bought);
    me.complete_mission(e_mission_type::buy_item, {1});
    // Runs before the save, so what it changes in the player is saved too.
    if (action) action();
    me.save();
}

void item_manager::explain_refusal(const s_t_shop_re& offer) {
    // The limit comes first: once it is reached, more currency would not help.
    if (profile().m_shop_record.get(offer.ID) >= offer.limit) return game().show_tip(tr("100409"));
    if (offer.exchange == Constants::DiamondId && config().platform() == e_platform::Google) {
        ui().show_confirm_normal(tr("t_localization_521"), [] {
            game().m_item_detailed->hide();
            ui().show("ui_recharge", k_diamond_tab);
        });
        return;
    }
    game().show_tip(config().get_t_language("100107", need(config().get_t_item(offer.exchange)).m_name));
}

}  // namespace dw
