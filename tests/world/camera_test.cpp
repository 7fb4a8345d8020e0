#include "core/sys.h"
#include "platform/input/input.h"
#include "platform/widgets/widget_system.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "units/actor/unit.h"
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

// Only the camera pad, a stick or a shot may turn the view: walking, clicking and a mouse that merely moves leave it.
TEST_F(camera_test, walking_clicking_and_pointing_leave_the_view_and_a_drag_turns_it) {
    m_driver.enter_map(2);
    m_driver.wait(2);
    const float start = heading();
    const vec3 from = profile().m_unit->owner().position();
    const vec2 middle = vec2(use<widget_system>().window_size()) / 2.F;
    for (const e_key key : {e_key::w, e_key::d, e_key::s, e_key::a}) m_driver.hold(key, 0.5);
    m_driver.click_at(middle + vec2(200, 100));
    for (int i = 0; i <= 20; ++i) {
        use<input>().inject(input_event::pointer(input_event::kind::pointer_move, middle + vec2(10.F * i, -5.F * i)));
        m_driver.step();
    }
    m_driver.hold(e_key::w, 0.5);
    EXPECT_GT(glm::distance(from, profile().m_unit->owner().position()), 1) << "the hero walked";
    EXPECT_NEAR(turned_within(1), 0, 1e-3);
    EXPECT_NEAR(heading(), start, 1e-3);

    // A quarter of a degree to a canvas unit, eased in.
    const float units = 120;
    m_driver.drag(middle, middle + vec2(units * use<widget_system>().pixels_per_unit(), 0));
    m_driver.wait(3);
    EXPECT_NEAR(std::remainder(heading() - start, 360.F), units / 4, 0.5);
}

}  // namespace
}  // namespace dw
