/*
 * Runs the card shop of a survival run: it deals cards into slots, sells them for coins and deals
 * again for a price. m_show_cards holds the offer and its locks, index for index with the nodes in
 * m_cards. Opening the panel pauses play and deals only if a reset_survival message has come since
 * the last deal; otherwise the old offer is still there. Buying and refreshing change the run's
 * coins and counters first and then redraw prices, since the refresh price depends on them.
 * Dealing itself is a coroutine that fills the empty slots one after another.
 */
#include "ui/panels/ui_buy_card.h"

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/tween/tween_animation.h"
#include "platform/widgets/image.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "ui/panels/card_rules.h"
#include "units/hero/unit_survival_mode.h"
#include "world/hero_lookup.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

constexpr float k_first_deal_delay = 0.3F;
constexpr float k_deal_interval = 0.08F;
constexpr float k_flash_seconds = 0.5F;
constexpr int k_tutorial_card = 30700;
// Counted from zero, so the card lies in the third slot.
constexpr size_t k_tutorial_slot = 2;

unit_survival_mode& survival() { return need(current_run(), "the run"); }

// The row depends on the number of the purchase to come, so callers pass m_buy_num + 1. A map or
// row that is missing is a fault.
const s_t_shop_card_pro& odds_for(int purchase) {
    return need(config().get_t_shop_card_pro(need(world().m_t_map, "the map").m_card_pro, purchase),
                "the card shop's row");
}

bool is_tutorial() {
    const s_t_map* map = profile().m_last_dungeon.first;
    return map && map->m_map_id == Constants::TutorialMapId && !has_flag("first_buy_card");
}

// The result indexes the backgrounds and both colour lists, so each needs four entries. Skills and
// fillers fall under 0.
size_t card_class(e_card_type type) {
    switch (type) {
        case e_card_type::Trap:
        case e_card_type::Item: return 1;
        case e_card_type::Buff:
        case e_card_type::AttFixed: return 2;
        case e_card_type::uav: return 3;
        default: return 0;
    }
}

}  // namespace

DW_COMPONENT(ui_buy_card);

void ui_buy_card::fields(field_list& f) {
    f("cards", m_cards);
    f("backgrounds", m_backgrouds);
    f("name_colors", m_name_colors);
    f("des_colors", m_des_colors);
    f("flops", m_flops);
}

void ui_buy_card::on_first_enable() {
    bus().add_handle(this);
    view(this, "reset/button").on_click([this] { refresh(); });
    view(this, "close/RawImage").on_click([this] { close(); });
    view(this, "ui_item_detailed").on_click([this] { view(this, "ui_item_detailed").hide(); });
    for (size_t index = 0; index < m_cards.size(); ++index) {
        view(m_cards[index]).on_click([this, index] { buy(index); });
        // lock1 is shown while the slot is unlocked, so clicking it locks; lock2 undoes that.
        for (const bool locks : {true, false}) {
            view(m_cards[index], locks ? "lock1" : "lock2").on_click([this, index, locks] {
                set_locked(index, locks);
                game().play_sound(ui_sound::k_button);
            });
        }
    }
}

void ui_buy_card::on_enable() {
    pause_play(true);
    // Must be set before start_fresh(), whose deal uses it up to choose the delayed start.
    first = true;
    if (std::exchange(m_reset, false)) start_fresh();
    update_coins();
    // Comes after the fresh deal, which resets the card count that the price is based on.
    update_price();
    view(this, "ui_item_detailed").hide();
}

void ui_buy_card::message(const s_message& message) {
    // The reset is only noted here; the cards are dealt when the panel is next enabled.
    if (message.m_type == "reset_survival") m_reset = true;
}

void ui_buy_card::close() {
    view(this).hide();
    pause_play(false);
    game().play_sound(ui_sound::k_button);
}

void ui_buy_card::start_fresh() {
    m_card_num = static_cast<int>(m_cards.size());
    // Wipes the locks along with the cards, so show() below skips no slot.
    m_show_cards.assign(m_cards.size(), {});
    show(survival().m_buy_num + 1);
    for (const e_card_type type : {e_card_type::Trap, e_card_type::Skill, e_card_type::Buff}) update_flops(type);
}

void ui_buy_card::show(int num) {
    for (size_t index = 0; index < m_show_cards.size(); ++index) {
        if (m_show_cards[index].m_locked) continue;
        // An empty card marks the slot for dealing. It also takes the old card out of the offer,
        // so the same card may be drawn again.
        m_show_cards[index].m_card = nullptr;
        view(m_cards[index]).hide()["../ui_card_pick"].hide();
    }
    const auto reveal = [this, num] {
        run([this, num]() -> task<> {
            // The mask stays up for the whole deal. A fault while dealing is caught and logged, so
            // the lines after it still run and lift the mask.
            ui().set_mask(true);
            try {
                co_await show_card(num);
            } catch (const fault& error) {
                log_error("dealing cards: {}", error.what());
            }
            game().play_sound(ui_sound::k_button);
            ui().set_mask(false);
        });
    };
    // The first deal waits for the panel to pop in.
    std::exchange(first, false) ? bus().add_delay_action(this, "wait_effect", k_first_deal_delay, reveal) : reveal();
}

task<> ui_buy_card::show_card(int num) {
    // The tutorial deals one fixed card and leaves the other slots empty. The flag set below makes
    // this happen once; later deals take the usual path.
    if (is_tutorial()) {
        story_manager::_instance->talk("shop_guide_buy");
        update_card(k_tutorial_slot, need(config().get_t_shop_card(k_tutorial_card), "the tutorial's card"));
        set_flag("first_buy_card", "1");
        co_return;
    }
    // The run is checked again on each pass, because it may end during the wait between two cards
    // and survival() would then fault.
    for (size_t index = 0; index < m_show_cards.size() && current_run(); ++index) {
        // Slots that still hold a card are the locked ones.
        if (m_show_cards[index].m_card) continue;
        std::vector<const s_t_shop_card*> on_offer;
        // Gathered anew for each slot, so the cards dealt a moment ago count as on offer too.
        std::ranges::transform(m_show_cards, std::back_inserter(on_offer), &offer::m_card);
        // When nothing can be drawn, the slot stays hidden and empty, and the deal goes on after
        // the usual pause.
        if (const s_t_shop_card* card = draw_card(odds_for(num), survival(), on_offer)) update_card(index, *card);
        co_await seconds(k_deal_interval);
    }
}

void ui_buy_card::update_card(size_t index, const s_t_shop_card& card) {
    // Stored first, because update_coins() below tints prices only for slots that hold a card.
    m_show_cards.at(index).m_card = &card;
    set_locked(index, false);
    const view slot = view(m_cards[index]).show();
    const size_t look = card_class(card.m_type);
    slot.as<image>().m_back = m_backgrouds.at(look);
    slot.as<image>().m_border = m_name_colors.at(look);
    slot["icon"].picture(card.m_icon());
    slot["name"].text(card.m_name).tint(m_name_colors.at(look));
    slot["des"].text(card.m_des).tint(m_des_colors.at(look));
    // Quality 1 is dealt only for a family the run does not own yet.
    slot["new"].show(card.m_quality == 1);
    slot["price"].text(card.m_price);
    show_level(slot, card);
    tween_animation::restart_all(*slot);
    update_coins();
    game().play_sound(ui_sound::k_card_dealt);
}

// Single-use cards, items and fillers show no level. Others show a row of stars, or the starb mark
// alone once the card is the highest of its family.
void ui_buy_card::show_level(view slot, const s_t_shop_card& card) {
    const bool levels = card.m_type != e_card_type::Item && card.m_type != e_card_type::OnceSkill &&
                        card.m_type < e_card_type::FillSkill;
    const bool highest = card.m_quality == card.m_quality_max();
    slot["starb"].show(levels && highest);
    int level = 0;
    for (node* star : slot["stars"].show(levels && !highest)->children()) {
        // Stars are counted from 1. For quality 2 of 4 with five stars, the first four show, the
        // first two are gold, the second twinkles and the fifth is hidden.
        star->set_active(++level <= card.m_quality_max());
        tween_animation& twinkle = view(*star, "gold").show(level <= card.m_quality).as<tween_animation>();
        level == card.m_quality ? twinkle.restart() : twinkle.rewind();
    }
}

void ui_buy_card::set_locked(size_t index, bool locked) {
    m_show_cards[index].m_locked = locked;
    view(m_cards[index], "lock1").show(!locked);
    view(m_cards[index], "lock2").show(locked);
}

// All refusals come before the first change, so a refused purchase costs nothing and leaves the
// card in its slot.
void ui_buy_card::buy(size_t index) {
    const s_t_shop_card& card = need(m_show_cards[index].m_card, "the card on offer");
    unit_survival_mode& run = survival();
    if (run.m_coins() < card.m_price) return refuse("100276");
    if (const std::string refusal = family_refusal(card, run); !refusal.empty()) return refuse(refusal);

    run.set_coins(run.m_coins() - card.m_price);
    run.add_shop_card(card);
    ++run.m_buy_num;
    --m_card_num;
    // Clears card and lock. The reference card points at the card itself, not into the slot, so it
    // can still be used below.
    m_show_cards[index] = {};
    update_coins();
    // Must follow both counters: the purchase number selects the odds row, and the unsold cards
    // enter the price.
    update_price();
    update_flops(card.m_type);

    // The flash lies beside the slot, not inside it, so it can be seen while the slot is hidden.
    const view flash = view(m_cards[index]).hide()["../ui_card_pick"].show();
    bus().add_delay_action(this, "wait", k_flash_seconds, [flash] { flash.hide(); });
    game().play_sound(ui_sound::k_card_bought);
}

void ui_buy_card::refresh() {
    game().play_sound(ui_sound::k_button);
    unit_survival_mode& run = survival();
    // m_reset_price is the value last shown, so whatever changes its inputs has to call
    // update_price() afterwards.
    if (run.m_coins() < m_reset_price) return refuse("100277");
    run.set_coins(run.m_coins() - m_reset_price);
    show(run.m_buy_num + 1);
    ++run.m_reset_num;
    // Locked cards count as unsold as well, so the next price is based on the full number of
    // slots.
    m_card_num = static_cast<int>(m_cards.size());
    update_price();
    update_coins();
}

void ui_buy_card::update_price() {
    m_reset_price = refresh_price(odds_for(survival().m_buy_num + 1), m_card_num, survival().m_reset_num);
    view(this, "reset/num").text(m_reset_price).tint(good_or_bad(survival().m_coins() >= m_reset_price));
}

void ui_buy_card::update_coins() {
    const int coins = survival().m_coins();
    view(this, "coin/num").text(coins);
    // Any change of coins can alter what is affordable, so the price of each offered card is
    // tinted again.
    for (size_t index = 0; index < m_show_cards.size(); ++index) {
        if (const s_t_shop_card* card = m_show_cards[index].m_card)
            view(m_cards[index], "price").tint(good_or_bad(coins >= card->m_price));
    }
}

void ui_buy_card::update_flops(e_card_type type) {
    // Attribute cards have no limit of their own; they stand behind the buffs.
    if (type == e_card_type::AttFixed) type = e_card_type::Buff;
    // The order of the types must match that of the titles and of the shelves in m_flops. Types
    // not listed, such as items, have no shelf.
    constexpr std::array k_types{e_card_type::Trap, e_card_type::Buff, e_card_type::Skill};
    constexpr std::array k_titles{"t_localization_363", "t_localization_364", "t_localization_365"};
    const auto place = static_cast<size_t>(std::ranges::find(k_types, type) - k_types.begin());
    if (place == k_types.size()) return;

    std::vector<const s_t_shop_card*> owned;
    const auto gather = [&](e_card_type kind) {
        std::ranges::copy_if(survival().m_shop_card, std::back_inserter(owned),
                             [&](auto* each) { return each->m_type == kind; });
    };
    gather(type);
    const view shelf = m_flops.at(place);
    // The title is written before the attribute cards are added, so it counts only cards that fall
    // under the limit.
    shelf["title"].text(config().get_t_language(k_titles[place], owned.size(), k_card_family_limit));
    if (type == e_card_type::Buff) gather(e_card_type::AttFixed);

    // Pads the shelf with empty cells or cuts it to eight. Five buffs and two attribute cards give
    // a title of 5, seven filled cells and one empty; of six and four, the last two are not shown.
    owned.resize(k_card_family_limit);
    shelf["root"].list(shelf["icon_sub"], owned, [this](view cell, const s_t_shop_card* card) {
        if (!card) return;
        cell["icon"].show().picture(card->m_icon()).on_click([this, card] { show_detail(*card); });
        cell["level"].show().text(fmt::format("lv.{}", card->m_quality));
    });
}

void ui_buy_card::show_detail(const s_t_shop_card& card) {
    const view frame = view(this, "ui_item_detailed").show()["frame"];
    frame["name"].text(card.m_name);
    // The longer notice is optional; a card without one shows the same text as in the shop.
    frame["des"].text(is_blank(card.m_notice) ? card.m_des : card.m_notice);
    frame["icon"].picture(card.m_icon());
    game().play_sound(ui_sound::k_button);
}

}  // namespace dw
