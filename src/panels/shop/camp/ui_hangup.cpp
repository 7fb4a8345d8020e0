/*
 * Shows how long the idle rewards have been gathering, pays them out and sells or gives faster
 * ones. Opening the panel draws the rates and locks, hides the camp's buttons and soon sets the
 * hero digging, while a countdown keeps the time and the pile up to date. Accelerations come by
 * way of an advertisement or diamonds, and both end in grant_acceleration. Closing undoes the
 * digging before it returns to the camp.
 */
#include "panels/shop/adventure/ui_main_chapter.h"
#include "panels/shop/rules/idle_rewards.h"
#include "panels/shop/shop_panel.h"
#include "platform/tween/tween_animation.h"
#include "units/actor/unit.h"
#include "units/hero/unit_player.h"

namespace dw {
namespace {

constexpr float k_auto_dig_delay = 2;
/// The minutes of waiting from which each fuller picture of the pile is shown.
constexpr std::array k_stage_minutes = {5.0, 30.0, 60.0};

// The price comes from the row numbered after the next acceleration: after two, row 3 is read. The
// panel asks for it even when none are left, so the table needs one row more than the highest
// allowance.
int acceleration_price() { return need(config().get_t_price(profile().m_hangup_accelerate_count + 1)).m_quick_price; }
int accelerations_left() { return vip_row().m_quick - profile().m_hangup_accelerate_count; }

// Tells the player why not. A used-up allowance is named before a lack of diamonds when both
// apply.
bool may_accelerate(int price) {
    const bool affordable = profile().has_res(e_res_slot_diamond, price);
    if (accelerations_left() > 0 && affordable) return true;
    refuse(accelerations_left() > 0 ? "100192" : "100193");
    return false;
}

void set_auto_dig(bool on) { profile().m_unit->m_unit_player->set_auto_dig(on); }

}  // namespace

/// The adventure panel: the idle rewards and their acceleration, and the way to the chapters and the goblins.
/// The hero digs behind it.
class ui_hangup : public component {
public:
    void fields(field_list& f) override { f("boxes", m_boxes); }

    void on_first_enable() override {
        view(this, "close").on_click([this] { close(); });
        view(this, "pile/box").on_click([this] { claim(); });
        view(this, "pile/dispatch").on_click(with_sound(ui_sound::k_button, [] { ui().show("ui_dispatch"); }));
        view(this, "pile/accelerate").on_click(with_sound(ui_sound::k_button, [this] { show_hangup_accelerate(); }));
        view(this, "ways/entrance").on_click(with_sound(ui_sound::k_task_open, [] {
            ui().show_main_chapter(ui_main_chapter::k_story);
        }));
        view(this, "ways/challenge").on_click(with_sound(ui_sound::k_task_open, show_challenge));
    }

    void on_enable() override {
        show_rates();
        show_locks();
        ui().show_camp(false);
        // The delay has a name so that close can cancel it if the player leaves before the digging
        // has begun.
        bus().add_delay_action(this, "auto_dig", k_auto_dig_delay, [] { set_auto_dig(true); });
        count_down_while_shown(*this, [this] { count_time(); });
    }

private:
    void show_rates() {
        const view rates(this, "pile/rates");
        // The floor shown is one below the chapter id, as the camp comes first: chapter 2 reads as
        // floor 1.
        view(this, "pile/floor").text(tr_with("t_localization_274", profile().m_main_chapter_id - 1));
        rates["gold"].text(tr_with("t_localization_278", idle::res_per(idle::restype::Gold), ""));
        rates["iron"].text(tr_with("t_localization_278", idle::res_per(idle::restype::Iron), ""));
        rates["exp"].text(tr_with("t_localization_278", idle::res_per(idle::restype::Exp), ""));
        rates["chest"].text(tr_with("t_localization_278", 1, idle::chest_minutes_text()));
    }

    void show_locks() {
        view(this, "pile/dispatch").show(is_open(e_feature::dispatch));
        // Reported the first time the player sees the way to the goblins open, not when it is
        // used.
        if (is_open(e_feature::dispatch)) report_once("first_goblins_dispatch");

        const bool can_accelerate = is_open(e_feature::acceleration);
        view(this, "pile/accelerate/lock").show(!can_accelerate);
        // The hint stays until an acceleration has been bought. One gained by an advertisement
        // does not raise this count and so leaves the hint in place.
        view(this, "pile/accelerate/reward_tip").show(can_accelerate && profile().m_hangup_accelerate_count == 0);

        const bool can_challenge = is_open(e_feature::challenges);
        view(this, "ways/challenge/lock").show(!can_challenge);
        auto& sway = at<tween_animation>("ways/challenge/icon");
        // Rewinding puts the icon back at the start of its movement, so a locked one does not stop
        // halfway.
        can_challenge ? sway.restart() : sway.rewind();

        view(this, "pile/box/lock").show(!is_open(e_feature::idle_rewards));
        for (const ref<node>& stage : m_boxes) view(stage).grey(!is_open(e_feature::idle_rewards));
    }

    void count_time() {
        const time_span waited = idle::waited_since(profile().m_hangup_time);
        // Hours are taken from the whole span and do not wrap into days: 26 hours, 3 minutes and 7
        // seconds read 26:03:07.
        const std::string text =
            fmt::format("{}:{:02}:{:02}", to_int(waited.total_hours()), waited.minutes(), waited.seconds());
        // A negative wait, as when the stored time lies ahead of the clock, hides the text.
        view(this, "pile/box/time").text(text).show(waited >= time_span());
        // The number of limits passed is the index of the picture. After 40 minutes the limits of
        // 5 and 30 are passed, which gives picture 2; under 5 minutes it is 0, and from 60 on it
        // is 3, so m_boxes needs four pictures for all stages.
        const auto stage =
            std::ranges::count_if(k_stage_minutes, [&](double from) { return waited.total_minutes() >= from; });
        for (int index = 0; index < std::ssize(m_boxes); ++index) view(m_boxes[index]).show(index == stage);
    }

    void claim() {
        if (!ask_lock(e_feature::idle_rewards)) return;
        // A wait under one minute is refused before anything is claimed.
        if ((game().m_systime - profile().m_hangup_time).total_minutes() < 1) return refuse("100194");
        game().show_add_reward(idle::claim(), false);
        // Redraws the time and the pile at once instead of leaving the old ones until the next
        // tick.
        count_time();
    }

    void show_hangup_accelerate() {
        if (!ask_lock(e_feature::acceleration)) return;
        // Read once and handed to the display, the check and the purchase alike, so the price
        // shown is the price taken.
        const int price = acceleration_price();
        // Once the advertisement has been used, the next is offered from the start of the
        // following day. Otherwise the default date stands for no wait.
        const date_time next_ad = profile().m_hangup_accelerate_ad ? game().now().date().add_days(1) : date_time();
        const auto watch_ad = [this] {
            game().RewardAd([this] {
                // Set only when the advertisement calls back, so one that never does so costs the
                // player nothing.
                profile().m_hangup_accelerate_ad = true;
                grant_acceleration();
            });
        };
        ui().show_accelerate(
            tr("t_localization_259"), tr("t_localization_260"), next_ad, accelerations_left(), watch_ad,
            create_item(Constants::DiamondId, price), [price] { return may_accelerate(price); },
            [this, price] { buy_acceleration(price); });
    }

    // Checks nothing itself: may_accelerate must have agreed to the same price beforehand.
    void buy_acceleration(int price) {
        profile().sub_res(e_res_slot_diamond, price);
        ++profile().m_hangup_accelerate_count;
        // A paid acceleration tries the report for diamonds first. The general report is tried
        // when the price is 0 or when report_once returns false for the other.
        if (!(price > 0 && report_once("first_quick_hang_dia"))) report_once("first_quick_hang");
        grant_acceleration();
    }

    void grant_acceleration() {
        game().show_add_reward(idle::accelerate(), false);
        // The hint on the acceleration button depends on the count, which buy_acceleration has
        // already raised by now.
        show_locks();
    }

    static void show_challenge() {
        if (ask_lock(e_feature::challenges)) ui().show_main_chapter(ui_main_chapter::k_challenges);
    }

    // The hero digs on behind a panel that covers this one, such as a chapter list; entering a map stops it there.
    void close() {
        // Cancelled before the digging is switched off; otherwise closing within two seconds would
        // let the pending action start it again in the camp.
        bus().remove_delay_action("auto_dig");
        set_auto_dig(false);
        close_to_camp(ui_sound::k_button);
    }

    std::vector<ref<node>> m_boxes;  ///< The pile's pictures, from empty to full.
};
DW_COMPONENT(ui_hangup);

}  // namespace dw
