// Scenario commands for the trial maps and their cells.

#include "core/data/map_records.h"
#include "core/sys.h"
#include "drive/campaign/pilot.h"
#include "drive/extensions.h"
#include "platform/render/texture.h"
#include "player/items/item_manager.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

using line = const scenario_line&;

void enter_trial(driver& game, line words) {
    // The world keeps a pointer to the row of the map that it shows.
    static std::map<std::string, s_t_main_chapter> rows;
    s_t_main_chapter& row = rows[words.word(0)];
    row.m_map_id = "trials/" + words.word(0);
    row.m_boss = {0, 1};  // Nobody has this id, so no kill clears the map.
    world().create_map(row, "0", "born");
    game.wait_for_loading();
}

/// A cell in words: whether it is rock, whether the fog has lifted, and how the mini-map shows it.
std::string describe_cell(int x, int y) {
    const tile_sub& cell = need(world().get_tile_id(x, y), "such a cell");
    const float ink = world().m_mini_map->pixel(2 * x, 2 * y).a;
    const char* on_map = ink == 0 ? "clear" : ink == 1 ? "grey" : "dark";
    return fmt::format("{} {} {}", cell.m_obstacle ? "rock" : "open", cell.m_update ? "seen" : "fogged", on_map);
}

void expect_cell(driver&, line words) {
    const std::string found = describe_cell(to_int(words.number(0)), to_int(words.number(1)));
    if (found != words.rest(2)) fail("it is {}", found);
}

void expect_drops(driver&, line words) {
    const auto lying = std::ssize(game().m_item_manager->m_drops);
    if (lying != to_int(words.number(0))) fail("there are {}", lying);
}

/// Walks the hero to within a distance of a cell's middle, digging through rock on the way, as a player at the keys
/// would: `walk X Y [NEAR]`.
void walk_to_cell(driver& game, line words) {
    const tile_sub& cell = need(world().get_tile_id(to_int(words.number(0)), to_int(words.number(1))), "such a cell");
    const auto near = static_cast<float>(words.m_words.size() > 2 ? words.number(2) : 0.6);
    pilot keys(game);
    game.wait_until([&] { return keys.go_to(cell.centre(), near); }, 120, "the hero to get there");
}

void say_where(driver&, line) {
    const tile_sub& cell = need(game().get_tile_sub(profile().m_unit->position()), "the hero's cell");
    fmt::print("hero at {} {}\n", cell.m_tile_x, cell.m_tile_y);
}

const scenario_command k_commands[] = {
    {"walk", walk_to_cell},       {"where", say_where},           {"trial", enter_trial},
    {"expect cell", expect_cell}, {"expect drops", expect_drops},
};

}  // namespace
}  // namespace dw
