/*
 * Raises the level of a slot rather than of a piece, paying gold and iron. select_slot is the
 * centre: it stores m_slot, repaints the slot buttons, shows the current and next bonus, and lists
 * the price. enhance pays and stores the new level, then runs the same drawing again and refreshes
 * the character panel held in m_left.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/rules/smithing.h"
#include "panels/character/shared/page_parts.h"
#include "panels/character/shared/ui_charactor.h"
#include "player/player.h"

namespace dw {

/// The page that raises the level of an equipment slot, which adds to whatever is worn there.
class ui_enhance_ex : public component {
public:
    void fields(field_list& f) override {
        f("left", m_left);
        f("icon_root", m_icon_root);
        f("res_root", m_res_root);
        f("res_sub", m_res_sub);
        f("active_color", m_active);
        f("negative_color", m_negative);
    }

    void on_first_enable() override {
        view(this, "right/enhance").on_click([this] { enhance(); });
        offer_help(view(this, "right/detail"), "t_blacksmith_dec_01", "t_blacksmith_dec_02");
        for (const e_item_slot slot : k_equip_slots) slot_button(slot).on_click([this, slot] { select_slot(slot); });
    }

    void on_enable() override {
        for (const e_item_slot slot : k_equip_slots) slot_button(slot)["effect"].hide();
        m_left->show_equip(true);
        update_resonance();
        select_slot(get_min_slot());
    }

private:
    static constexpr int k_sound_slot_raised = 108;
    /// A slot's first level, which adds nothing.
    static constexpr int k_no_bonus_level = 1;

    view slot_button(e_item_slot slot) const { return view(m_icon_root)[slot]; }

    // Stored levels start at 1 and are shown one lower: slots at levels 3 and 1 read "+2" and
    // "+0", and if 1 is the lowest, the number on the right is 0.
    void update_resonance() const {
        for (const e_item_slot slot : k_equip_slots)
            slot_button(slot)["num"].text(fmt::format("+{}", slot_level(slot) - 1));
        view(this, "right/back/num").text(lowest_slot_level() - 1);
    }

    void select_slot(e_item_slot chosen) {
        m_slot = chosen;
        for (const e_item_slot slot : k_equip_slots) {
            slot_button(slot)["light"].show(slot == chosen);
            slot_button(slot)["num"].tint(slot == chosen ? m_active : k_white);
            slot_button(slot)["icon"].tint(slot == chosen ? m_active : m_negative);
        }
        show_attr();

        const view costs = view(m_res_root).clear();
        // At the last level there is no next step and the price list stays empty. A part that
        // costs nothing gets no row.
        if (const s_t_enhance* step = next_slot_step(chosen)) {
            if (step->m_gold > 0) costs.add_row(m_res_sub).cost(Constants::GoldId, step->m_gold);
            if (step->m_iron > 0) costs.add_row(m_res_sub).cost(Constants::IronId, step->m_iron);
        }
        const view button(this, "right/enhance");
        mark_by_purse(view(this, "right"), [this, button] {
            std::string tip;
            button.ready(can_enhance_slot(m_slot, tip));
        });
    }

    void show_attr() const {
        const auto& bonuses = need(config().get_t_equip_parts(m_slot), "a slot's bonus row").m_attr;
        const s_t_enhance& now = need(config().get_t_enhance(slot_level(m_slot)), "a slot's enhance row");
        const s_t_enhance* next = next_slot_step(m_slot);
        const bool worn = profile().get_item(m_slot) != nullptr;
        for (const e_unit_attribute att : k_sheet_attributes) {
            // An attribute that the slot does not raise counts as 0 here, which hides its row.
            const float base = bonuses.contains(att) ? bonuses.at(att) : 0;
            // With a piece on, the figure is the real change on the sheet; an empty slot falls
            // back on the slot's own base value.
            const auto bonus_at = [&](const s_t_enhance& step) {
                return worn ? sheet_bonus_at(att, step) : attribute_text(att, slot_bonus_at(base, step));
            };
            const view row = view(this, "right/attr")[att].show(base > 0);
            row["name"].text(attribute_name(att));
            row["now"].text(bonus_at(now));
            // As on the enhance page, only a figure that rises looks gained.
            const std::string shown_next = next ? bonus_at(*next) : "MAX";
            // The texts are compared, not the numbers, so a gain too small to change the printed
            // figure is not marked. "MAX" differs from the figure and is marked.
            row["next"].text(shown_next).tint(theme_color(shown_next == bonus_at(now) ? "text" : "good"));
        }
    }

    /// What the slot at a step adds to the sheet beside it, counted as the sheet counts and rounds, so that the rise
    /// shown here is the rise that the sheet will show.
    std::string sheet_bonus_at(e_unit_attribute att, const s_t_enhance& step) const {
        // Each total goes through attribute_shown before the subtraction. With rounding to the
        // nearest whole, totals of 100.4 and 102.6 become 100 and 103 and give 3, where rounding
        // the bare difference of 2.2 would give 2.
        const auto on_sheet = [&](int level) {
            return attribute_shown(att, sheet_att_with_slot_at(m_slot, level, att));
        };
        return attribute_text(att, static_cast<float>(on_sheet(step.m_id) - on_sheet(k_no_bonus_level)));
    }

    void enhance() {
        if (std::string tip; !can_enhance_slot(m_slot, tip)) {
            game().show_tip(tip);
            return game().play_sound(page_sound::k_click);
        }
        player& me = profile();
        // The check above must fail at the last level, as this pointer is used without a test. The
        // step is fetched before the level changes, so the price, the new level and the mission
        // share one row.
        const s_t_enhance& step = *next_slot_step(m_slot);
        pay_for(step);
        game().show_attr_change([&] { me.m_enhance_levels[m_slot] = step.m_id; });
        me.complete_mission(e_mission_type::enhance_ex_count, {1});
        me.complete_mission(e_mission_type::enhance_ex_level, {step.m_id});
        // Saved after the payment, the level and the missions, so that the save holds them
        // together.
        me.save();

        update_resonance();
        select_slot(m_slot);
        m_left->show_equip(true);
        m_left->show_data();
        replay(view(m_left->slot_cell(m_slot), "effect"));
        replay(slot_button(m_slot)["effect"]);
        game().play_sound(page_sound::k_anvil);
        game().play_sound(k_sound_slot_raised);
    }

    ref<ui_charactor> m_left;
    ref<node> m_icon_root;
    ref<node> m_res_root;
    ref<node> m_res_sub;
    color m_active = k_white;
    color m_negative = k_white;
    e_item_slot m_slot = e_item_null;
};

DW_COMPONENT(ui_enhance_ex);

}  // namespace dw
