#include "panels/shop/shop_panel.h"
#include "player/local_flags.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/ui_icon_manager.h"
#include "ui/widgets/ui_item_detailed.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_sound_nothing = 0;
constexpr int k_sound_select = 17;
constexpr int k_sound_unselect = 49;
constexpr int k_sound_full = 50;
constexpr std::size_t k_most_entries = 16;

/// Bag entries, each with the number of it that is to be sold.
using selection = ordered_map<item_ptr, int>;

bool is_sellable(const item& entry) {
    return entry.type() == e_item_usable || entry.type() == e_item_material || entry.type() == e_item_build;
}

int sale_recovery(const selection& chosen) {
    int gold = 0;
    for (const auto& [entry, count] : chosen) gold += entry->m_t_item->m_sale_num * count;
    return gold;
}

/// Takes from the very entries that were chosen, not from whichever stack of that item comes last.
void hand_over(const selection& chosen) {
    for (const auto& [entry, count] : chosen) {
        entry->m_num -= count;
        if (entry->m_num <= 0) profile().discard_item(entry);
    }
}

void show_sale_help() { show_help("t_localization_253", "t_localization_254"); }

}  // namespace

/// Sells supplies, materials and traps from the bag for gold.
class ui_sale : public component {
public:
    void on_first_enable() override {
        view(this, "left/sale").on_click([this] { sale(); });
        view(this, "left/detail").on_click(show_sale_help);
        view(this, "close").on_click(with_sound(ui_sound::k_trader_parts, [] {
            ui().hide();
            bus().add_message("refresh_quick_bar");
        }));
        if (first_time("ui_sale")) show_sale_help();
    }

    void on_enable() override {
        m_sale.clear();
        screen();
    }

private:
    void screen() {
        bag_list();
        sale_list();
    }

    void bag_list() {
        const view grid = view(this, "right/item/items/root").clear();
        for (const item_ptr& entry : profile().hero().m_items) {
            const int left = entry && is_sellable(*entry) ? entry->m_num - m_sale.get(entry) : 0;
            if (left <= 0) continue;
            const view icon = grid.add_item(entry).on_click([this, entry, left] { ask_how_many(entry, left); });
            icon.as<ui_item_icon>().SetNum(left);
        }
    }

    void sale_list() {
        const view slots(this, "left/item/items/root");
        ui_icons().remove_child_icon(*slots);
        for (int slot = 0; const auto& [entry, count] : m_sale) {
            const view icon =
                slots[slot++]["icon"].add_item(entry).on_click([this, entry = entry] { offer_to_keep(entry); });
            icon.as<ui_item_icon>().SetNum(count);
        }
        showSaleResult(sale_recovery(m_sale));
    }

    void showSaleResult(int gold) { view(this, "left/res_show/num").text(gold > 0 ? std::to_string(gold) : "???"); }

    void ask_how_many(const item_ptr& entry, int left) {
        ui_item_detailed& popup = *game().m_item_detailed;
        popup.show_sale(entry);
        popup.pick_num(1, left);
        popup.show_button(tr("t_warehouse_button_02")).m_on_click.add(this, [this, entry, &popup] {
            const bool has_room = m_sale.size() < k_most_entries;
            has_room ? void(m_sale[entry] += popup.m_num()) : refuse("100184");
            game().play_sound(has_room ? k_sound_select : k_sound_full);
            popup.hide();
            screen();
        });
    }

    void offer_to_keep(const item_ptr& entry) {
        ui_item_detailed& popup = *game().m_item_detailed;
        popup.show(entry, nullptr, false);
        popup.show_button(tr("t_back_button_01"))
            .m_on_click.add(this, with_sound(k_sound_unselect, [this, entry, &popup] {
                                m_sale.erase(entry);
                                popup.hide();
                                screen();
                            }));
    }

    void sale() {
        const int gold = sale_recovery(m_sale);
        if (gold <= 0) return game().play_sound(k_sound_nothing);
        const item_list rewards{create_item(Constants::GoldId, gold)};
        if (profile().is_bag_full(rewards, static_cast<int>(m_sale.size()))) return refuse("100001");
        hand_over(std::exchange(m_sale, {}));
        profile().complete_mission(e_mission_type::sale, {1});
        game().show_add_reward(rewards, false);
        game().play_sound(ui_sound::k_click);
        screen();
    }

    selection m_sale;
};
DW_COMPONENT(ui_sale);

}  // namespace dw
