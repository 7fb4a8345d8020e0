/*
 * Collects the rewards of the levels gained, shows them as icons, then adds them to the profile
 * and saves. Equal goods are merged first, so several levels share icons where stacks allow.
 * Closing the panel may lead on to the level's story.
 */
#include "ui/framework/ui_levelup.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/tween/tween.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/view.h"
#include "ui/widgets/ui_item_detailed.h"

namespace dw {

DW_COMPONENT(ui_levelup);

void ui_levelup::on_first_enable() {
    view(this, "button").on_click([this] {
        view(this).hide();
        if (profile().m_at_home) profile().show_level_story();
    });
}

void ui_levelup::init(int pre, int now) {
    game().play_sound(ui_sound::k_level_up);
    view(this).show();
    view(m_level_text).text(now);

    item_list rewards;
    // The old level is left out: from 3 to 5 the rewards of 4 and 5 are given. Levels without a
    // row are skipped.
    for (int level = pre + 1; level <= now; ++level) {
        const s_t_exp* row = config().get_t_exp(level);
        if (!row) continue;
        for (const item_ptr& each : create_items(row->m_reward_id, row->m_reward_num)) add_item(rewards, each);
    }

    const view shelf = view(this, "item_root").clear();
    for (const item_ptr& each : rewards) {
        const view icon = shelf.add_item(each).on_click([each] { game().m_item_detailed->show(each, nullptr, false); });
        tween::punch_scale(*icon, vec3(0.1F), 0.3F);
    }
    for (const item_ptr& each : rewards) profile().add_item(each, false, false);
    profile().save();
}

// Changes the counts of both the list's entries and citem. With a stack of 99, an entry of 90 and
// 20 new ones, 9 move over and the remaining 11 become an entry of their own. Goods that do not
// stack get one each time.
void ui_levelup::add_item(item_list& items, const item_ptr& citem) {
    const int stack = citem->type() == e_item_res ? std::numeric_limits<int>::max() : citem->m_t_item->m_stack;
    for (const item_ptr& entry : items) {
        if (stack <= 1 || entry->id() != citem->id()) continue;
        // The clamp gives 0 for an entry already over its stack, and keeps a resource's sum within
        // int.
        const int moved = std::clamp(stack - entry->m_num, 0, citem->m_num);
        entry->m_num += moved;
        citem->m_num -= moved;
        if (citem->m_num == 0) return;
    }
    items.push_back(citem);
}

}  // namespace dw
