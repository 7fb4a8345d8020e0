/*
 * Drives the map editor through its own screen and then checks the world's tiles. The fixture
 * starts the driver with the name of a map to edit and waits until the toolbar and the map are
 * there. A test paints by clicking where the editor's camera shows a cell, and reads the result
 * from the world's grid rather than from the screen.
 */
#include "world/editor/scene_edit.h"

#include <gmock/gmock.h>

#include "drive/driver.h"
#include "platform/formats/files.h"
#include "platform/formats/zip.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

class scene_edit_test : public testing::Test {
protected:
    static launch_options editing(std::string name) {
        launch_options options;
        options.m_edit_map = std::move(name);
        return options;
    }

    void SetUp() override { m_driver.play("until tools/bar/save\n until loaded"); }
    void TearDown() override { m_driver.check_errors(); }

    static tile_sub& cell(int x, int y) { return need(world().get_tile_id(x, y)); }

    void paint(int x, int y) {
        // Looked up on each call, so no reference to a camera is held across a restart.
        const camera& view = m_driver.find_shown("editor/pivot/camera")->at<camera>(".");
        m_driver.click_at(view.world_to_screen(cell(x, y).centre()));
    }

    driver m_driver{editing("sketch")};
};

TEST_F(scene_edit_test, a_painted_grid_comes_back_in_the_editor_and_loads_in_the_game) {
    m_driver.play("expect text bar/save Save");
    for (const int x : {10, 11, 14}) paint(x, 12);
    EXPECT_TRUE(cell(14, 12).m_obj);
    // The button is a toggle: one click makes the brush lay rock, the next makes it lay floor
    // again.
    m_driver.click("bar/rock");
    paint(14, 12);
    EXPECT_FALSE(cell(14, 12).m_obj);
    m_driver.play("click bar/save\n restart\n until tools/bar/save");
    EXPECT_FALSE(cell(10, 12).m_obstacle);

    // A downloaded package brings it into the game without a bake.
    const std::filesystem::path& folder = m_driver.options().m_data_dir;
    write_zip(folder / "res_map_trials",
              {{"sketch_tiles.bytes", need(read_file(folder / "map/sketch.bytes"))},
               {"sketch_cave.xml", R"(<scene tile="trials/sketch_tiles"/>)"},
               {"sketch.xml", R"(<map width="24" height="24" tile_id="1000100" is_town="false" scene="glimmer"><scenes>
                                 <scene x="0" y="0" scene="trials/sketch_cave"/>
                                 <scene x="9" y="11" unit="hero_start"/></scenes></map>)"}});
    // With no map to edit, the restart leads into the game instead of the editor.
    m_driver.options().m_edit_map.clear();
    m_driver.play(R"(restart
        camp
        trial sketch
        expect cell 10 12 open seen clear
        expect cell 11 12 open seen clear
        expect cell 12 12 rock fogged dark)");
    // Just 10 and 11 stay open, since 14 was turned back to rock before the save.
    EXPECT_EQ(std::ranges::count(world().m_tile_ids, false, &tile_sub::m_obstacle), 2);
}

TEST_F(scene_edit_test, floor_painted_over_bedrock_takes_its_block_away) {
    const auto blocks = [] {
        size_t count = 0;
        for (const mesh_copies* each : world().m_tile_root->get_all_below<mesh_copies>())
            count += each->m_places.size();
        return count;
    };
    paint(5, 5);
    // Taken with floor laid, the state the cell returns to, so a block left over from the bedrock
    // would raise the last count.
    const size_t with_floor = blocks();
    m_driver.play("click bar/kind\n click bar/rock");
    paint(5, 5);
    ASSERT_TRUE(cell(5, 5).is_bedrock());
    m_driver.click("bar/rock");
    paint(5, 5);
    EXPECT_EQ(blocks(), with_floor);
}

// The brush finds its cell by cutting (x + 2) / 2 toward zero, so the two cells' breadth below zero paints the first
// column.
TEST_F(scene_edit_test, a_click_just_below_zero_paints_the_first_column) {
    const camera& view = m_driver.find_shown("editor/pivot/camera")->at<camera>(".");
    // -0.5 gives 0.75 and -3.5 gives -0.75, both cut to column 0. Each click has its own row, so
    // the second meets an untouched cell.
    for (const auto& [x, row] : {std::pair(-0.5F, 5), {-3.5F, 6}}) {
        m_driver.click_at(view.world_to_screen({x, 0, cell(5, row).centre().z}));
        EXPECT_FALSE(cell(0, row).m_obstacle) << x;
        EXPECT_TRUE(cell(1, row).m_obstacle) << x;
    }
}

TEST_F(scene_edit_test, asking_for_a_file_that_is_not_there_keeps_the_work) {
    paint(5, 5);
    m_driver.play("click bar/load\n click bar/map");
    EXPECT_FALSE(cell(5, 5).m_obstacle);
}

}  // namespace
}  // namespace dw
