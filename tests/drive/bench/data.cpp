/*
 * Times the reading of the game's tables, the parsing of one very wide JSON object and the saving
 * of a full profile. The bag and the warehouse are filled only before the last of these, so the
 * save is measured at its largest.
 */
#include "core/data/game_data.h"
#include "core/data/reader/table_registry.h"
#include "core/game.h"
#include "drive/bench/bench.h"
#include "platform/formats/json.h"
#include "player/items/item.h"
#include "player/player.h"

namespace dw {
namespace {

const benchmark k_tables_and_save("data", [](const launch_options& options) {
    driver game(options);
    game.enter_camp();

    const table_source packed = [](const std::string& path) { return need(config().get_asset_res(path)).m_bytes; };
    report("tables_ms", median_ms(9, [&] { read_tables(packed, 1); }));

    std::string wide = "{";
    for (int key = 0; key < 40'000; ++key) wide += fmt::format("\"k{}\":{},", key, key);
    // The last comma becomes the closing brace, which makes the text valid JSON.
    wide.back() = '}';
    report("json_40k_keys_ms", median_ms(9, [&] { parse_json(wide); }));

    fill_bag_and_warehouse();
    player& me = profile();
    report("save_ms", median_ms(25, [&] {
               // The gold changes before each save, so no two saves have the same content.
               ++me.m_res[e_res_slot_gold];
               me.save();
           }));
});

}  // namespace

void fill_bag_and_warehouse() {
    // Equipment of every look, the best first: it has the most rolls to save, and each piece its own icon to load.
    std::vector<const s_t_item*> rows;
    for (const s_t_item& row : config().m_items) {
        if (row.m_type == e_item_equip) rows.push_back(&row);
    }
    std::ranges::stable_sort(rows, std::greater{}, &s_t_item::m_quality);
    size_t made = 0;
    // Goes through the sorted rows and starts over after the last, so there are always enough
    // pieces.
    const auto next = [&] { return create_item(rows[made++ % rows.size()]->m_id); };

    player& me = profile();
    me.m_vip = config().get_max_t_vip()->m_vip;
    while (!me.is_bag_full()) me.add_item(next(), false, false);
    while (me.add_warehouse(next())) continue;
}

}  // namespace dw
