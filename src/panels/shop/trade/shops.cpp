// The two shops of the camp, which share the layout of their offers.

#include "panels/character/skills/ui_stone_detailed.h"
#include "panels/shop/rules/rewards.h"
#include "panels/shop/shop_panel.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/scroll.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "ui/widgets/reward_popups.h"
#include "ui/widgets/ui_item_detailed.h"

namespace dw {
namespace {

constexpr int k_sound_close = 37;
constexpr int k_sound_bought = 51;
constexpr int k_fixed_shop_keeper = 300140104;
constexpr float k_bag_fade_seconds = 0.5F;

void init_sub(view row, const s_t_shop& offer, const std::string& name, int bought, callback choose) {
    const view frame = row["frame"];
    const bool sold_out = bought >= offer.limit;
    row->set_name(std::to_string(offer.ID));
    frame["icon"].picture(offer.icon)["num"].text(batch_size(offer) >= 2 ? std::to_string(batch_size(offer)) : "");
    frame["name"].text(name);
    frame["diamond"].picture(icon_of(offer.exchange));
    frame["price"].text(offer.price).price_ink(offer.exchange, offer.price);
    frame["limit/num"].text(fmt::format("{}/{}", offer.limit - bought, offer.limit));
    frame["soldout"].show(sold_out);
    frame["soldout_icon"].picture(config().get_language_texture("soldout_rui")).show(sold_out);
    frame.on_click(std::move(choose)).as<button>().set_enabled(!sold_out);
}

/// The purchase flies from a pop-up's icon into a bag that appears for it.
void show_get_effect(node& bag, const node& from, int item_id) {
    const auto fade = [&bag](float alpha) {
        tween::kill(bag);
        bag.at<rect>(".").m_alpha = 1 - alpha;
        tween::fade(bag, alpha, k_bag_fade_seconds);
    };
    fade(1);
    game().m_get_effect->init(from.position(), bag, icon_of(item_id), 0, [fade] { fade(0); });
}

}  // namespace

/// The fixed shop. Its stock comes back with every trip into a dungeon; until then what was bought stays bought, a quit
/// included.
class ui_shop : public component, public INpcTalk {
public:
    bool show_tab(int) override {
        ui().show("ui_shop");
        return true;
    }

    void on_first_enable() override {
        view(this, "close").on_click(with_sound(k_sound_close, [] {
            dismiss_keeper(k_fixed_shop_keeper);
            profile().save();
            ui().hide();
        }));
    }

    void on_enable() override {
        show_offers();
        at<scroll>("frame/items").scroll_to_top();
    }

private:
    void show_offers() {
        view(this, "frame/items/root").list(at("item_sub"), config().m_shop, [this](view row, const s_t_shop& offer) {
            lay_out(row, offer);
        });
    }

    void lay_out(view row, const s_t_shop& offer) {
        init_sub(row, offer, offer.name, profile().m_supplies_record.get(offer.ID), [this, &offer] { show(offer); });
    }

    void show(const s_t_shop& offer) {
        const item_ptr goods = create_item(offer.item);
        if (goods->type() == e_item_stone) {
            ui_stone_detailed& popup = *game().m_stone_detailed;
            ui_stone_des& card = *popup.m_stone_des.at(0);
            card.show(goods, offer);
            popup.show(goods);
            card.show_button(tr("t_shop_button_01")).m_on_click.add(this, [&, this] {
                if (buy(offer, card.at("icon"))) popup.hide();
            });
        } else {
            ui_item_detailed& popup = *game().m_item_detailed;
            popup.show_buy(goods, offer, batch_size(offer));
            popup.pick_num(1, 1);
            popup.show_button(tr("t_shop_button_01")).m_on_click.add(this, [&, this] {
                if (buy(offer, popup.at("frame/icon"))) popup.hide();
            });
        }
    }

    bool buy(const s_t_shop& offer, const node& icon) {
        if (!profile().buy_item(offer.item, batch_size(offer), offer.exchange, offer.price)) return false;
        ++profile().m_supplies_record[offer.ID];
        game().show_tip(tr("100026"));
        game().play_sound(k_sound_bought);
        show_get_effect(at("bag"), icon, offer.item);
        show_offers();
        return true;
    }
};
DW_COMPONENT(ui_shop);

/// The shop whose stock comes back each day, or at once for diamonds. Its tab 1 is the sale panel.
class ui_shop_re : public component, public INpcTalk, public IMessage {
public:
    bool show_tab(int index) override {
        const bool open = index == 0 ? is_open(e_feature::refresh_shop) : index == 1 && ask_lock(e_feature::selling);
        if (open) ui().show(index == 0 ? owner().name() : "ui_sale");
        return open;
    }

    void on_first_enable() override {
        bus().add_handle(this);
        view(this, "frame/refresh").on_click([this] { init_refresh(); });
        view(this, "ui_refresh/frame/cancel").on_click([this] { view(this, "ui_refresh").hide(); });
        view(this, "ui_refresh/frame/ok").on_click([this] { refresh(); });
        view(this, "close").on_click(with_sound(ui_sound::k_trader_parts, [] {
            profile().save();
            ui().hide();
            game().play_sound(k_sound_close);
        }));
    }

    void on_enable() override {
        show_shop();
        at<scroll>("frame/items").scroll_to_top();
        count_down_while_shown(*this, [this] { refresh_time(); });
    }

    void message(const s_message& message) override {
        if (is_live() && message.m_type == "refresh_shop_re") show_shop();
    }

private:
    static int refresh_price() { return need(config().get_t_price(profile().m_shop_refresh_count + 1)).m_shop_price; }

    void show_shop() {
        view(this, "ui_refresh").hide();
        const view list = view(this, "frame/items/root").clear();
        for (const s_t_shop_re& offer : config().m_shop_re) {
            if (offer.exchange == Constants::GoldId && offer.m_unlock()) lay_out(list.add_row(at("item_sub")), offer);
        }
    }

    /// The rows stay where they are: only what they say of the stock and the purse changes.
    void show_prices() {
        const view list = view(this, "frame/items/root");
        for (const s_t_shop_re& offer : config().m_shop_re) {
            if (list->find(std::to_string(offer.ID))) lay_out(list[offer.ID], offer);
        }
    }

    void lay_out(view row, const s_t_shop_re& offer) {
        const auto bought = [this, &offer] {
            show_get_effect(at("bag"), game().m_item_detailed->at("frame/icon"), offer.item);
            show_prices();
        };
        init_sub(row, offer, create_item(offer.item)->m_name(), profile().m_shop_record.get(offer.ID),
                 [&offer, bought] { game().m_item_manager->buy_item(offer, bought); });
    }

    void refresh_time() { view(this, "frame/time/time").text(game().m_resetday_countdown()); }

    void init_refresh() {
        const view frame = view(this, "ui_refresh").show()["frame"];
        frame["diamond/price"].text(refresh_price()).price_ink(Constants::DiamondId, refresh_price());
        const int left = std::max(0, vip_row().m_shop_ref - profile().m_shop_refresh_count);
        frame["left"].text(tr_with("shop_restock_left", left)).tint(theme_color(left > 0 ? "text" : "bad"));
    }

    void refresh() {
        if (profile().m_shop_refresh_count >= vip_row().m_shop_ref) return refuse("100108");
        if (!profile().sub_res(e_res_slot_diamond, refresh_price())) return refuse("100024");
        ++profile().m_shop_refresh_count;
        profile().m_shop_record.clear();
        show_shop();
        game().show_tip(tr("100142"));
    }
};
DW_COMPONENT(ui_shop_re);

}  // namespace dw
