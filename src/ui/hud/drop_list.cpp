/*
 * Keeps a column of rows in step with the drops that the hero can reach: each update removes the
 * rows of drops that are gone, then adds rows for new ones. A click only asks the hero's
 * controller to fetch the drop, and the row goes in a later update, once the drop has left the
 * controller's list.
 */
#include "ui/hud/drop_list.h"

#include "platform/tween/tween_animation.h"
#include "player/items/item.h"
#include "player/items/item_drop.h"
#include "player/player.h"
#include "ui/framework/view.h"
#include "world/hero_lookup.h"

namespace dw {
namespace {

/// A name that is longer than its frame slides to and fro by its overflow.
void slide_if_too_long(view name) {
    name.as<rect>().rebuild();
    // A name 130 wide in a frame of 100 gives -30, so it slides 30 to the left; a name that fits
    // returns early.
    const float spare = name[".."].as<rect>().size().x - name.as<rect>().size().x;
    if (spare >= 0) return;
    name.as<tween_animation>().m_to = {spare, 0, 0};
    name.as<tween_animation>().restart();
}

}  // namespace

DW_COMPONENT(drop_list);
DW_COMPONENT(drop_slot);

void drop_list::update() {
    const auto& in_reach = hero_controller()->m_drops;
    std::erase_if(m_drops, [&](const entry& each) {
        const bool gone = !each.m_drop || !contains(in_reach, each.m_drop);
        if (gone) each.m_row->destroy();
        return gone;
    });
    for (const ref<item_drop>& drop : in_reach) {
        // An entry is stored before the next check, so a drop listed twice still gets one row.
        if (drop && std::ranges::count(m_drops, drop, &entry::m_drop) == 0)
            m_drops.push_back({drop, create_drop(*drop)});
    }
}

node& drop_list::create_drop(item_drop& drop) {
    const item& goods = need(drop.m_item, "the drop's item");
    const view row = view(this, "root").add_row(m_sub);
    row["icon"].picture(goods.get_icon());
    slide_if_too_long(row["scroll/name"].text(goods.m_name()).tint(goods.get_quality_color()));
    return *row.on_click([target = ref(drop)] {
        if (target) hero_controller()->fetch_drop(*target);
    });
}

bool drop_slot::on_drop(const pointer_event& happening) {
    if (happening.m_hit && happening.m_hit != &owner()) SetPos_Parent(*happening.m_hit, owner());
    return true;
}

void drop_slot::SetPos_Parent(node& targetods, node& parent) {
    // The position is set last, to override any shift from the change of parent.
    targetods.set_parent(parent);
    targetods.set_position(parent.position());
}

}  // namespace dw
