// The gift packs, and the reward for the first purchase.

#include "online/recharge_manager.h"
#include "panels/shop/rules/rewards.h"
#include "panels/shop/shop_panel.h"
#include "platform/widgets/image.h"

namespace dw {
namespace {

constexpr int k_sound_offer_open = 76;
constexpr int k_sound_to_top_up = 77;
constexpr int k_sound_offer_close = 78;

struct pack_period {
    e_gift_type m_type;
    const char* m_tab;
    const char* m_used_up_key;
};

constexpr pack_period k_periods[] = {{e_gift_day_pack, "select/day", "t_localization_467"},
                                     {e_gift_week_pack, "select/week", "t_localization_468"},
                                     {e_gift_month_pack, "select/month", "t_localization_469"}};

bool show_reward_tip(e_gift_type type) {
    return std::ranges::any_of(config().m_gift, [&](const s_t_gift& pack) {
        return pack.m_type == type && packs::is_free(pack) && packs::get_count(pack) > 0;
    });
}

}  // namespace

/// The packs of the day, the week and the month: some for money, some for watching an ad.
class ui_giftpack : public component {
public:
    void fields(field_list& f) override {
        f("sub", m_sub);
        f("root", m_root);
        f("button_texture", m_button_texture);
        f("button_color", m_button_color);
    }

    void on_first_enable() override {
        for (const pack_period& period : k_periods)
            view(this, period.m_tab).on_click([this, &period] { select(period); });
        detail()["frame/close"].on_click(with_sound(ui_sound::k_click, [this] { detail().hide(); }));
    }

    void on_enable() override { select(k_periods[0]); }

private:
    enum e_look { k_ad_available, k_paid, k_ad_used_up };

    view detail() const { return view(this, "../ui_giftpack_detail"); }

    void select(const pack_period& chosen) {
        m_type = &chosen;
        update_select();
        view(m_root).clear();
        for (const s_t_gift& pack : config().m_gift) {
            if (pack.m_type == chosen.m_type && (packs::is_free(pack) || !on_taptap())) create_gift(pack);
        }
    }

    void update_select() {
        for (const pack_period& period : k_periods) {
            view(this, period.m_tab)["icon"].show(&period == m_type);
            view(this, period.m_tab)["reward_tip"].show(show_reward_tip(period.m_type));
        }
    }

    void create_gift(const s_t_gift& pack) {
        const view row = view(m_root).add_row(m_sub);
        const int count = packs::get_count(pack);
        row->set_name(std::to_string(pack.m_id));
        row["name"].text(pack.m_name);
        row["icon"].picture(pack.m_icon());
        show_rewards(row["items"], recharge_manager::contents_of(pack));
        row["limit"].show(pack.m_limit > 0)["des"].text(count > 0 ? tr_with("t_localization_504", count)
                                                                  : tr("t_localization_505"));
        style_button(row["button"], pack);
        row["button"].on_click(with_sound(
            ui_sound::k_click, [this, &pack] { packs::is_sold_out(pack) ? refuse("100312") : show_detail(pack); }));
    }

    void style_button(view target, const s_t_gift& pack) const {
        const e_look look = !packs::is_free(pack) ? k_paid : packs::get_count(pack) > 0 ? k_ad_available : k_ad_used_up;
        target.as<image>().m_back = m_button_texture.at(look);
        target.as<button>().set_interactable(look != k_ad_used_up);
        target["ad"].show(look != k_paid);
        const std::string caption = look == k_paid
                                        ? pack.m_price_lang
                                        : tr(look == k_ad_available ? "t_localization_466" : m_type->m_used_up_key);
        target["text"].text(caption).tint(m_button_color.at(look));
    }

    void show_detail(const s_t_gift& pack) {
        const view frame = detail().show()["frame"];
        frame["name"].text(pack.m_name);
        frame["icon"].picture(pack.m_icon());
        show_rewards(frame["scroll/root"], recharge_manager::contents_of(pack));
        style_button(frame["ok"], pack);
        frame["ok"].on_click(with_sound(ui_sound::k_click, [this, &pack] { take(pack); }));
    }

    void take(const s_t_gift& pack) {
        if (packs::is_sold_out(pack)) return refuse("100312");
        if (!packs::is_free(pack)) return buy_gift(*this, pack, pack.m_name, false, [this] { after_purchase(); });
        if (profile().is_bag_full(recharge_manager::contents_of(pack))) return refuse("100001");
        game().RewardAd([this, &pack] {
            recharge_manager::add_count(pack);
            game().show_add_reward(recharge_manager::contents_of(pack), false);
            after_purchase();
        });
    }

    void after_purchase() {
        detail().hide();
        select(*m_type);
    }

    ref<node> m_sub;
    ref<node> m_root;
    std::vector<shade> m_button_texture;  ///< Both by `e_look`.
    std::vector<color> m_button_color;
    const pack_period* m_type = k_periods;
};
DW_COMPONENT(ui_giftpack);

/// Offers a one-time reward to a player who has bought anything at all.
class ui_first_charge : public component {
public:
    void on_first_enable() override {
        const view frame(this, "frame");
        frame["bg"].picture(config().get_language_texture("firstcharge"));
        frame["close"].on_click([] { close_to_camp(k_sound_offer_close); });
        frame["get"].on_click([this] { claim(); });
        frame["charge"].on_click(with_sound(k_sound_to_top_up, [] { ui().show("ui_recharge"); }));

        m_rewards = packs::first_purchase_rewards(config().m_t_first_charge);
        show_rewards(frame["items"], m_rewards);
        for (int index = 0; index < std::ssize(m_rewards); ++index)
            frame["name"][index].text(m_rewards[index]->m_name());
    }

    void on_enable() override {
        game().play_sound(k_sound_offer_open);
        view(this, "frame/get").show(profile().m_first_charge && !profile().m_first_charge_get);
        view(this, "frame/charge").show(!profile().m_first_charge);
    }

private:
    void claim() {
        if (profile().is_bag_full(m_rewards)) return refuse("100025");
        profile().m_first_charge_get = true;
        ui().hide();
        game().show_add_reward(m_rewards, false);
        bus().add_message("get_first_charge");
    }

    item_list m_rewards;
};
DW_COMPONENT(ui_first_charge);

}  // namespace dw
