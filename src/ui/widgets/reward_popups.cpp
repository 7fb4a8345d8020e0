/*
 * Presents new gains and pays them out. A reward list adds plain items to the hero as it opens but
 * holds experience back in m_experience. The list's button grants it after hiding the list; any
 * other hiding, or a new list, goes through defer_experience, which moves it to m_overdue for the
 * next frame. The banner remembers a target and a picture, and its button hands them to
 * show_get_effect once the banner is hidden. Flying pictures are separate copies that are
 * destroyed on landing.
 */
#include "ui/widgets/reward_popups.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/scene/engine.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/scroll.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "units/combat/skill.h"

namespace dw {
namespace {

// Ten items stay still; from the eleventh on, init lets the list scroll vertically.
constexpr size_t k_rewards_in_view = 10;

bool is_experience(const item& citem) {
    return citem.type() == e_item_res && citem.m_t_item->get_value_int(0) == e_res_slot_exp;
}

}  // namespace

DW_COMPONENT(ui_add_reward);
DW_COMPONENT(ui_get_tip);
DW_COMPONENT(ui_get_effect);

void ui_add_reward::on_first_enable() {
    // Quitting leaves no next frame to wait for, so what was just deferred is granted here at
    // once.
    engine::current().m_on_quit.add(this, [this] {
        defer_experience();
        grant(m_overdue);
    });
}

void ui_add_reward::on_disable() { defer_experience(); }

void ui_add_reward::init(const item_list& items, const callback& action) {
    // Experience of a list still on show is moved aside first, so that it is paid apart from the
    // new list's.
    defer_experience();
    view(this).show();
    view(this, "frame/button").on_click([this, action] { close(action); });
    sys::remove_child(m_grid);
    for (const item_ptr& each : items) view(m_grid).add_item(each);
    scroll& window = m_grid->at<scroll>("..");
    window.m_vertical = items.size() > k_rewards_in_view;
    window.scroll_to_top();
    game().play_sound(ui_sound::k_reward);

    // The loop walks a copy, so that a change to the caller's list while items are added cannot
    // disturb it.
    for (const item_ptr& each : item_list(items)) {
        if (is_experience(*each)) {
            m_experience.push_back(each);
        } else {
            profile().add_item(each, false, false);
        }
    }
    profile().save();
}

void ui_add_reward::close(const callback& action) {
    // Taken out before hiding, since hiding runs on_disable, which would otherwise defer it and
    // leave nothing to grant here.
    item_list experience = std::exchange(m_experience, {});
    view(this).hide();
    grant(experience);
    bus().add_message("restart_ui_player_bag_item");
    if (action) action();
}

/// Whoever is closing all overlays would close the level-up too, so the grant waits for the next frame.
void ui_add_reward::defer_experience() {
    if (m_experience.empty()) return;
    std::ranges::move(std::exchange(m_experience, {}), std::back_inserter(m_overdue));
    // Several lists may be deferred within one frame: the first timer grants all of m_overdue and
    // the later ones find it empty.
    after(0, [this] { grant(m_overdue); });
}

/// All in one go, so that several levels make one level-up; saved at once with the levels and what they pay.
void ui_add_reward::grant(item_list& experience) {
    if (experience.empty()) return;
    const item_ptr total = create_item(experience.front()->id(), 0);
    // The caller's list is emptied before anything is added, so a repeated call cannot pay twice.
    // Piles of 100 and 250 arrive as one of 350.
    for (const item_ptr& each : std::exchange(experience, {})) total->m_num += each->m_num;
    profile().add_item(total, false, false);
    profile().save();
}

void ui_get_tip::on_first_enable() {
    view(this, "button").on_click([this] {
        view(this).hide();
        if (!m_type.empty()) game().show_get_effect(at("icon").position(), m_type, m_icon);
    });
}

template <class Row>
void ui_get_tip::Init(look style, const std::string& title, const Row& row, const std::string& icon) {
    view(this, "item_back").hide();
    view(this, "gune_back").hide();
    view(this, style.m_back).show();
    view(this, "shine_0").show(style.m_shines);
    view(this, "image/title").text(title);
    view(this, "icon").picture(icon);
    view(this, "name").text(row.m_name);
    view(this, "shadow/des").text(is_blank(row.m_des) ? "" : row.m_des);
    view(this).show();
    m_icon = icon;
    // The overloads that want a flight set m_type after this call, or it would be lost here; the
    // others close without one.
    m_type.clear();
}

void ui_get_tip::init(const std::string& title, const item_ptr& citem, const std::string& target) {
    Init({"item_back", true}, title, *citem->m_t_item, citem->get_icon());
    m_type = target;
    game().play_sound(ui_sound::k_new_item);
}

void ui_get_tip::init(const std::string& title, const std::shared_ptr<skill>& cskill) {
    Init({"item_back", false}, title, cskill->row(), cskill->m_icon());
    game().play_sound(ui_sound::k_new_skill);
}

void ui_get_tip::init(const std::string& title, const s_t_gune& cgune) {
    Init({"gune_back", false}, title, cgune, cgune.m_icon);
    game().play_sound(ui_sound::k_new_talent);
}

void ui_get_tip::init(const std::string& title, const s_t_build& cbuild) {
    Init({"item_back", false}, title, cbuild, cbuild.m_icon);
    m_type = "build";
}

void ui_get_tip::init(const s_t_first_unlock& unlock) {
    const look shining{"item_back", true};
    if (unlock.m_type == e_first_unlock_type::Goblin) {
        const s_t_goblins& goblin = need(config().get_t_goblins(unlock.m_item_id), "the freed goblin");
        Init(shining, tr("t_localization_281"), goblin, goblin.m_icon());
    } else if (unlock.m_type == e_first_unlock_type::Forge || unlock.m_type == e_first_unlock_type::Create) {
        const s_t_item& recipe = need(config().get_t_item(unlock.m_item_id), "the item of a recipe");
        Init(shining, tr("t_localization_280"), recipe, recipe.m_icon);
    } else {
        Init(shining, "", s_t_item{}, "");
    }
    game().play_sound(ui_sound::k_new_item);
}

void ui_get_effect::init(vec3 start, node& target, const std::string& icon, float delay, const callback& action) {
    node& copy = *view(this).add_row(at("icon")).picture(icon);
    copy.set_position(start);
    const vec2 goal = target.get_above<rect>()->world_box().centre();
    tween::move(copy, {goal, 0}, m_flight_time)
        .delay(delay)
        .ease(e_ease::in_back)
        .then([&copy, landing = ref(target), action] {
            // The target may be gone by the time the picture lands; the copy is removed and the
            // action run all the same.
            if (landing) tween::pulse(*landing, 0.1F, 0.1F);
            copy.destroy();
            if (action) action();
        });
}

}  // namespace dw
