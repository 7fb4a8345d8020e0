#include "core/sys.h"
#include "support/camp_test.h"
#include "world/camera/camera_root.h"

namespace dw {
namespace {

class camera_test : public camp_test {
protected:
    static float heading() { return game().m_player_cam->at("cam").local_euler().y; }

    /// Degrees that the view turns through in `seconds`, whichever way.
    float turned_within(double seconds) {
        float turned = 0;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            const float before = heading();
            m_driver.step();
            turned += std::abs(std::remainder(heading() - before, 360.F));
        }
        return turned;
    }
};

// The shot looks from heading 0; the player's heading is 65 degrees to the other side of it.
TEST_F(camera_test, a_scripted_shot_swings_the_shorter_way_and_back) {
    camera_root& rig = *game().m_player_cam;
    for (const float asked : {250.F, 360.F * 2}) {
        SCOPED_TRACE(asked);
        rig.m_control->add_cam_rot(asked, 0);
        turned_within(4);
        const float player = heading();
        rig.set_pos(rig.owner().position(), 1);
        const float there = std::abs(std::remainder(player, 360.F));
        EXPECT_NEAR(turned_within(2), there, 1);
        EXPECT_NEAR(std::remainder(heading(), 360.F), 0, 1);
        rig.set_player();
        EXPECT_NEAR(turned_within(3), there, 1);
        EXPECT_NEAR(std::remainder(heading() - player, 360.F), 0, 0.5);
    }
}

}  // namespace
}  // namespace dw
