/*
 * Times two jobs in one game: building a map, then digging a tunnel in the map that the last build
 * left standing.
 */
#include "core/data/map_records.h"
#include "core/sys.h"
#include "drive/bench/bench.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

const benchmark k_map("map", [](const launch_options& options) {
    s_t_main_chapter expanse;
    expanse.m_map_id = "trials/expanse";
    driver game(options);
    game.enter_camp();
    report("map_build_ms", median_ms(5, [&] {
               world().create_map(expanse, "0", "born");
               game.step();
           }));

    // A tunnel eastwards from the yard.
    vec3 face = world().get_tile_id(68, 62)->centre();
    // The face moves on by one tile after each dig, so the next dig meets a new tile.
    report("dig_ms", median_ms(50, [&] {
               world().dig(face);
               face.x += scene_manager::m_tile_size;
           }));
});

}  // namespace
}  // namespace dw
