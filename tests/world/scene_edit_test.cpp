#include "world/editor/scene_edit.h"

#include <gmock/gmock.h>

#include "drive/driver.h"
#include "platform/formats/files.h"
#include "platform/render/camera.h"
#include "world/map/tile_grid.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

TEST(scene_edit, a_painted_grid_is_saved_in_the_form_that_the_game_reads) {
    launch_options options;
    options.m_edit_map = "sketch";
    driver editor(options);
    editor.play("until tools/bar/save\n until loaded");
    const auto paint = [&](int x, int y) {
        editor.click_at(editor.find_shown("editor/pivot/camera")->at<camera>(".").world_to_screen(world().get_tile_id(x, y)->centre()));
    };
    paint(10, 12);
    paint(14, 12);
    EXPECT_TRUE(world().get_tile_id(14, 12)->m_obj);

    editor.click("bar/rock");
    paint(14, 12);
    EXPECT_FALSE(world().get_tile_id(14, 12)->m_obj);
    editor.click("bar/save");

    const tile_grid grid = tile_grid::read(need(read_file(editor.options().m_data_dir / "map/sketch.bytes")));
    EXPECT_EQ(std::ranges::count(grid.m_cells, false, &tile_grid::cell::m_obstacle), 1);
    EXPECT_FALSE(grid.m_cells.at(10 + 12 * grid.m_width).m_obstacle);

    editor.play("restart\n until tools/bar/save");
    editor.step();
    EXPECT_FALSE(world().get_tile_id(10, 12)->m_obstacle);
}

}  // namespace
}  // namespace dw
