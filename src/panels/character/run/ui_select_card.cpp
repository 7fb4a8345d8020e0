/*
 * Deals a choice of cards for each run level gained and adds the picked one to the run. Init
 * queues the levels and opens the overlay, update takes one level whenever no offer is pending,
 * and show_card deals that offer bit by bit as a coroutine. The wait flag links them: show sets
 * it, and an empty offer or the end of the pause after a pick clears it, so offers cannot overlap.
 * Once the queue is empty, update closes the overlay and the game goes on.
 */
#include "panels/character/run/ui_select_card.h"

#include "core/sys.h"
#include "platform/tween/tween_animation.h"
#include "platform/widgets/image.h"
#include "player/player.h"
#include "ui/framework/ui_sounds.h"
#include "units/actor/unit.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr float k_opening_pause = 0.3F;
constexpr float k_deal_interval = 0.08F;
constexpr float k_pause_after_pick = 0.5F;
constexpr float k_glow_strength = 0.4F;

unit_survival_mode& current_run() { return need(profile().m_unit->m_unit_player->m_survival, "the run"); }

// The result is an index into the background, name and description colours, so each of those lists
// needs at least three entries.
int style_of(e_card_type type) {
    if (type == e_card_type::Buff || type == e_card_type::AttFixed) return 2;
    return type == e_card_type::Trap ? 1 : 0;
}

/// The star that this pick would add blinks.
void show_card_stars(view stars, int level) {
    for (int star = 0; star < stars->child_count(); ++star) {
        // At level 3 the first three stars show and the third blinks. The others are rewound
        // because the same nodes serve one offer after another.
        tween_animation& blink = stars[star]["gold"].show(star < level).as<tween_animation>();
        star == level - 1 ? blink.restart() : blink.rewind();
    }
}

}  // namespace

DW_COMPONENT(ui_select_card);

void ui_select_card::fields(field_list& f) {
    f("cards", m_cards);
    f("backgrounds", m_backgrouds);
    f("name_colors", m_name_colors);
    f("des_colors", m_des_colors);
    f("skill_count", m_limits.SKILL_COUNT);
    f("buff_count", m_limits.BUFF_COUNT);
    f("trap_count", m_limits.TRAP_COUNT);
    f("level_max", m_limits.LEVEL_MAX);
}

void ui_select_card::Init() {
    if (!profile().m_unit->m_unit_player->m_survival) return;
    int picked_up_to = 0;
    // The call also fills picked_up_to. If it comes back as 3 with a level of 5, levels 4 and 5
    // are queued.
    const int level = current_run().get_level2(picked_up_to);
    if (picked_up_to >= level) return;

    while (picked_up_to < level) actions.push_back(++picked_up_to);
    bus().add_message("hide_select_card_btn");
    game().m_game_pause = true;
    // When the overlay is already open, queueing is enough, as update will reach the new levels.
    // Going on would hide the cards now on offer.
    if (owner().is_active()) return;
    first = true;
    hide_cards();
    owner().set_active(true);
}

void ui_select_card::update() {
    if (wait) return;
    if (actions.empty()) return close();
    const int level = actions.front();
    actions.pop_front();
    show(level);
}

/// It can also be swept away, by a defeat or the way home.
void ui_select_card::on_disable() {
    m_reveal.stop();
    cancel_timers();
    actions.clear();
    // The timer that normally clears this flag has just been cancelled. Left true, it would keep
    // update from ever dealing again.
    wait = false;
}

void ui_select_card::close() {
    owner().set_active(false);
    game().m_game_pause = false;
    world().round_event();
}

void ui_select_card::hide_cards(const node* but) const {
    for (const ref<node>& card : m_cards) card->set_active(card == but);
}

void ui_select_card::show(int level) {
    wait = true;
    m_picked = false;
    hide_cards();
    pick_effect().hide();
    m_reveal = run(show_card(level));
}

task<> ui_select_card::show_card(int level) {
    if (std::exchange(first, false)) co_await seconds(k_opening_pause);
    const card_offer offer = draw_offer(level, static_cast<int>(m_cards.size()), current_run(), m_limits);
    // An empty offer clears the flag, so update moves on to the next level instead of waiting for
    // a pick that cannot come.
    wait = !offer.empty();
    for (size_t place = 0; place < offer.size(); ++place) {
        fill_card(m_cards[place], *offer[place]);
        co_await seconds(k_deal_interval);
    }
    if (wait) game().play_sound(ui_sound::k_button);
}

void ui_select_card::fill_card(view card, const s_t_exp_flop& flop) {
    // The card is drawn at the level the pick would bring it to, so one held at level 2 shows the
    // texts of level 3.
    const int level = current_run().card_level(flop) + 1;
    const int style = style_of(flop.m_type);
    card.as<image>().m_border = m_backgrouds.at(style);
    card["glow"].as<image>().m_glow = color(vec3(m_backgrouds.at(style)), k_glow_strength);
    card["icon"].picture(flop.get_icon(level));
    card["name"].text(flop.get_name(level)).tint(m_name_colors.at(style));
    card["des"].text(flop.get_des(level)).tint(m_des_colors.at(style));
    card["new"].show(level == 1);
    card.show().on_click([this, card, &flop] { pick(card, flop); });

    const bool is_last_level = level == m_limits.LEVEL_MAX;
    card["starb"].show(is_last_level);
    show_card_stars(card["stars"].show(!is_last_level), level);
}

void ui_select_card::pick(view card, const s_t_exp_flop& flop) {
    // Only the first click counts, since the chosen card stays visible during the pause.
    if (std::exchange(m_picked, true)) return;
    // A card can be clicked while others are still being dealt. Unless the deal stops first, it
    // would go on showing cards after they are hidden.
    m_reveal.stop();
    hide_cards(&*card);
    pick_effect().show()->set_position(card->position());
    after(k_pause_after_pick, [this] {
        wait = false;
        pick_effect().hide();
    });
    // The pick joins the run at once, not after the pause, so the next offer already counts it.
    current_run().add_flop(flop);
}

}  // namespace dw
