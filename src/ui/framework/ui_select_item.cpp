/*
 * Lets the player pick a usable item from the bag and passes its id to the caller's action. Init
 * rebuilds the shelf from candidates() each time, so it reflects the bag and quick bar at that
 * moment.
 */
#include "ui/framework/ui_select_item.h"

#include "core/sys.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "units/combat/unit_data.h"

namespace dw {

DW_COMPONENT(ui_select_item);

void ui_select_item::on_first_enable() {
    view(this).on_click([this] { close(); });
}

// Stacks of one id are added together: 3 and 5 become a single entry of 8. Empty slots are
// skipped.
std::map<int, int> ui_select_item::candidates() {
    std::map<int, int> counts;
    for (const item_ptr& each : profile().hero().m_items | std::views::drop(k_bag_start)) {
        if (each && each->type() == e_item_usable) counts[each->id()] += each->m_num;
    }
    // Removes the whole count of an id; one that is not in the map is simply ignored.
    for (const auto& [slot, id] : profile().m_quick_bar) counts.erase(id);
    return counts;
}

void ui_select_item::Init(const std::function<void(int)>& click_action) {
    view(this).show();
    game().play_sound(ui_sound::k_picker);
    const view shelf = view(this, "frame/item/items/root").clear();
    for (const auto& [id, count] : candidates()) {
        // The id is copied into the handler, as the map is gone once the loop ends.
        shelf.add_item(create_item(id, count)).on_click([this, click_action, id = id] {
            click_action(id);
            close();
        });
    }
}

void ui_select_item::close() {
    view(this).hide();
    game().play_sound(ui_sound::k_picker);
}

}  // namespace dw
