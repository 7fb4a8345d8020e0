/*
 * Moves one piece of the hero's equipment onto a bench and raises its level step by step for gold
 * and iron. Choosing, taking out and enhancing all end in select, which stores the piece in
 * m_item, then rebuilds the list on the right and the bench on the left from it. The rules and
 * prices come from the smithing helpers, and the bench drawing is shared with the star page.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/rules/smithing.h"
#include "panels/character/shared/page_parts.h"
#include "panels/character/smith/workbench.h"
#include "platform/tween/tween.h"
#include "player/player.h"

namespace dw {

/// The page that raises the level of one piece for gold and iron.
class ui_blacksmith_enhance : public component {
public:
    void on_first_enable() override {
        bench()["icon"].on_click([this] { offer_take_out(); });
        bench()["enhance"].on_click([this] { enhance(); });
        // The grey twin runs the same method, so a tap on it can tell the player why the piece
        // cannot rise.
        bench()["enhance_off"].on_click([this] { enhance(); });
        offer_help(bench()["detail"], "t_blacksmith_dec_01", "t_blacksmith_dec_02");
    }

    void on_enable() override { select(nullptr); }

private:
    view bench() const { return {this, "left"}; }

    void select(item_ptr piece) {
        // m_item must change first, since both the list filter and the bench read it.
        m_item = std::move(piece);
        equip_list();
        equip_show();
    }

    void equip_list() {
        const item_list pieces =
            hero_equipment([&](const item_ptr& each) { return each != m_item && each->is_identify(); });
        list_items(view(this, "right/item"), pieces, [this](const item_ptr& piece, view icon) {
            offer_to_choose(*this, piece, [this, piece, icon] { choose(piece, icon); });
        });
    }

    void choose(const item_ptr& piece, view icon) {
        if (MaxEnhance(*piece)) return refuse("100021");
        // The piece reaches the bench when its flight ends; until then m_item still holds the
        // earlier one.
        icon_move(this, piece, icon.hide(), bench()["icon"], [this, piece] {
            game().play_sound(page_sound::k_placed);
            select(piece);
        });
    }

    void offer_take_out() {
        offer_piece(*this, m_item, "t_back_button_01", [this] {
            select(nullptr);
            game().play_sound(page_sound::k_tap);
        });
    }

    void equip_show() {
        mark_by_purse(bench(), [this] { show_button(); });
        bench()["effect"].hide();

        const int level = m_item ? m_item->m_equip->m_real_level : 0;
        const bool at_max = m_item && MaxEnhance(*m_item);
        show_on_bench(bench(), m_item);
        // Levels count from 1 while the player sees the gain: level 1 shows nothing and level 4
        // shows "+3".
        bench()["level"].text(level > 1 ? fmt::format("+{}", level - 1) : "");
        show_next_step(bench(), m_item, level + 1, 0, at_max);
        show_costs(at_max);
    }

    /// The enhance button, or its grey twin while the piece cannot rise.
    void show_button() const {
        std::string tip;
        const bool possible = canEnhance(m_item, tip);
        bench()["enhance"].show(possible);
        bench()["enhance_off"].show(!possible);
    }

    void show_costs(bool at_max) const {
        const view gold = bench()["res_show/gold"];
        const view iron = bench()["res_show/iron"];
        if (!m_item) {
            gold.cost(Constants::GoldId, 0).show()["num"].text("????");
            iron.cost(Constants::IronId, 0).show()["num"].text("????");
            return;
        }
        // At the top level the price is 0 and the next step is not looked up, so it is not
        // dereferenced there.
        gold.cost(Constants::GoldId, at_max ? 0 : next_enhance_step(*m_item)->m_gold);
        iron.cost(Constants::IronId, at_max ? 0 : next_enhance_step(*m_item)->m_iron);
    }

    void enhance() {
        if (std::string tip; !canEnhance(m_item, tip)) {
            game().play_sound(page_sound::k_tap);
            if (m_item) game().show_tip(tip);
            return;
        }
        game().show_attr_change([&] { enhance_piece(*m_item); });
        player& me = profile();
        me.update_resonance_level();
        me.complete_mission(e_mission_type::enhance, {1});
        // Read after enhance_piece has run, so that the mission gets the new level.
        me.complete_mission(e_mission_type::enhance_level, {m_item->m_equip->m_real_level});

        // Redrawing comes before the effect, because equip_show hides "effect" and would cut it
        // off.
        select(m_item);
        replay(bench()["effect"]);
        celebrate(bench());
        for (const char* figure : {"level", "res_show/gold/num", "res_show/iron/num"})
            tween::pulse(*bench()[figure], 0.3F);
    }

    item_ptr m_item;
};

DW_COMPONENT(ui_blacksmith_enhance);

}  // namespace dw
