/*
 * Walks an agent through a hall whose wall has one gap and measures how far from its destination
 * it ends. The fixture builds the wall, scans the graph and sets the destination, after which each
 * test changes the world or the agent and lets the engine run.
 */
#include <gtest/gtest.h>

#include <deque>

#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_graph.h"
#include "platform/physics/character_controller.h"
#include "platform/scene/engine.h"

namespace dw {
namespace {

constexpr int k_rock = 15;

/// A hall of 20 by 20 units. A wall at x = 11 parts it, but for a gap of one cell at the far end.
class nav_test : public testing::Test {
protected:
    nav_test() {
        // Nine boxes, 2 wide and centred at z = 1 to 17, cover 0 to 18 and leave 18 to 20 open.
        // They must stand before the scan, which reads them as obstacles.
        for (float z = 1; z < 18; z += 2) m_wall.emplace_back(vec3(11, 1, z), vec3(2), k_rock);
        use<nav_graph>().scan({.m_size = {20, 20},
                               .m_obstacle_layers = layer_bit(k_rock),
                               .m_is_open = [this](vec3 place) { return !(m_gap_is_fogged && place.z > 18); }});
        m_walker.set_position({3, 0, 3});
        m_agent.m_max_speed = 5;
        m_agent.m_destination = {17, 0, 3};
        m_agent.m_can_move = true;
    }

    /// How far from its destination the agent is after walking that long.
    float walk(float seconds) {
        for (float time = 0; time < seconds; time += 0.02F) m_engine.step(0.02);
        return glm::distance(m_walker.position(), m_agent.m_destination);
    }

    engine m_engine;
    // A deque leaves its boxes where they are as more are added.
    std::deque<static_box> m_wall;
    bool m_gap_is_fogged = false;
    node& m_walker = node::create("walker");
    character_controller& m_body = m_walker.add<character_controller>();
    nav_agent& m_agent = m_walker.add<nav_agent>();
};

TEST_F(nav_test, an_agent_takes_the_short_way_round_a_wall) {
    EXPECT_LE(use<nav_graph>().find_path({3, 0, 3}, {17, 0, 3}, 0.5F).size(), 5U);
    // Five seconds at speed 5 make at most 25 units, too few for the way through the gap. With 2.8
    // s more, 39 are enough.
    EXPECT_GT(walk(5), 5);
    EXPECT_LT(walk(2.8F), 0.15);
}

TEST_F(nav_test, an_agent_without_a_way_goes_as_near_as_it_can_until_a_rescan_opens_one) {
    m_gap_is_fogged = true;
    // The wall's near face is at x = 10 and the body stops half a unit before it, at 9.5, which is
    // 7.5 short of 17.
    EXPECT_NEAR(walk(4), 7.5, 0.3);

    // This box is centred at z = 3, on the straight line to the destination.
    m_wall[1].set_enabled(false);
    EXPECT_NEAR(walk(2), 7.5, 0.3) << "the graph does not follow the world by itself";
    use<nav_graph>().rescan({11, 1, 3}, vec3(2));
    EXPECT_LT(walk(2.5F), 0.15);
}

TEST_F(nav_test, an_agent_stands_while_it_may_not_move) {
    m_agent.m_can_move = false;
    EXPECT_EQ(walk(1), 14);
}

}  // namespace
}  // namespace dw
