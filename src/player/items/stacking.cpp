/*
 * Moves item counts onto entries with the same id. stack_room and needs_entry only add up the
 * room, while fill_stacks changes the counts; stacks_with decides for all three which entries take
 * part.
 */
#include "player/items/stacking.h"

#include <algorithm>

#include "player/items/item.h"

namespace dw {
namespace {

bool stacks_with(const item_ptr& entry, const item& citem) {
    // An item that is already in the list does not stack onto itself.
    return entry && entry.get() != &citem && entry->id() == citem.id() && citem.m_t_item->m_stack > 1;
}

}  // namespace

int stack_room(const item_list& list, const item& citem) {
    int room = 0;
    for (const item_ptr& entry : list) {
        if (stacks_with(entry, citem)) room += citem.m_t_item->m_stack - entry->m_num;
    }
    return room;
}

bool needs_entry(const item_list& list, const item& citem) {
    int left = citem.m_num;
    for (const item_ptr& entry : list) {
        if (!stacks_with(entry, citem)) continue;
        // With stacks of 99 and entries of 90 and 95, an item of 12 leaves 3, then -1, and needs
        // no entry.
        left -= citem.m_t_item->m_stack - entry->m_num;
        if (left <= 0) return false;
    }
    return true;
}

void fill_stacks(const item_list& list, item& citem) {
    for (const item_ptr& entry : list) {
        if (!stacks_with(entry, citem)) continue;
        // Negative for an overfull entry, whose excess moves on with the item.
        const int taken = std::min(citem.m_num, citem.m_t_item->m_stack - entry->m_num);
        entry->m_num += taken;
        citem.m_num -= taken;
        if (citem.m_num == 0) return;
    }
}

}  // namespace dw
