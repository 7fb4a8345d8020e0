// What the main scene sets on the system object.

#include "core/loading.h"
#include "core/sys.h"
#include "online/ads/google_ads.h"
#include "online/ads/taptap_ads.h"
#include "panels/character/skills/skill_popups.h"
#include "panels/character/skills/ui_stone_detailed.h"
#include "panels/shop/camp/ui_goblin_detailed.h"
#include "platform/render/camera.h"
#include "platform/widgets/floating_text.h"
#include "player/items/item_manager.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_tips.h"
#include "ui/widgets/info_popups.h"
#include "ui/widgets/reward_popups.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_item_detailed.h"
#include "units/combat/common_effect.h"
#include "units/combat/skill_manager.h"
#include "world/camera/camera_root.h"
#include "world/scene_manager.h"

namespace dw {

DW_COMPONENT(sys);

// Each string is the key under which the scene gives the value, so a member can be renamed freely,
// while a changed string loses its setting.
void sys::fields(field_list& f) {
    f("intranet", m_intranet);
    f("test_time", m_test_time);
    f("asset_test", m_asset_test);
    f("edit_mode", m_edit_mode);

    f("player", m_player);
    f("scene_tile", m_scene_tile);
    f("item_manager", m_item_manager);
    f("skill_manager", m_skill_manager);
    f("task_manager", m_task_manager);
    f("ui_manager", m_ui_manager);
    f("common_effect", m_common_effect);
    f("loading", m_loading);
    // sys_host.cpp uses the first on TapTap and the second on every other platform;
    // CheckRewardAd() treats a null one as not ready.
    f("ad_manager", m_ad_manager);
    f("ad_manager_google", m_ad_manager_google);

    f("player_cam", m_player_cam);
    f("ui_cam", m_ui_cam);
    f("ui_root", m_ui_root);
    // create_unit() hangs new actors under m_unit_root, while m_player_show_root holds the hero's
    // showcase copy.
    f("unit_root", m_unit_root);
    f("player_show_root", m_player_show_root);
    f("look_at", m_look_at);
    f("damage_text_manager", m_damage_text_manager);

    // The show functions in sys_popups.cpp use their panels without a null test, so the scene has
    // to set each one they need.
    f("equip_detailed", m_equip_detailed);
    f("item_detailed", m_item_detailed);
    f("food_detailed", m_food_detailed);
    f("gune_detailed", m_gune_detailed);
    f("att_detailed", m_att_detailed);
    f("introduce_detailed", m_introduce_detailed);
    f("get_tip", m_get_tip);
    // Besides serving show_attr_change(), this is switched on by set_up_hero() shortly after the
    // hero is made.
    f("attr_change", m_attr_change);
    f("taps", m_taps);
    f("get_effect", m_get_effect);
    f("skill_detailed", m_skill_detailed);
    f("stone_detailed", m_stone_detailed);
    f("skill_book_detailed", m_skill_book_detailed);
    f("goblin_detailed", m_goblin_detailed);
}

}  // namespace dw
