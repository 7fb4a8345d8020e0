/*
 * Raises a piece by one star at the cost of two copies of it. The first choice goes to m_item and
 * the next two to m_consumes, and refresh then redraws the bench and narrows the list to what can
 * be added next. Melting runs in stages: two icons fly to the piece, an effect plays under a mask,
 * and raise_star then discards the copies and adds the star.
 */
#include <array>

#include "core/sys.h"
#include "panels/character/rules/smithing.h"
#include "panels/character/shared/page_parts.h"
#include "panels/character/smith/workbench.h"
#include "platform/tween/tween.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"

namespace dw {

/// The page that melts two copies of a piece into it for a star.
class ui_blacksmith_star : public component {
public:
    void on_first_enable() override {
        bench()["icon"].on_click([this] { offer_take_out(); });
        bench()["up_star"].on_click([this] { up_star(); });
        bench()["up_star_off"].on_click([this] { up_star(); });
        offer_help(bench()["detail"], "t_blacksmith_dec_03", "t_blacksmith_dec_04", "ui_blacksmith_star");
    }

    void on_enable() override {
        bench()["effect"].hide();
        clear_bench();
    }

private:
    static constexpr float k_melt_time = 0.5F;

    view bench() const { return {this, "left"}; }
    view consume_cell(int id) const { return bench()["platform/consume"][id]["icon"]; }
    bool check_consumes() const { return m_consumes[0] && m_consumes[1]; }

    void clear_bench() {
        // The pieces stay with the player; the bench just lets go of them. The copies go together
        // with the main piece because they were chosen to match it.
        m_item = nullptr;
        m_consumes = {};
        refresh();
    }

    void refresh() {
        equip_show();
        equip_list();
    }

    bool can_upstar(std::string& tip) const {
        // An empty tip is what means yes. The missing piece is tested first because max_star is
        // given the dereferenced pointer.
        tip = !m_item ? tr("100036") : max_star(*m_item) ? tr("100011") : !check_consumes() ? tr("100038") : "";
        return tip.empty();
    }

    void equip_list() {
        const item_list pieces = hero_equipment([&](const item_ptr& each) {
            return each->is_identify() && (!m_item || (is_star_copy(*m_item, *each) && !contains(m_consumes, each)));
        });
        list_items(view(this, "right/item"), pieces, [this](const item_ptr& piece, view icon) {
            offer_to_choose(*this, piece, [this, piece, icon] { choose(piece, icon); });
        });

        // An empty list is normal once both copies are placed, so it counts as stuck only before
        // that.
        const bool is_stuck = pieces.empty() && !check_consumes();
        const view hint = view(this, "right/des_0").text(tr(m_item ? "t_blacksmith_tips_03" : "t_blacksmith_tips_01"));
        const view note = view(this, "right/none").show(is_stuck);
        if (is_stuck) note["text"].text(tr(m_item ? "t_blacksmith_tips_04" : "t_blacksmith_tips_02"));
        tween::pulse(*hint);
    }

    void choose(const item_ptr& piece, view icon) {
        if (check_consumes()) return refuse("100037");
        if (max_star(*piece)) return refuse("100011");

        // The first empty place wins: if copy 0 was taken back while copy 1 stayed, the next piece
        // goes to 0. The check above ensures that one of the two is free.
        const int free_place = m_consumes[0] ? 1 : 0;
        // Picked before the assignment below, which may set m_item and would then send the icon to
        // a copy's cell.
        const view target = m_item ? consume_cell(free_place) : bench()["icon"];
        (m_item ? m_consumes[free_place] : m_item) = piece;
        icon_move(this, piece, icon.hide(), target, [this] {
            game().play_sound(page_sound::k_placed);
            refresh();
        });
    }

    void offer_take_out() {
        offer_piece(*this, m_item, "t_back_button_01", [this] {
            clear_bench();
            game().play_sound(page_sound::k_tap);
        });
    }

    void show_consume(int id) {
        offer_piece(*this, m_consumes[id], "t_back_button_01", [this, id] {
            m_consumes[id] = nullptr;
            refresh();
            game().play_sound(page_sound::k_tap);
        });
    }

    void equip_show() {
        std::string tip;
        // can_upstar must run before the next line, which reads the tip it fills.
        bench()["up_star"].show(can_upstar(tip));
        bench()["up_star_off"].show(!tip.empty());
        show_on_bench(bench(), m_item);
        show_next_step(bench(), m_item, 0, m_item ? m_item->m_equip->m_star + 1 : 0, m_item && max_star(*m_item));
        for (int id = 0; id < std::ssize(m_consumes); ++id) {
            const view cell = consume_cell(id).clear();
            if (m_consumes[id]) cell.add_item(m_consumes[id]).on_click([this, id] { show_consume(id); });
        }
    }

    void up_star() {
        if (std::string tip; !can_upstar(tip)) return game().show_tip(tip);
        icon_move(this, m_consumes[0], consume_cell(0).clear(), bench()["icon"], [] {});
        // The second flight alone carries on to the effect; the first has nothing to do on
        // landing.
        icon_move(this, m_consumes[1], consume_cell(1).clear(), bench()["icon"], [this] {
            ui().set_mask(true);
            replay(bench()["effect"]);
            bus().add_delay_action(this, "up_star", k_melt_time, [this] { raise_star(); });
        });
    }

    void raise_star() {
        ui().set_mask(false);
        // The copies may have been let go during the delay, for instance by on_enable. Copies are
        // stored only while m_item is set and are cleared with it, so this test covers m_item too.
        if (!check_consumes()) return;
        for (const item_ptr& copy : std::exchange(m_consumes, {})) profile().discard_item(copy);
        game().show_attr_change([&] { ++m_item->m_equip->m_star; });
        profile().complete_mission(e_mission_type::startup, {1});
        refresh();
        celebrate(bench());
    }

    item_ptr m_item;
    std::array<item_ptr, 2> m_consumes;
};

DW_COMPONENT(ui_blacksmith_star);

}  // namespace dw
