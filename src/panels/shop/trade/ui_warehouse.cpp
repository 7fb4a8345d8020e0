/*
 * Lists the hero's bag and the profile's warehouse in two grids; clicking an entry opens its
 * pop-up, whose button moves it to the other side. Both lists belong to the profile, so a move
 * changes the profile first and the grids are then rebuilt from it. The panel's own state is the
 * chosen tab, which filters the warehouse grid alone.
 */
#include "panels/character/skills/ui_stone_detailed.h"
#include "panels/shop/shop_panel.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_item_detailed.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr int k_sound_tab = 30;
constexpr int k_sound_open = 58;
constexpr int k_sound_put_in = 59;
constexpr int k_sound_take_out = 60;
constexpr int k_sound_sort = 61;

// These names are compared with m_seleted_tab, which select_menu takes from the name of a toggle's
// node, so the two sets of names must agree. "tab_all" is not among them, as show_warehouse
// handles it before asking here.
std::string_view tab_of(const item& entry) {
    switch (entry.m_t_item->m_warehouse) {
        case e_item_warehouse::e_item_equip: return "tab_equip";
        case e_item_warehouse::e_item_food: return "tab_food";
        case e_item_warehouse::e_item_build: return "tab_build";
        default: return "tab_other";
    }
}

/// The best quality first, then by id.
std::pair<int, int> sort_rule(const item_ptr& entry) { return {-entry->m_t_item->m_quality, entry->id()}; }

bool may_be_dropped(const item& entry) {
    return !contains(std::array{e_item_material, e_item_gift_pack, e_item_pack_gold, e_item_pack_iron}, entry.type());
}

}  // namespace

/// Moves items between the bag and the warehouse. Closing it saves.
class ui_warehouse : public component, public INpcTalk, public IMessage {
public:
    void fields(field_list& f) override {
        f("item_root", m_item_root);
        f("warehouse_root", m_warehouse_root);
    }

    bool show_tab(int) override {
        if (!is_open(e_feature::warehouse)) return false;
        // Set before the panel is shown, because on_enable looks up the toggle of this name.
        m_seleted_tab = "tab_all";
        ui().show("ui_warehouse");
        game().play_sound(k_sound_open);
        return true;
    }

    void on_first_enable() override {
        bus().add_handle(this);
        view(this, "left/slot/add").on_click([] { refuse("100141"); });
        view(this, "left/sort").on_click(with_sound(k_sound_sort, [this] { sort(); }));
        view(this, "close").on_click(with_sound(ui_sound::k_button, close));
        for (toggle* tab : at<toggle_group>("menu").toggles())
            tab->m_on_change.add(this, [this, tab](bool) { select_menu(*tab); });
    }

    void on_enable() override {
        at("menu").at<toggle>(m_seleted_tab).set_on_silently(true);
        refresh();
    }

    void message(const s_message& message) override {
        // A message that comes while the panel is not live can be ignored, since on_enable
        // refreshes anyway.
        if (is_live() && message.m_type == "restart_ui_warehouse") refresh();
    }

private:
    void refresh() {
        show_item();
        show_warehouse();
        update_volume();
    }

    void update_volume() {
        view(this, "left/slot/size").text(fmt::format("{}/{}", profile().m_warehouse.size(), vip_row().m_warehouse));
    }

    void select_menu(const toggle& tab) {
        // The toggle that goes off gives the sound and the one that comes on redraws, so a change
        // of tab that switches both is heard once.
        if (!tab.is_on()) return game().play_sound(k_sound_tab);
        m_seleted_tab = tab.owner().name();
        show_warehouse();
    }

    void show_item() {
        const view grid = view(m_item_root).clear();
        std::vector<callback> fills;
        // Slots before k_bag_start are not listed. Empty slots are null and must be skipped before
        // the type is read; keys are left out, so they cannot be stored from here.
        for (const item_ptr& entry : profile().hero().m_items | std::views::drop(k_bag_start)) {
            if (!entry || entry->type() == e_item_key) continue;
            fills.emplace_back([this, grid, entry] {
                grid.add_item(entry).on_click(
                    [this, entry] { offer(entry, "t_warehouse_button_02", [this, entry] { put_in(entry); }); });
            });
        }
        fill_in_sight(grid, fills);
    }

    void show_warehouse() {
        const view grid = view(m_warehouse_root).clear();
        std::vector<callback> fills;
        // Unlike the bag, this list is read without a null check, so m_warehouse must hold no
        // empty entries.
        for (const item_ptr& entry : profile().m_warehouse) {
            if (m_seleted_tab != "tab_all" && m_seleted_tab != tab_of(*entry)) continue;
            fills.emplace_back([this, grid, entry] {
                grid.add_item(entry).on_click(
                    [this, entry] { offer(entry, "t_warehouse_button_03", [this, entry] { take_out(entry); }); });
            });
        }
        fill_in_sight(grid, fills);
    }

    /// Opens the entry's pop-up with a button that makes the move.
    void offer(const item_ptr& entry, const char* caption_key, const callback& move) {
        // Generic because the cards and pop-ups differ in type. The handler copies `move`, whose
        // original is a temporary of the click, but refers to `popup`, which belongs to the game
        // and not to this call. The pop-up is hidden even when the move was refused.
        const auto wire = [&](auto& card, auto& popup) {
            card.show_button(tr(caption_key)).m_on_click.add(this, [move, &popup] {
                move();
                popup.hide();
            });
        };
        if (entry->type() == e_item_equip) {
            wire(game().m_equip_detailed->show_alone(entry), *game().m_equip_detailed);
        } else if (entry->type() == e_item_stone) {
            wire(game().m_stone_detailed->show_alone(entry, true), *game().m_stone_detailed);
        } else {
            game().m_item_detailed->show(entry, nullptr, may_be_dropped(*entry));
            wire(*game().m_item_detailed, *game().m_item_detailed);
        }
    }

    void put_in(const item_ptr& entry) {
        // The warehouse has to accept the entry before the bag gives it up; on a refusal the bag
        // is left as it was.
        if (!profile().add_warehouse(entry)) return refuse("100041");
        profile().remove_item(entry);
        game().play_sound(k_sound_put_in);
        profile().complete_mission(e_mission_type::warehouse, {1});
        refresh();
    }

    void take_out(const item_ptr& entry) {
        // The room is checked beforehand because the result of add_item is not looked at.
        if (profile().is_bag_full(entry)) return refuse("100025");
        profile().add_item(entry, false, false);
        profile().remove_warehouse(entry);
        game().play_sound(k_sound_take_out);
        refresh();
    }

    void sort() {
        // Reorders the profile's own list, so the new order outlasts the panel. Qualities 3, 5, 5
        // with ids 7, 9, 2 give the keys (-3, 7), (-5, 9), (-5, 2) and so the ids 2, 9, 7.
        std::ranges::stable_sort(profile().m_warehouse, {}, sort_rule);
        show_warehouse();
    }

    static void close() {
        ui().hide();
        dismiss_keeper(Constants::DonkeyId);
        bus().add_message("refresh_quick_bar");
        // The moves and the sort do not call save themselves, so this call comes after all of
        // them.
        profile().save();
    }

    ref<node> m_item_root;
    ref<node> m_warehouse_root;
    std::string m_seleted_tab = "tab_all";
};
DW_COMPONENT(ui_warehouse);

}  // namespace dw
