/*
 * Moves goblins between the list of free ones and the working places, and shows the income that
 * results. The profile's m_goblins_use holds the ids of those at work, and both sides are drawn
 * from it. A click opens the shared pop-up with a button for dispatch or recall; either one
 * changes that list and calls Init, which redraws everything.
 */
#include "panels/shop/camp/ui_goblin_detailed.h"
#include "panels/shop/rules/idle_rewards.h"
#include "panels/shop/shop_panel.h"

namespace dw {

/// Sends freed goblins to work, which raises the idle rewards.
class ui_dispatch : public component {
public:
    static constexpr int GOBLIN_COUNT = 6;

    void fields(field_list& f) override {
        f("res_sub", res_sub);
        f("goblin_sub", goblin_sub);
    }

    void on_first_enable() override {
        view(this, "close").on_click(with_sound(ui_sound::k_button, [] { ui().hide(); }));
        // The lock covers its place only while the place is beyond the allowance, so this refusal
        // is heard only there.
        for (int slot = 0; slot < GOBLIN_COUNT; ++slot)
            view(this, "left/goblin_root")[slot]["lock"].on_click([] { refuse("100143"); });
    }

    void on_enable() override { Init(); }

private:
    void Init() {
        for (int slot = 0; slot < GOBLIN_COUNT; ++slot) show_slot(slot);
        // Init runs again after each dispatch and recall, so the old rows must go first or they
        // would pile up.
        view(this, "left/reward_root").clear();
        add_income("gold", Constants::GoldId, idle::res_per(idle::restype::Gold), "");
        add_income("iron", Constants::IronId, idle::res_per(idle::restype::Iron), "");
        add_income("exp", Constants::ExpId, idle::res_per(idle::restype::Exp), "");
        // The key row always stands for one key; what varies is the time it takes, given by the
        // text.
        add_income("keys", Constants::BronzeKeyId, 1, idle::chest_minutes_text());
        bag();
    }

    void show_slot(int slot) {
        const view place = view(this, "left/goblin_root")[slot];
        // Places fill from the first on, in the order of dispatch: with two goblins at work,
        // places 0 and 1 are taken and the rest are empty.
        const bool taken = slot < std::ssize(profile().m_goblins_use);
        // An allowance of 2 leaves places 0 and 1 open and locks 2 to 5.
        place["lock"].show(slot >= vip_row().m_goblins);
        place["icon"].show(taken);
        if (!taken) return;
        const s_t_goblins& goblin =
            need(config().get_t_goblins(profile().m_goblins_use[slot]), "a dispatched goblin's row");
        place["icon"].picture(goblin.m_icon()).on_click(with_sound(ui_sound::k_button, [this, &goblin] {
            game().m_goblin_detailed->show(goblin);
            // Must follow show, which hides both buttons of the pop-up.
            game().m_goblin_detailed->show_remove(tr("t_localization_273"), [this, &goblin] { recall(goblin); });
        }));
    }

    void add_income(const char* name, int item_id, int count, const std::string& minutes) {
        // An income that amounts to nothing gets no row.
        if (count < 1) return;
        const view row = view(this, "left/reward_root").add_row(res_sub);
        row->set_name(name);
        row["num"].text(tr_with("t_localization_278", count, minutes));
        row["num/icon"].picture(icon_of(item_id));
    }

    /// Lists the goblins that are free to be sent.
    void bag() {
        const view list = view(this, "right/goblin_root").clear();
        for (const s_t_goblins& goblin : config().m_goblins) {
            // Goblins not yet freed and those already at work are left out, so a goblin is never
            // on both sides.
            if (!goblin.m_unlock() || contains(profile().m_goblins_use, goblin.m_id)) continue;
            const view entry = list.add_row(goblin_sub);
            entry->set_name(std::to_string(goblin.m_id));
            entry["icon"].picture(goblin.m_icon()).on_click(with_sound(ui_sound::k_button, [this, &goblin] {
                // The click keeps a reference to the configuration's row, not a copy, so the row
                // must outlive this entry.
                game().m_goblin_detailed->show(goblin);
                game().m_goblin_detailed->show_button(tr("t_localization_277"), [this, &goblin] { dispatch(goblin); });
            }));
        }
    }

    void dispatch(const s_t_goblins& goblin) {
        // The free goblins stay clickable when all places are taken, so the limit is checked here,
        // at the last moment.
        if (std::ssize(profile().m_goblins_use) >= vip_row().m_goblins) return refuse("100190");
        add_once(profile().m_goblins_use, goblin.m_id);
        Init();
        report_once("first_goblins_num");
    }

    void recall(const s_t_goblins& goblin) {
        // The goblins sent after this one each move up a place, which leaves no gap in the row.
        std::erase(profile().m_goblins_use, goblin.m_id);
        Init();
    }

    ref<node> res_sub;
    ref<node> goblin_sub;
};
DW_COMPONENT(ui_dispatch);

}  // namespace dw
