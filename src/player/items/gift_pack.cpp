/*
 * Decides from the values in a gift pack's row whether the profile may open it, and creates the
 * items it holds.
 */
#include "player/items/gift_pack.h"

#include "core/sys.h"
#include "player/items/item.h"
#include "player/missions/task_manager.h"
#include "player/player.h"

namespace dw {
namespace {

enum class e_pack_gate { level = 1, task, vip };

constexpr int k_first_content_value = 2;

e_pack_gate gate_of(const item& pack) { return static_cast<e_pack_gate>(pack.m_t_item->get_value_int(0)); }

}  // namespace

bool may_open_pack(const item& pack) {
    const int wanted = pack.m_t_item->get_value_int(1);
    switch (gate_of(pack)) {
        case e_pack_gate::level: return profile().level() >= wanted;
        case e_pack_gate::task: return game().m_task_manager->is_complete(wanted);
        case e_pack_gate::vip: return profile().m_vip >= wanted;
    }
    // A gate number outside the known kinds, such as 0, asks for nothing.
    return true;
}

// The type is tested first because other items' values do not describe a gate.
bool is_ripe_level_pack(const item& citem) {
    return citem.type() == e_item_gift_pack && gate_of(citem) == e_pack_gate::level && may_open_pack(citem);
}

item_list pack_contents(const item& pack) {
    const s_t_item& row = *pack.m_t_item;
    item_list contents;
    // Values of 1, 10, 501, 3 ask for level 10 and give three of item 501.
    for (int i = k_first_content_value; i < std::ssize(row.m_values); i += 2) {
        contents.push_back(create_item(row.get_value_int(i), row.get_value_int(i + 1)));
    }
    return contents;
}

}  // namespace dw
