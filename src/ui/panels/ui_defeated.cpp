/*
 * Turns the end of a run into the player's next choice. A loss enters through Init, which reports
 * it first and only then decides whether to open and fill the panel. Going home and restarting
 * both pass through record_defeat, which hides the panel, counts the death and saves; reviving
 * bypasses it and uses up one of a limited number of revivals instead. Both panels pause play when
 * enabled, but only the win panel resumes it on being disabled, while the defeat panel leaves that
 * to revive.
 */
#include "ui/panels/ui_defeated.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/controls/button.h"
#include "player/items/item.h"
#include "player/map_reports.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_icon_manager.h"
#include "ui/widgets/ui_item_detailed.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

constexpr int k_idle_rewards_lock = 18;
constexpr int k_enhance_lock = 19;
constexpr int k_enhance_tab = 1;
constexpr float k_revive_seconds = 2;
/// By `e_defeated_reason`.
constexpr std::array k_titles{"t_defeated", "t_defeated_guard", "t_defeated_escort", "t_defeated_time"};

bool is_open(int lock) { return need(config().get_t_unlock(lock), "a feature lock").m_unlock(); }

}  // namespace

DW_COMPONENT(ui_defeated);
DW_COMPONENT(ui_win);

void ui_defeated::on_first_enable() {
    view(this, "button_root/continue").on_click([this] { go_home(); });
    view(this, "button_root/reset").on_click([this] { restart_map(); });
    view(this, "button_root/revive").on_click([this] {
        // The callback holds a ref to the panel because the ad answers later; revive then checks
        // again whether the panel is still open.
        game().RewardAd([self = ref(this)] { self->revive(); });
        game().play_sound(ui_sound::k_button);
    });
    view(this, "enhance_root/enhance").on_click([this] {
        // Going home comes first, so the defeat is recorded and this panel hidden before the next
        // one opens. The other two shortcuts keep the same order.
        go_home();
        ui().show("ui_blacksmith", k_enhance_tab);
    });
    view(this, "enhance_root/draw").on_click([this] {
        go_home();
        ui().show("ui_open_box");
    });
    view(this, "enhance_root/level").on_click([this] {
        go_home();
        ui().show("ui_hangup");
        ui().point("ui_res_root/ui_hangup/frame/box");
    });
    view(this, "item/add").on_click([this] { show_bag(); });
    view(this, "bg/close").on_click([this] { view(this, "bg").hide(); });
}

void ui_defeated::on_enable() {
    view(this, "enhance_root/enhance").show(is_open(k_enhance_lock));
    view(this, "enhance_root/level").show(is_open(k_idle_rewards_lock));
    pause_play(true);
}

// The loss is reported before the early return, so a call that opens nothing still reports it. A
// death while the panel is already open is ignored; any other reason fills the open panel anew. At
// home it does not open.
void ui_defeated::Init(e_defeated_reason reason) {
    report_map_lost(need(world().m_t_map, "the map"));
    const bool died = reason == e_defeated_reason::PlayerDied;
    if ((died && owner().is_active()) || profile().m_at_home) return;

    view(this).show()["bg"].hide();
    // The reason's number is the index here, so k_titles must follow the order of the enum. A
    // number of 4 or more makes at() throw.
    view(this, "title").text(tr(k_titles.at(static_cast<size_t>(reason))));
    game().play_mus("music/defeat", false);
    // With 3 revivals granted and 1 used, 2 remain and the button shows; with 3 used it is hidden.
    // It also stays hidden when the run was lost without the hero dying.
    const int remaining = need(profile().get_t_vip()).m_reborn_num - profile().m_reborn_count;
    view(this, "button_root/revive")
        .show(died && remaining > 0)["tip"]
        .text(config().get_t_language("t_localization_256", remaining));
    // Drops the item chosen after an earlier defeat, along with its icon.
    hold(nullptr);
}

void ui_defeated::record_defeat() {
    view(this).hide();
    ++profile().m_die_times;
    profile().weak();
    profile().m_defeated = true;
    // Saving comes last so that the death count, the weakening and the defeat flag all precede it.
    profile().save();
}

void ui_defeated::go_home() {
    world().go_home();
    record_defeat();
}

void ui_defeated::restart_map() {
    record_defeat();
    // Starts the current map over. The dereference relies on Init having already required a map.
    world().create_map(*world().m_t_map, "0", "rope");
}

void ui_defeated::revive() {
    // The player may have left while the ad was loading.
    if (!owner().is_active()) return;
    unit& hero = *profile().m_unit;
    // The handler is set before the action starts, so it is in place when the action reaches its
    // event. Health returns and the revival is counted there, not at the click.
    hero.set_event_action("revive", [] {
        profile().m_unit->revive(config().get_const_float("reborn_hp_mp"), true);
        ++profile().m_reborn_count;
    });
    view(this).hide();
    hero.action("revive");
    if (const s_t_map* map = world().m_t_map; !is_blank(map->m_music)) game().play_mus(map->m_music, true);
    // Play resumes 2 seconds after the action starts, which gives the hero time to rise before
    // anything else moves.
    bus().add_delay_action("game_play", k_revive_seconds, [] { pause_play(false); });
}

void ui_defeated::show_bag() {
    // Leaves out empty places, positions before the bag and items whose m_destroy is 1.
    const auto keepable = [](const item_ptr& each) {
        return each && each->m_pos >= k_bag_start && each->m_t_item->m_destroy != 1;
    };
    const view bag = view(this, "bg").show()["right/item"];
    bag["items/root"].list(bag["grid"], profile().hero().m_items | std::views::filter(keepable),
                           [this](view cell, const item_ptr& each) {
                               cell["icon"].add_item(each).on_click([this, each] { show_detail(each); });
                           });
}

// Gift packs are refused at once. Equipment and other items have separate detail panels, but both
// offer the same button, which holds the item and closes the panel it was pressed in.
void ui_defeated::show_detail(const item_ptr& citem) {
    if (citem->type() == e_item_gift_pack) return refuse("100182");
    const std::string caption = tr("t_localization_196");
    const bool is_equipment = citem->type() == e_item_equip;
    if (!is_equipment) game().m_item_detailed->show(citem, nullptr, false);
    button& choose = is_equipment ? game().m_equip_detailed->show_alone(citem).show_button(caption)
                                  : game().m_item_detailed->show_button(caption);
    choose.m_on_click.add(this, [this, citem, is_equipment] {
        hold(citem);
        is_equipment ? game().m_equip_detailed->hide() : game().m_item_detailed->hide();
    });
}

// Null means that nothing is held: the old icon goes and no new one comes. Removing it first keeps
// icons from piling up when the choice changes. Clicking the held icon opens the bag again.
void ui_defeated::hold(const item_ptr& citem) {
    m_hold_item = citem;
    view(this, "bg").hide();
    ui_icons().remove_child_icon(at("item"));
    if (citem) view(this, "item").add_item(citem).on_click([this] { show_bag(); });
}

void confirm_leaving(const callback& leaving, const callback& left) {
    game().play_sound(ui_sound::k_leave);
    // Both callbacks are captured by value, since the player answers after this function has
    // returned.
    ui().show_confirm_normal(tr("t_shop_tips_02"), tr("t_back_desc_01"), [leaving, left] {
        game().play_sound(ui_sound::k_button);
        if (leaving) leaving();
        world().go_home();
        if (left) left();
    });
}

void ui_win::on_first_enable() {
    view(this, "title/Text_YouAreDead").text(tr("t_localization_371"));
    view(this, "button_root/continue").on_click([this] {
        view(this).hide();
        profile().save();
        game().play_sound(ui_sound::k_click);
    });
    view(this, "button_root/revive").on_click([this] {
        // The panel is hidden only after a yes and after going home; a no leaves it open with play
        // still paused.
        confirm_leaving(nullptr, [this] {
            view(this).hide();
            game().play_sound(ui_sound::k_click);
        });
    });
}

void ui_win::on_enable() {
    game().play_sound(ui_sound::k_victory);
    pause_play(true);
    bus().add_message("first_unlock");
}

// Undoes the pause of on_enable, so the continue button need only hide the panel.
void ui_win::on_disable() { pause_play(false); }

}  // namespace dw
