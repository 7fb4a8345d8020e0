// The top-up panel's shell, and its monthly card.

#include "panels/shop/shop_panel.h"

namespace dw {
namespace {

struct store_tab {
    const char* m_button;
    const char* m_page;
    bool m_on_taptap;
};

constexpr store_tab k_tabs[] = {{"tab_recommend", "ui_recommend", false},
                                {"tab_giftpack", "ui_gift", true},
                                {"tab_charge", "ui_vip", false},
                                {"tab_draw", "ui_draw", true}};

}  // namespace

/// Holds the monthly card, the gift packs, the diamonds with the VIP pages, and the gacha boxes.
class ui_recharge : public component, public INpcTalk {
public:
    void on_first_enable() override {
        for (int index = 0; index < std::ssize(k_tabs); ++index) {
            tab_button(index).show(!on_taptap() || k_tabs[index].m_on_taptap).on_click([this, index] {
                select(index);
            });
        }
        view(this, "close/RawImage").on_click([] {
            profile().save();
            close_to_camp();
        });
    }

    bool show_tab(int index) override {
        // Its own resource bar leads here too, and must not stack it on itself.
        if (!ui().is_open("ui_recharge")) ui().show("ui_recharge");
        if (index >= 0 && index < std::ssize(k_tabs)) select(index);
        return true;
    }

private:
    view tab_button(int index) const { return view(this, "menu/menu")[k_tabs[index].m_button]; }

    void select(int chosen) {
        for (const char* overlay : {"ui_vip_detail", "ui_giftpack_detail", "ui_result"}) view(this, overlay).hide();
        for (int index = 0; index < std::ssize(k_tabs); ++index) {
            for (const char* marker : {"select", "icon_select", "text_select"})
                tab_button(index)[marker].show(index == chosen);
            view(this, k_tabs[index].m_page).hide().show(index == chosen);
        }
        game().play_sound(ui_sound::k_click);
    }
};
DW_COMPONENT(ui_recharge);

/// The monthly card: diamonds at once, and two things a day for thirty days.
class ui_recommend : public component {
public:
    void fields(field_list& f) override { f("card_id", card_id); }

    void on_first_enable() override {
        view(this, "frame/buy").on_click(with_sound(ui_sound::k_click, [this] {
            buy_gift(*this, card(), card().m_des, true, [this] { show_days(); });
        }));
    }

    void on_enable() override {
        view(this, "frame/now/num").text(card().m_dimaonds);
        view(this, "frame/daily/num").text(card().get_value(1));
        view(this, "frame/extra/icon").picture(icon_of(card().get_value_int(2)));
        view(this, "frame/extra/num").text(card().get_value(3));
        view(this, "frame/buy").text(card().m_price_lang);
        show_days();
    }

private:
    const s_t_gift& card() const { return need(config().get_t_gift(card_id), "the monthly card's row"); }

    void show_days() {
        const int days = (profile().m_monthly_card_end - game().m_systime.date()).days();
        view(this, "frame/gettip").text(tr_with("t_localization_386", days) + tr("t_localization_387")).show(days > 0);
    }

    int card_id = 0;
};
DW_COMPONENT(ui_recommend);

}  // namespace dw
