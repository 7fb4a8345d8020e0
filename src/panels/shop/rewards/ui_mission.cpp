/*
 * Lists missions by tab, lets the player claim or be guided to them, and pays out activity boxes.
 * Choosing a tab leads to show_missions(), which rebuilds the rows, the tabs' reward marks and the
 * activity bar from the profile. Rows and the detail pop-up share show_actions(), so a claim from
 * either runs the same code and ends in a fresh show_missions(). Boxes are created once on the
 * first enable and later only updated, found by their point value.
 */
#include "panels/shop/rules/rewards.h"
#include "panels/shop/shop_panel.h"
#include "platform/widgets/controls/scroll.h"
#include "player/local_flags.h"
#include "player/missions/mission.h"
#include "ui/widgets/icons.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

constexpr int k_sound_open = 62;
constexpr int k_sound_button = 63;
constexpr float k_full_activity = 100;
/// The room under the list, with and without the activity bar.
constexpr float k_foot_with_activity = 135, k_plain_foot = 50;

/// The tabs' titles, in the order of `e_mission`.
constexpr const char* k_titles[] = {"t_mission_guide_01", "t_mission_title_01", "t_localization_361", "mission_weekly",
                                    "mission_monthly"};

// A mission with an entry in m_mission_count is still running; one without is taken as finished
// and shows its goal as its progress. With a goal of 10 and 3 done the text ends in (3/10) in one
// colour, and once the entry is gone in (10/10) in the other. Missions that are not "normal" show
// the bare target.
std::string target_text(const s_t_mission& mission) {
    if (!player::is_mission_normal(mission)) return mission.m_target;
    const auto open = profile().m_mission_count.get(mission.m_id);
    int goal = mission.m_value;
    const int progress = open ? open->get_progress(goal) : goal;
    return mission.m_target + " " +
           ui_manager::set_color(fmt::format("({}/{})", progress, goal), open ? "fe3030" : "5bf514");
}

void tell_completion_story(const s_t_mission& mission) {
    const s_t_guidestory* story = config().get_t_guidestory(e_story_type::CompleteMission, mission.m_id);
    // The flag is asked for last, so a mission without a story never touches it. Its key holds the
    // mission's id, which gives each mission its own flag.
    if (!story || !first_time(fmt::format("complete_mission_{}", mission.m_id))) return;
    story_manager::_instance->talk(story->m_script_name);
    ui().m_wait_ui = true;
}

}  // namespace

/// The missions of one kind at a time and, with those that come back, the day's activity and its boxes.
class ui_mission : public component {
public:
    void fields(field_list& f) override {
        f("detailed", m_detailed);
        f("sub", m_sub);
        f("box", m_box);
    }

    void on_first_enable() override {
        view(this, "close").on_click([] { close_to_camp(k_sound_button); });
        view(m_detailed).on_click([this] { view(m_detailed).hide(); });
        // A tab's position becomes its e_mission value, so the toggles in the menu must stand in
        // the order of the enum. The kind is captured by value because index moves on.
        for (int index = 0; toggle * tab : tabs()) {
            tab->m_on_change.add(this, [this, kind = static_cast<e_mission>(index++)](bool on) {
                // The tab being switched off reports a change too; only the one switched on
                // redraws the list.
                if (!on) return;
                game().play_sound(ui_sound::k_button);
                show_missions(kind);
            });
        }
        for (const s_t_daily_task_reward& row : config().m_daily_task_reward) add_box(row);
    }

    void on_enable() override {
        view(m_detailed).hide();
        // Set silently so that the tab's own handler does not run. It would play the button sound
        // and build the list a second time, beside the direct call below.
        tabs().front()->set_on_silently(true);
        show_missions(e_mission::task);
        game().play_sound(k_sound_open);
        count_down_while_shown(*this, [this] { refresh_time(); });
    }

private:
    std::vector<toggle*> tabs() const { return at<toggle_group>("menu").toggles(); }

    void show_missions(e_mission kind) {
        // Depends on the order of the enum: day and the kinds after it are the ones that come
        // back.
        const bool comes_back = kind >= e_mission::day;
        const float foot = comes_back ? k_foot_with_activity : k_plain_foot;
        rect& area = at<rect>("frame/missions");
        // The list's height is what the frame leaves after the offset and the foot. A frame 800
        // high with an offset of -100 gives 565 with the activity bar and 650 without it.
        area.set_size({area.size().x, at<rect>("frame").size().y + area.offset().y - foot});
        view(this, "frame/activity").show(comes_back);
        view(this, "frame/reset").show(comes_back);
        view(this, "frame/title").text(tr(k_titles[static_cast<int>(kind)]));

        view(this, "frame/missions/root")
            .list(m_sub, missions::listed(kind),
                  [this](view row, const s_t_mission* mission) { create_sub(row, *mission); });
        at<scroll>("frame/missions").scroll_to_top();
        update_tab();
        update_activity();
    }

    void refresh_time() {
        view(this, "frame/reset").text(tr_with("t_localization_360", game().m_resetday_countdown()));
    }

    // Goes through all tabs and not just the open one, since the marks tell of rewards waiting
    // elsewhere.
    void update_tab() {
        for (int index = 0; toggle * tab : tabs())
            view(tab, "reward_tip").show(missions::has_reward_waiting(static_cast<e_mission>(index++)));
    }

    void create_sub(view row, const s_t_mission& mission) {
        row->set_name(std::to_string(mission.m_id));
        row["name"].text(mission.m_name)["icon"].show(mission.m_type == e_mission::task);
        row["target"].text(target_text(mission));
        row["complete"].show(mission.has_get());
        // The handler keeps a reference to the mission and not a copy, so the record must outlive
        // the row.
        row["detailed"].on_click([this, &mission] { show_detailed(mission); });
        row["detailed"].as<button>().set_interactable(mission.m_type != e_mission::achivement);
        show_actions(row, mission);
    }

    void show_detailed(const s_t_mission& mission) {
        const view frame = view(m_detailed).show()["frame"];
        frame["title"].text(mission.m_name);
        frame["des"].text(mission.m_des);
        frame["target"].text(mission.m_target);
        show_actions(frame, mission);
    }

    /// The part that a row and the pop-up have in common.
    void show_actions(view holder, const s_t_mission& mission) {
        show_rewards(holder["items"], missions::rewards_of(mission));
        holder["get"].show(mission.has_complete()).on_click(with_sound(k_sound_button, [this, &mission] {
            claim(mission);
        }));
        // The two buttons exclude each other: a completed mission offers "get", an unfinished one
        // "guide", and one whose reward was taken has neither.
        holder["guide"].show(!mission.has_complete() && !mission.has_get()).on_click([&mission] { guide(mission); });
    }

    void claim(const s_t_mission& mission) {
        const item_list rewards = missions::rewards_of(mission);
        // Checked before anything changes, so a full bag leaves the mission claimable and the
        // pop-up open.
        if (profile().is_bag_full(rewards)) return refuse("100001");
        view(m_detailed).hide();
        // Recorded first, so that the pop-up's save holds the claim with its reward.
        if (profile().get_mission_reward(mission.m_id)) {
            game().show_add_reward(rewards, false);
            tell_completion_story(mission);
            bus().add_message("complete_mission");
        }
        // Runs even when the profile declined the claim, so the rows match its state either way.
        // It also scrolls the list back to the top.
        show_missions(mission.m_type);
    }

    static void guide(const s_t_mission& mission) {
        // Closed first, so that the place to point at is on the screen. A story that the camp holds back until its
        // panels close, such as one for a level that a claim here reached, comes first and would leave the pointer
        // on a button of its own; so the pointer waits until the camp is clear.
        close_to_camp(k_sound_button);
        // The path is copied into the callback, which runs later and needs neither this panel nor
        // the mission.
        ui().next_ui([path = mission.m_guide] { ui().point(path); });
    }

    void add_box(const s_t_daily_task_reward& row) {
        const view box = view(this, "frame/activity/boxes").add_row(m_box);
        // update_activity() finds the box again by this name, so no two rows may have the same
        // m_point.
        box->set_name(std::to_string(row.m_point));
        box["value"].text(row.m_point);
        // The slot pictures only the first reward, while claim_box() gives the whole list. A row
        // therefore needs at least one reward.
        box["slot"].add_item(create_item(row.m_reward_id.at(0), row.m_reward_num.at(0))).on_click([this, &row] {
            claim_box(row);
        });
    }

    void update_activity() {
        const view activity(this, "frame/activity");
        activity["num/text"].text(profile().m_activity());
        activity["progress/value"].fill(static_cast<float>(profile().m_activity()) / k_full_activity);
        for (const s_t_daily_task_reward& row : config().m_daily_task_reward) {
            const bool claimed = contains(profile().m_activity_get, row.m_point);
            const view box = activity["boxes"][row.m_point];
            // With an activity of 60, an unclaimed box at 40 glows and one at 80 does not.
            // Claiming the first stops its glow and greys its icon.
            box["effect"].show(!claimed && profile().m_activity() >= row.m_point);
            box->get_below<ui_item_icon>()->set_unavailable(claimed);
        }
    }

    void claim_box(const s_t_daily_task_reward& row) {
        // The box can be clicked in any state, so both conditions are tested here, each with its
        // own message.
        if (profile().m_activity() < row.m_point) return refuse("100274");
        if (contains(profile().m_activity_get, row.m_point)) return refuse("100275");
        const item_list rewards = create_items(row.m_reward_id, row.m_reward_num);
        if (profile().is_bag_full(rewards)) return;
        // Recorded before update_activity(), which reads this list to show the box as claimed.
        profile().m_activity_get.push_back(row.m_point);
        update_activity();
        game().show_add_reward(rewards, false);
    }

    ref<node> m_detailed;
    ref<node> m_sub;
    ref<node> m_box;
};
DW_COMPONENT(ui_mission);

}  // namespace dw
