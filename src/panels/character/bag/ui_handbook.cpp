/*
 * Shows the handbook page, where monsters and dishes are listed by chapter, and pays a reward for
 * each discovered entry. A tab rebuilds the list through show_suits, which also puts the first
 * entry on the left; a click on a cell puts that entry there instead. The box beside it opens the
 * reward window, from which claim or claim_for_ad moves the entry's state forward in the profile.
 * What can be seen or taken follows from that state and the profile's list of discoveries, so the
 * state has to be written before anything is redrawn. The model stands in a separate set of nodes
 * whose camera draws into the picture on the page.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/shared/page_parts.h"
#include "platform/anim/animator.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/node_template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/image.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "units/layers.h"

namespace dw {
namespace {

enum e_handbook { e_monster = 1, e_food };
constexpr float k_dish_lift = 0.55f;

/// How much of an entry's reward was taken.
enum e_reward_state { e_unclaimed, e_claimed, e_ad_watched };

// Applies to the second reward only: for a gift of 10, the first claim gives 10 and the ad then
// gives 30.
constexpr int k_ad_factor = 3;

bool is_discovered(const s_t_handbook& entry) { return contains(profile().m_handbook, entry.m_id); }

// An entry without a record counts as unclaimed, even when it is not discovered yet, so callers
// that offer the reward must check is_discovered as well.
int reward_state(const s_t_handbook& entry) { return profile().m_handbook_reward.get(entry.m_id, e_unclaimed); }

/// Leaves a copy of an actor or a drop nothing but its looks.
void make_exhibit(node& model) {
    model.set_layer_deep(k_layer_preview);
    for (component* part : model.get_all_below<component>()) {
        // The casts accept derived classes too. Any other component is switched off, so a new kind
        // of visible part has to be added here or it will not show on the stand.
        const bool shows =
            dynamic_cast<mesh_renderer*>(part) || dynamic_cast<animated*>(part) || dynamic_cast<bone_mount*>(part);
        if (!shows) part->set_enabled(false);
    }
}

}  // namespace

/// The handbook of monsters and dishes, with a reward for each that is discovered.
class ui_handbook : public component {
public:
    void methods(method_list& m) override {
        m("Browse", this, &ui_handbook::Browse);
        m("close", this, &ui_handbook::close);
        m("hide_reward", this, &ui_handbook::hide_reward);
    }

    void on_first_enable() override {
        unit_show = ui().m_u3d_show->at("handbook_show");
        at<image>("left/picture/model").m_texture = unit_show->at<camera>("Camera").m_target;
        for (node* tab : at("menu").children()) {
            tab->get<toggle>()->m_on_change.add(this, [this, tab](bool on) {
                // Changing tabs also reports the toggle that goes off, which must not rebuild the
                // list.
                if (!on) return;
                game().play_sound(page_sound::k_page);
                show_suits(tab->name() == "tab_food" ? e_food : e_monster);
            });
        }
    }

    void on_enable() override {
        hide_reward();
        toggle& monsters = *at("menu").child(0).get<toggle>();
        // Setting a toggle that is already on would bring no change to report, so the list is then
        // built directly. Otherwise switching it on builds the list through the handler added in
        // on_first_enable.
        monsters.is_on() ? show_suits(e_monster) : monsters.set_on(true);
    }

    void on_disable() override {
        if (unit_show) unit_show->set_active(false);
    }

private:
    void Browse() { bus().add_message("unit_rotation"); }
    void close() { ui().hide(); }
    void hide_reward() { view(this, "reward").hide(); }

    void show_suits(int type) {
        // Holds pointers to the config's rows, grouped by chapter: entries of chapters 1, 1 and 2
        // give one group of two cells and one group of one.
        ordered_map<int, std::vector<const s_t_handbook*>> chapters;
        for (const s_t_handbook& entry : config().m_handbook) {
            if (entry.m_type == type) chapters[entry.m_chapter_num].push_back(&entry);
        }
        view(this, "right/items/root")
            .list(view(this, "right/set_sub"), chapters, [&](view group, const auto& chapter) {
                group["title/name"].text(tr(fmt::format("t_handbook_chapter_{}", chapter.first)));
                for (const s_t_handbook* entry : chapter.second) add_entry(group["items/root"], *entry);
            });
        // If no entry has this type, the left side keeps what it showed before.
        if (!chapters.empty()) show_item(*chapters.begin()->second.front());
    }

    void add_entry(view root, const s_t_handbook& entry) {
        const view cell = root.add_row(view(this, "right/grid")).on_click([this, &entry] { show_item(entry); });
        cell->set_name(std::to_string(entry.m_id));
        cell["icon"].show(is_discovered(entry)).picture(entry.m_icon());
        cell["default"].show(!is_discovered(entry));
        cell["create"].show(is_discovered(entry) && reward_state(entry) == e_unclaimed);
    }

    void show_item(const s_t_handbook& entry) {
        const bool known = is_discovered(entry);
        const bool is_monster = entry.m_type == e_monster;
        const std::string unknown_text = tr(is_monster ? "t_localization_246" : "t_localization_247");
        const view left(this, "left");
        const view lines = left["detail/root"];
        left["picture/name/name"].text(known ? entry.m_name
                                             : tr(is_monster ? "t_localization_249" : "t_localization_250"));
        left["picture/unknown"].show(!known);
        lines["des0"].text(tr(is_monster ? "t_localization_244" : "t_localization_248"));
        lines["des1"].text(known ? entry.m_des : unknown_text);
        lines["skill1"].text(known ? entry.m_feature : unknown_text);
        for (const char* line : {"skill0", "skill1", "line1"}) lines[line].show(is_monster);

        // The comparison relies on the order of e_reward_state. Unclaimed shows the box with its
        // tip, claimed shows the box alone for the ad reward, and after the ad the box is gone.
        left["box"].show(known && reward_state(entry) < e_ad_watched).on_click([this, &entry] { show_detail(entry); });
        left["box/reward_tip"].show(reward_state(entry) == e_unclaimed);
        show_model(entry);
    }

    /// The copy is made while the set is switched off, so that none of its behaviour ever starts.
    void show_model(const s_t_handbook& entry) const {
        node& stand = unit_show->at("player_root");
        unit_show->set_active(false);
        for (node* old : stand.children()) view(*old).hide()->destroy();
        // For an undiscovered entry, or one without a model, the stand stays empty, but the set is
        // still switched on again below.
        if (const std::string path = entry.m_model(); is_discovered(entry) && !path.empty()) {
            node& model = instantiate(path, stand);
            const float lift = entry.m_type == e_food ? k_dish_lift : 0;
            model.set_local_pose({0, lift, 0}, k_no_rotation, vec3(entry.m_unit_size));
            // Must happen before the set is switched on, while the copy's behaviours have not
            // started.
            make_exhibit(model);
        }
        unit_show->set_active(true);
    }

    void show_detail(const s_t_handbook& entry) {
        // The state alone picks the offer: an unclaimed entry gets the plain gift and the ok
        // button, a claimed one the multiplied gift and the ad button.
        const bool by_ad = reward_state(entry) == e_claimed;
        const view frame = view(this, "reward").show()["frame"];
        game().play_sound(page_sound::k_click);
        frame["item_root"].show_item(create_item(Constants::DiamondId, entry.m_gift * (by_ad ? k_ad_factor : 1)));
        frame["ok"].show(!by_ad).on_click([this, &entry] { claim(entry); });
        frame["ad"].show(by_ad).on_click(
            [this, &entry] { game().RewardAd([self = ref(this), &entry] { self->claim_for_ad(entry); }); });
    }

    void claim(const s_t_handbook& entry) {
        // Written first, because the calls below read it: show_suits rebuilds the cells without
        // this entry's mark, and show_detail then reopens the window with the ad offer.
        profile().m_handbook_reward[entry.m_id] = e_claimed;
        show_suits(entry.m_type);
        show_detail(entry);
        bus().add_message("update_handbook_rewardtip");
        game().show_add_reward(create_item(Constants::DiamondId, entry.m_gift), true);
    }

    void claim_for_ad(const s_t_handbook& entry) {
        // Marks the reward as taken and tests the old state in one step, so a second report for
        // the same entry grants nothing.
        if (std::exchange(profile().m_handbook_reward[entry.m_id], e_ad_watched) == e_ad_watched) return;
        hide_reward();
        // The player may have left the page while the ad ran; then only the redraw is left out and
        // the reward is still given.
        if (is_live()) show_item(entry);
        game().show_add_reward(create_item(Constants::DiamondId, entry.m_gift * k_ad_factor), true);
    }

    ref<node> unit_show;
};

DW_COMPONENT(ui_handbook);

}  // namespace dw
