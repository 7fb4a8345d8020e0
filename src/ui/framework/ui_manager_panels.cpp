/*
 * Opens the individual panels by name and hands each its arguments. Full panels go through show()
 * and are then looked up under m_res_root, while popups are fetched with overlay() or directly
 * from m_root. Most calls end in the panel's own Init, and simple panels are just switched active.
 * The two item lists and the tutorial pointers take more care, as they depend on other nodes being
 * present and on where they are placed.
 */
#include "online/account/ui_account.h"
#include "panels/character/run/ui_select_card.h"
#include "panels/character/smith/decompose_list.h"
#include "panels/shop/adventure/ui_challenge.h"
#include "panels/shop/adventure/ui_main_chapter.h"
#include "panels/shop/camp/ui_camp.h"
#include "panels/shop/store/ui_vip_levelup.h"
#include "platform/widgets/controls/button.h"
#include "ui/framework/ui_levelup.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_npc_talk.h"
#include "ui/framework/ui_point.h"
#include "ui/framework/ui_select_item.h"
#include "ui/framework/ui_tips.h"
#include "ui/panels/ui_defeated.h"
#include "ui/panels/ui_guide.h"
#include "ui/panels/ui_stela.h"
#include "ui/panels/ui_task.h"
#include "ui/widgets/reward_popups.h"

namespace dw {

void ui_manager::show_main_chapter(int type) {
    // The panel is shown before it is looked up and initialised; the other full panels below keep
    // the same order.
    show("ui_main_chapter");
    m_res_root->at<ui_main_chapter>("ui_main_chapter").Init(type);
}

void ui_manager::show_challenge(const s_t_map& chapter) {
    show("ui_challenge");
    m_res_root->at<ui_challenge>("ui_challenge").Init(chapter);
}

void ui_manager::show_stela(e_trigger_type type, const std::string& langcode) {
    show("ui_stela");
    m_res_root->at<ui_stela>("ui_stela").Init(type, langcode);
}

void ui_manager::show_stela_normal(const std::string& langcode) {
    show("ui_stela_normal");
    m_res_root->at<ui_stela_normal>("ui_stela_normal").Init(langcode);
}

void ui_manager::show_vip_levelup(int pre, int now) { overlay<ui_vip_levelup>("ui_vip_levelup").init(pre, now); }

// The flag goes to the panel's Init, so hiding the camp also runs through that method and not
// through set_active.
void ui_manager::show_camp(bool show) { m_root->at<ui_camp>("ui_camp").Init(show); }

void ui_manager::show_select_card() { overlay<ui_select_card>("ui_select_card").Init(); }

void ui_manager::show_levelup(int pre, int now) { overlay<ui_levelup>("ui_levelup").init(pre, now); }

void ui_manager::show_task(bool show) {
    ui_task& card = overlay<ui_task>("ui_task");
    // Opening and closing are left to the panel's own methods instead of switching its node here.
    show ? card.show() : card.close();
}

void ui_manager::show_select_item(std::function<void(int)> action) {
    overlay<ui_select_item>("ui_select_item").Init(std::move(action));
}

void ui_manager::show_npc_talk(int npc_id) { overlay<ui_npc_talk>("ui_npc_talk").Init(npc_id); }

void ui_manager::show_story(bool show) { overlay("ui_story").set_active(show); }

void ui_manager::show_defeated(e_defeated_reason reason) { m_root->at<ui_defeated>("ui_defeated").Init(reason); }

void ui_manager::show_win() { m_root->at("ui_win").set_active(true); }

void ui_manager::show_buy_card() { overlay("ui_buy_card").set_active(true); }

void ui_manager::show_inputname() { overlay("ui_inputname").set_active(true); }

void ui_manager::show_warning(int type) { overlay<ui_warning>("ui_warning").Init(type); }

void ui_manager::show_account(int type) { overlay<ui_account>("ui_account").Init(type); }

void ui_manager::show_guide(const std::string& name) { overlay<ui_guide>("ui_guide").show(name); }

void ui_manager::show_guide_image(const std::string& path) { overlay<ui_guide_image>("ui_guide_image").show(path); }

void ui_manager::hide_guide_image() { overlay<ui_guide_image>("ui_guide_image").hide(); }

void ui_manager::show_net_error() { m_root->at("ui_net_error").set_active(true); }

void ui_manager::hide_net_error() { m_root->at("ui_net_error").set_active(false); }

// Looks the popup up on every call, so callers need not keep a reference to it.
ui_add_reward& ui_manager::m_add_reward() const { return overlay<ui_add_reward>("ui_add_reward"); }

// A list that is already present is only switched on or off. One that is absent gets loaded first,
// even when show is false.
void ui_manager::show_drop_root(bool show) {
    ref<node> list = find("drop_root");
    if (!list) {
        const ref<node> hud = find("main_gui");
        // The list is placed relative to the HUD, so without a HUD the request is dropped.
        if (!hud) return;
        list = find_or_load("drop_root");
        if (!list) return;
        // Directly after the HUD among its siblings: a HUD at index 2 puts the list at 3.
        list->set_sibling_index(hud->sibling_index() + 1);
    }
    list->set_active(show);
}

void ui_manager::show_decompose_root(const item_list& items) {
    const ref<node> list = find_or_load("decompose_root");
    if (!list) return;
    // Done on every call, so the list comes after siblings added since it was last shown.
    list->move_to_last();
    // Filled before it is activated, so it does not appear with its earlier contents.
    list->at<decompose_list>(".").show(items);
    list->set_active(true);
}

void ui_manager::show_point(const std::string& buttonpath, e_point_type type, callback next) {
    const ref<node> target = find(buttonpath);
    // The path did not resolve, so next is not called; a tutorial step waiting for it will not
    // advance from here.
    if (!target) return log_error("未找到{}", buttonpath);
    find("ui_point")->at<ui_point>(".").Init(target->at<button>("."), type, std::move(next));
}

void ui_manager::point(std::string_view path) {
    const ref<node> target = m_root->find(path);
    if (!target) return;
    const ref<rect> box = target->get_above<rect>();
    // The box is read just below, so the layout must be current by then, or the pointer could land
    // where the target used to be.
    box->rebuild();
    overlay("pointicon").set_position({box->world_box().centre(), 0});
    overlay("pointicon").set_active(true);
}

}  // namespace dw
