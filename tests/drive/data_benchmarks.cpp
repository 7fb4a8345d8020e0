/*
 * Times two jobs in a game that has reached the camp, reading all tables from their packed bytes
 * and saving a filled profile, and reports the median of repeated runs of each.
 */
#include "core/data/game_data.h"
#include "core/data/reader/table_registry.h"
#include "core/game.h"
#include "drive/extensions.h"
#include "player/items/item.h"
#include "player/player.h"

namespace dw {
namespace {

/// A legendary piece has the most rolls, and so the longest element.
constexpr int k_wordiest_item = 4050011;

const benchmark k_tables_and_save("data", [](const launch_options& options) {
    driver game(options);
    game.enter_camp();

    const table_source packed = [](const std::string& path) { return need(config().get_asset_res(path)).m_bytes; };
    report("tables_ms", median_ms(9, [&] { read_tables(packed, 1); }));

    player& me = profile();
    me.m_vip = config().get_max_t_vip()->m_vip;
    while (!me.is_bag_full()) me.add_item(create_item(k_wordiest_item), false, false);
    while (me.add_warehouse(create_item(k_wordiest_item))) continue;
    // The gold changes before each save, so no two saves in a row have the same content to write.
    // Bag and warehouse are filled beforehand and stay out of the measured time.
    report("save_ms", median_ms(25, [&] {
               ++me.m_res[e_res_slot_gold];
               me.save();
           }));
});

}  // namespace
}  // namespace dw
