/*
 * Connects the places of the camp to their talks and panels, and shows or hides them as a whole.
 * The handlers are set once, while Init may be called again whenever the state of the keys should
 * be redrawn.
 */
#include "panels/shop/camp/ui_camp.h"

#include "panels/shop/rules/key_chests.h"
#include "panels/shop/shop_panel.h"

namespace dw {

DW_COMPONENT(ui_camp);

void ui_camp::on_first_enable() {
    view(this, "blacksmith").on_click([] { ui().show_npc_talk(Constants::SmithNpcId); });
    view(this, "shop").on_click([] { ui().show_npc_talk(Constants::ShopNpcId); });
    view(this, "teleport").on_click([] { ui().show_npc_talk(Constants::DonkeyId); });
    view(this, "box").on_click([] { ui().show("ui_open_box"); });
    view(this, "entrance").on_click([] {
        // The adventure opens only if ask_lock agrees.
        if (ask_lock(e_feature::adventure)) ui().show("ui_hangup");
    });
}

void ui_camp::Init(bool show) {
    view(this).show(show);
    // Hiding needs no refresh, as the next Init(true) sets the icons again.
    if (!show) return;
    view(this, "shop").show(show_npc(Constants::ShopNpcId))["shop_icon"].show();
    view(this, "teleport").show(show_npc(Constants::DonkeyId))["teleport_icon"].show();
    // One answer drives all three icons, so the two pictures of the chest are never shown
    // together.
    const bool has_key = key_chests::has_any_key();
    view(this, "box/box_icon").show(has_key);
    view(this, "box/name/icon").show(has_key);
    view(this, "box/box_icon2").show(!has_key);
}

void ui_camp::click() { game().play_sound(ui_sound::k_click); }

}  // namespace dw
