/*
 * Shows the three gacha boxes and carries a draw from the button to the revealed cards. A draw
 * checks for room in the bag, takes the payment or plays an ad, adds and saves the items, and then
 * runs the opening animation. The overlay can offer the same draw again, which goes back through
 * the same room check and payment. A draw_offer travels along the whole way, so the price shown
 * and the price taken come from one rule.
 */
#include "panels/shop/rules/gacha.h"
#include "panels/shop/shop_panel.h"
#include "platform/tween/tween.h"
#include "platform/widgets/graphic.h"

namespace dw {
namespace {

using gacha::k_blue_box;
using gacha::k_gold_box;
using gacha::k_purple_box;

constexpr int k_sound_summon = 73;
constexpr int k_sound_reveal = 75;
constexpr int k_ten_draws = 10;
/// Stands for the box after a free draw, which offers no drawing again.
constexpr int k_no_box = 0;
constexpr float k_seconds_between_cards = 0.07F;

const s_t_equip_draw& box_row(int id) { return need(config().get_t_equip_draw(id), "the box's row"); }
// Returns a reference, so the same function reads the flag and sets it. Every id but the blue
// box's leads to the purple flag, so pass only those two.
bool& free_draw_used(int id) { return id == k_blue_box ? profile().m_box_blue : profile().m_box_purple; }

/// What a button takes for its draws.
struct draw_offer {
    int m_box;
    int m_times = 1;
    bool m_takes_token = true;  ///< Before diamonds, when the player has one.

    // The purple box costs a token even when the player has none, which makes it unaffordable
    // then. Other boxes fall back to diamonds when the offer takes no token or none is held.
    bool costs_token() const {
        return m_box == k_purple_box || (m_takes_token && profile().has_item(box_row(m_box).m_item_id, 1));
    }
    // Any number of draws other than 1 gets the price of ten.
    int diamonds() const { return m_times == 1 ? box_row(m_box).m_diamond : box_row(m_box).m_diamond_10; }
    bool affordable() const {
        return costs_token() ? profile().has_item(box_row(m_box).m_item_id, 1)
                             : profile().has_res(e_res_slot_diamond, diamonds());
    }
    bool pay() const {
        return costs_token() ? profile().consume_item(box_row(m_box).m_item_id, 1)
                             : profile().sub_res(e_res_slot_diamond, diamonds());
    }
};

// With m_takes_token off, these two offers cost diamonds even when the player holds the box's
// token.
constexpr draw_offer k_gold_single{k_gold_box, 1, false};
constexpr draw_offer k_gold_ten{k_gold_box, k_ten_draws, false};

// Shows the tip itself when room is short, so callers only need to stop.
bool has_room_for(int places) {
    if (profile().is_bag_full(places)) refuse("100374");
    return !profile().is_bag_full(places);
}

}  // namespace

/// The three gacha boxes, and the overlay in which a draw is revealed.
class ui_draw : public component {
public:
    void fields(field_list& f) override {
        f("diamond_texture", m_diamond_texture);
        f("open_box_time", m_open_box_time);
    }

    void on_first_enable() override {
        wire_help(k_blue_box, "t_equip_draw_01", "t_equip_draw_02");
        wire_help(k_purple_box, "t_equip_draw_05", "t_equip_draw_06");
        wire_help(k_gold_box, "t_equip_draw_03", "t_equip_draw_04");
        for (const int id : {k_blue_box, k_purple_box}) {
            box(id)["free"].on_click([this, id] { draw_for_ad(id); });
            wire_draw(box(id)["single"], {id});
        }
        wire_draw(box(k_gold_box)["single"], k_gold_single);
        wire_draw(box(k_gold_box)["ten"], k_gold_ten);
        result()["frame/buttons/close"].on_click([this] { result().hide(); });
    }

    void on_enable() override {
        count_down_while_shown(*this, [this] { update_boxes(); });
    }

private:
    view box(int id) const {
        return view(this, id == k_blue_box ? "root/boxblue" : id == k_purple_box ? "root/boxpurple" : "root/boxgold");
    }
    view result() const { return view(this, "../ui_result"); }

    void wire_help(int id, const char* title, const char* text) {
        box(id)["help"].on_click(with_sound(ui_sound::k_click, [=] { show_help(title, text); }));
    }

    void wire_draw(view target, draw_offer offer) {
        target.on_click([this, offer] {
            // Room comes before payment: ten draws need ten places, and nothing is spent when they
            // are missing.
            if (!has_room_for(offer.m_times)) return;
            buy(offer);
            game().play_sound(ui_sound::k_click);
        });
    }

    void update_boxes() {
        for (const int id : {k_blue_box, k_purple_box}) {
            // The flag switches the box between two looks: the countdown with its clock after the
            // free draw, or the free button before it.
            const bool used = free_draw_used(id);
            box(id)["status/text"].text(used ? tr_with("t_localization_408", game().m_resetday_countdown())
                                             : tr("t_localization_436"));
            box(id)["status/clock"].show(used);
            box(id)["free"].show(!used);
            show_price(box(id)["single"], {id}, "x");
        }
        show_price(box(k_gold_box)["single"], k_gold_single, "x");
        show_price(box(k_gold_box)["ten"], k_gold_ten, "x");
        // The texts show what is left until the guarantee: a limit of 10 with a count of 3 shows
        // 7. The gold box has two such counts, one for purple and one for gold.
        box(k_purple_box)["pity"].text(tr_with("t_localization_410", gacha::k_purple_pity - profile().m_box2_count2));
        box(k_gold_box)["pity"].text(tr_with("t_localization_410", gacha::k_purple_pity - profile().m_box3_count2));
        box(k_gold_box)["gold_pity"].text(tr_with("t_localization_411", gacha::k_gold_pity - profile().m_box3_count3));
    }

    /// The price on a draw button, and the button's look, follow the purse.
    void show_price(view target, draw_offer offer, std::string_view diamond_prefix) const {
        // The handler keeps the prefix as a string of its own, since a string_view does not keep
        // its text alive.
        mark_by_purse(target, [this, target, offer, prefix = std::string(diamond_prefix)] {
            const s_t_equip_draw& row = box_row(offer.m_box);
            target["price/icon"].picture(offer.costs_token() ? row.m_item_icon() : m_diamond_texture);
            const view number = target["price/num"];
            // Three tokens show as "3/1", held against needed; a price of 280 diamonds with the
            // prefix "x" shows as "x280".
            number.text(offer.costs_token() ? fmt::format("{}/1", profile().get_item_num(row.m_item_id))
                                            : fmt::format("{}{}", prefix, offer.diamonds()));
            number.price_ink(offer.affordable());
            target.ready(offer.affordable());
        });
    }

    void buy(draw_offer offer) {
        // The draw happens only once the payment has gone through; otherwise a tip that depends on
        // the box is all that follows.
        if (offer.pay()) {
            paint_chest(offer.m_box);
            show_result(gacha::draw(offer.m_box, offer.m_times), offer.m_box, offer.m_times);
        } else {
            refuse(offer.m_box == k_purple_box ? "100313" : "100314");
        }
        // Runs after a refusal as well, so prices and counts on the boxes match the profile either
        // way.
        update_boxes();
    }

    void draw_for_ad(int id) {
        if (!has_room_for(1)) return;
        // The free draw is marked as used inside the ad's callback, so it remains available if
        // that callback does not run. The room check stands before the ad, so that nobody watches
        // one for a piece that does not fit.
        game().RewardAd([this, id] {
            free_draw_used(id) = true;
            paint_chest(id);
            // k_no_box hides both buttons for drawing again, while the chest is still painted with
            // the real id.
            show_result(gacha::draw(id, 1), k_no_box, 1);
            update_boxes();
        });
        game().play_sound(ui_sound::k_click);
    }

    /// The chest that bursts open is the drawn box's own, in its colours.
    void paint_chest(int id) const {
        for (const char* part : {"whole/lid", "whole/body"})
            result()["box"][part].tint(box(id)["chest"][part].as<graphic>().m_color);
    }

    /// The items are the player's, and saved, before the animation begins.
    void show_result(const item_list& items, int id, int times) {
        item_list shown;
        for (const item_ptr& each : items) {
            // Stacking empties an item that joins others in the bag, so the card shows one like it.
            shown.push_back(each->m_t_item->m_stack >= 2 ? create_item(each->id()) : each);
            profile().add_item(each, false, false);
        }
        // One save after the loop covers all the items, together with the payment made before
        // them.
        profile().save();

        // After drawing again, the overlay still shows the last cards, so the frame is hidden and
        // emptied before the chest appears.
        result().show()["frame"].hide()["root"].clear();
        game().play_sound(k_sound_summon);
        // The mask stays up until reveal takes it down, so the two calls belong together.
        ui().set_mask(true);
        ui_manager::play_live2d(*result()["box"].show(), "a2", false);
        // The list is copied into the action, as the local one is gone by the time the delay ends.
        bus().add_delay_action(this, "get_reward", m_open_box_time, [this, shown] { reveal(shown); });

        // After a free draw `offered` is false for both buttons, so offer_again returns before it
        // looks up a row for k_no_box.
        offer_again(result()["frame/buttons/single"], {id}, id != k_no_box && times == 1);
        offer_again(result()["frame/buttons/ten"], k_gold_ten, times > 1);
    }

    void offer_again(view target, draw_offer offer, bool offered) {
        target.show(offered);
        if (!offered) return;
        show_price(target, offer, "");
        target.on_click([this, offer] {
            // Room is checked afresh, because the draw just shown has put its own items in the
            // bag.
            if (has_room_for(offer.m_times)) buy(offer);
        });
    }

    void reveal(const item_list& items) {
        ui().set_mask(false);
        result()["box"].hide();
        game().play_sound(k_sound_reveal);
        float delay = 0;
        result()["frame"].show()["root"].list(result()["card"], items, [&](view card, const item_ptr& each) {
            card["icon"].add_item(each).on_click([each] { show_any_detail(each); });
            card["name"].text(each->m_name()).tint(each->get_quality_color());
            card["shine"].show(each->m_t_item->m_quality >= e_item_purple);
            card->set_local_scale(0.01F);
            // The delay grows before it is used: the first card starts after 0.07 seconds, the
            // second after 0.14 and the tenth after 0.7. Each starts at a hundredth of its size,
            // so it is barely visible until its turn.
            tween::scale(*card, 1, 0.3F).ease(e_ease::out_back).delay(delay += k_seconds_between_cards);
        });
    }

    std::string m_diamond_texture;
    float m_open_box_time = 1;
};
DW_COMPONENT(ui_draw);

}  // namespace dw
