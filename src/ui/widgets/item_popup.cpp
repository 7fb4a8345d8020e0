/*
 * Prepares a button, a name or an icon on a view that the caller passes in, and moves a dropped
 * item to the ground.
 */
#include "ui/widgets/item_popup.h"

#include "core/sys.h"
#include "platform/widgets/controls/button.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "ui/widgets/icons.h"
#include "units/actor/unit.h"

namespace dw {

button& offer_button(view target, const std::string& caption) {
    mark_by_purse(target, {});
    button& offered = target.show().text(caption).ready(true).as<button>();
    // The same button serves item after item, so a listener left from the last one would run as
    // well.
    offered.m_on_click.clear();
    return offered;
}

void show_item_name(view target, const item& citem) {
    const bool tinted = citem.is_identify() && citem.m_t_item->m_quality > 0;
    target.text(citem.m_name()).tint(tinted ? citem.get_quality_color() : theme_color("text"));
}

void show_single_icon(view holder, const item_ptr& citem) { holder.show_item(citem).as<ui_item_icon>().SetNum(1); }

void drop_on_ground(const item_ptr& citem) {
    game().m_item_manager->create_drop(profile().m_unit->position(), citem, true);
    profile().discard_item(citem);
    // Both lists are told, since the item may have come from either.
    bus().add_message("restart_ui_player_bag_item");
    bus().add_message("restart_ui_warehouse");
}

}  // namespace dw
