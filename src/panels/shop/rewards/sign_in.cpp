// The two rewards for coming back: the monthly calendar and a new player's first seven days.

#include "panels/shop/rules/rewards.h"
#include "panels/shop/shop_panel.h"
#include "platform/widgets/image.h"

namespace dw {

/// One cell for each day of the month. It counts claims, not dates, so a missed day loses only the last rewards.
class ui_sign_month : public component, public IMessage {
public:
    void fields(field_list& f) override {
        f("sub", m_sub);
        f("back_complete", m_back_complete);
        f("back_focus", m_back_focus);
        f("default", m_default);
        f("button_abled", m_button_abled);
        f("button_disabled", m_button_disabled);
    }

    void on_first_enable() override {
        bus().add_handle(this);
        view(this, "Button_Claim").on_click(with_sound(ui_sound::k_click, [this] { claim(); }));
        view(this, "Button_Close").on_click([] { close_to_camp(); });
    }

    // Rebuilt on each enable, because the month and the claims may have changed while the panel
    // was hidden.
    void on_enable() override { Init(); }

    /// The clock's day reset runs the month's reset too, and tells only of the day: the calendar then looks for itself
    /// whether its month is over.
    void message(const s_message& message) override {
        // A calendar built in January holds month 1, so a day refresh on 1 February sees 2 and
        // hides it, while a refresh within January leaves it open. The is_live check matters
        // because ui().hide() names no panel: a calendar that is not on show must not call it.
        const bool month_over = message.m_type == "reset_player_month" ||
                                (message.m_type == "refresh_shop_re" && game().now().month() != m_month);
        if (is_live() && month_over) ui().hide();
    }

private:
    // Clears the old cells before adding new ones, so it can run again after a claim without
    // doubling the calendar.
    void Init() {
        m_month = game().now().month();
        const view calendar = view(this, "Contents").clear();
        for (int day = 1; day <= sign_in::days_in_this_month(); ++day) {
            const item_ptr reward = sign_in::reward_of(day);
            // The label is built before the guarded call begins, so reward must not be null here.
            guarded(fmt::format("itemid:{} signid:{}", reward->id(), day),
                    [&] { show_day(calendar.add_row(m_sub), day, reward); });
        }
        // This changes the button's look only. The click stays wired, and claim() itself refuses a
        // second claim.
        const bool claimed = profile().m_sign_month;
        at<image>("Button_Claim").m_back = claimed ? m_button_disabled : m_button_abled;
        view(this, "Button_Claim/Text_Clai")
            .text(tr(claimed ? "t_localization_395" : "t_localization_441"))
            .tint(claimed ? ui_manager::m_button_grey : ui_manager::m_button_yellow);
    }

    void show_day(view cell, int day, const item_ptr& reward) const {
        constexpr color k_faded{1, 1, 1, 37 / 255.F};
        // With 4 claims made and today's still open, days 1 to 4 are checked, day 5 has the focus
        // and the rest look plain. Claiming makes the count 5 and sets the flag, so day 5 is
        // checked and no cell has the focus until the flag is cleared.
        const bool claimed = day <= profile().m_sign_month_count;
        const bool claimable = day == profile().m_sign_month_count + 1 && !profile().m_sign_month;
        cell->set_name(std::to_string(day));
        cell.as<image>().m_back = claimed ? m_back_complete : claimable ? m_back_focus : m_default;
        cell["day"].text(day);
        cell["value"].text(reward->m_num);
        cell["icon"].picture(reward->get_icon()).tint(claimed ? k_faded : k_white).on_click([reward] {
            show_item_detail(reward);
        });
        cell["check"].show(claimed);
        cell["focus"].show(claimable);
    }

    void claim() {
        if (profile().m_sign_month) return refuse("100375");
        // The next reward is the one after the count, so it has to be looked up before the count
        // goes up. A full bag returns here with nothing recorded.
        const item_ptr reward = sign_in::reward_of(profile().m_sign_month_count + 1);
        if (profile().is_bag_full(reward)) return refuse("100374");
        // The flag and the count change before the reward is shown, and Init() then draws the
        // calendar from the new values.
        profile().m_sign_month = true;
        ++profile().m_sign_month_count;
        game().show_add_reward(reward, false);
        Init();
    }

    ref<node> m_sub;
    int m_month = 0;  ///< The one on show.
    shade m_back_complete, m_back_focus, m_default;
    shade m_button_abled, m_button_disabled;
};
DW_COMPONENT(ui_sign_month);

/// Seven bonuses, each claimable once the player has played on that many days. Its panel is "ui_signin".
class ui_seven_days : public component {
public:
    void on_first_enable() override {
        view(this, "frame/close").on_click(with_sound(ui_sound::k_click, [] { ui().hide(); }));
        for (int day = 1; day <= days(); ++day) init_bonus(day);
    }

    void on_enable() override {
        for (int day = 1; day <= days(); ++day) update_bonus(day);
    }

private:
    // The template decides how many days there are: each child under "frame/root" needs a row in
    // the configuration.
    int days() const { return at("frame/root").child_count(); }
    // Days count from 1 and children from 0, so day 1 is child 0.
    view cell(int day) const { return at("frame/root").child(day - 1); }
    static const s_t_seven_days& row(int day) { return need(config().get_t_seven_days(day), "a day's bonus"); }

    void init_bonus(int day) {
        cell(day)["name"].text(row(day).m_name);
        cell(day)["des"].text(row(day).m_des);
        cell(day)["icon"].picture(row(day).m_icon());
        cell(day).on_click(with_sound(ui_sound::k_click, [this, day] { claim(day); }));
    }

    void update_bonus(int day) {
        // Claimed days are kept as a list, not a count, so a reached day can be claimed late or
        // out of order. With 3 days played and {1, 3} claimed, days 1 and 3 show as claimed, day 2
        // can be claimed and day 4 is not reached yet.
        const bool claimed = contains(profile().m_signin_bonus_get, day), reached = profile().m_signin_count >= day;
        for (const char* mark : {"get", "button/geticon", "button/get"}) cell(day)[mark].show(claimed);
        cell(day)["button/noticon"].show(!claimed);
        cell(day)["button/not"].show(!claimed && !reached);
        cell(day)["button/can"].show(!claimed && reached);
        // claim() tests neither the day count nor the list, so it depends on the button being
        // enabled only for a day that is reached and unclaimed.
        cell(day).as<button>().set_enabled(!claimed && reached);
    }

    void claim(int day) {
        const item_ptr reward = create_item(row(day).m_item_id, row(day).m_item_num);
        if (profile().is_bag_full(reward)) return refuse("100374");
        // Recorded before the redraw below, which reads this list to switch the cell to claimed
        // and disable its button. The other cells do not depend on this day, so one redraw is
        // enough.
        profile().m_signin_bonus_get.push_back(day);
        config().custon_event(fmt::format("day_{}_sign", day));
        game().show_add_reward(reward, false);
        update_bonus(day);
    }
};
DW_COMPONENT(ui_seven_days);

}  // namespace dw
