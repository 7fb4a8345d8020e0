// The ways to the player's eye: tips, banners, pop-ups and alerts.

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "panels/character/skills/skill_popups.h"
#include "platform/scene/engine.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_tips.h"
#include "ui/widgets/info_popups.h"
#include "ui/widgets/reward_popups.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"

namespace dw {

// An empty sound path is silent, as play_sound() returns at once for it.
void sys::show_tip(std::string_view text, std::string_view sound) {
    play_sound(sound);
    m_taps->show_text(std::string(text));
}

void sys::show_error_tip(e_errorcode code) { show_tip(fmt::format("ERROR:{}", static_cast<int>(code))); }

void sys::show_attr_change(const callback& action) { m_attr_change->show_text(action); }

void sys::show_att_detailed() { m_att_detailed->owner().set_active(true); }

ui_skill_detailed& sys::show_skill_detailed(const std::shared_ptr<skill>& cskill) {
    // The panel is filled before it is switched on, and the returned reference lets the caller
    // adjust it further.
    m_skill_detailed->init(cskill);
    m_skill_detailed->owner().set_active(true);
    return *m_skill_detailed;
}

void sys::show_gune_detailes(const s_t_gune& row) {
    // The panel is given the hero's own data, so the hero must exist before this is called.
    m_gune_detailed->init(m_player->m_unit->m_data, row);
    m_gune_detailed->owner().set_active(true);
}

void sys::show_get_tip(const std::string& title, const item_ptr& citem, const std::string& target) {
    m_get_tip->init(title, citem, target);
}

void sys::show_get_tip(const std::string& title, const s_t_gune& row) { m_get_tip->init(title, row); }

void sys::show_get_tip(const std::string& title, const std::shared_ptr<skill>& cskill) {
    // Skills in the attack slot are left out: gaining one shows nothing.
    if (cskill->row().m_slot != e_skill_slot::attack) m_get_tip->init(title, cskill);
}

void sys::show_get_tip(const s_t_first_unlock& row) { m_get_tip->init(row); }

void sys::show_get_effect(vec3 start, std::string_view type, const std::string& icon) {
    // Only these two kinds have a target on the main screen. Any other is ignored, and so is one
    // whose target node is not found.
    if (type != "bag" && type != "build") return;
    const ref<node> target = ui().find(type == "bag" ? "main_gui/0/bag" : "main_gui/right_bottom/0/build");
    if (target) m_get_effect->init(start, *target, icon, 0, nullptr);
}

bool sys::show_add_reward(const item_list& items, bool check, callback action) {
    // With check set, a full bag returns false before the pop-up opens, and the action is dropped
    // without being called. Without it the bag is not looked at.
    if (check && m_player->is_bag_full(items)) return false;
    ui().m_add_reward().init(items, std::move(action));
    return true;
}

bool sys::show_add_reward(item_ptr citem, bool check, callback action) {
    return show_add_reward(item_list{std::move(citem)}, check, std::move(action));
}

void sys::show_levelup(int pre, int now) { ui().show_levelup(pre, now); }
void sys::show_vip_levelup(int pre, int now) { ui().show_vip_levelup(pre, now); }

void sys::quit_game(const std::string& title, const std::string& text) {
    // This overload asks first; the alert's callback then calls the one without arguments, which
    // quits at once.
    ui().show_alert(
        title, text, [] { game().quit_game(); }, "Exit Game");
}

void sys::quit_game() { engine::current().quit(); }

// Opens the exit alert under a translated title; accepting it ends the game, and starting again is
// left to the player.
void sys::reload_game(const std::string& text) { quit_game(tr("t_localization_424"), text); }

// The network-error panel doubles as the loading screen.
void sys::ui_loading(bool show) { show ? ui().show_net_error() : ui().hide_net_error(); }

}  // namespace dw
