/*
 * Tests rays, sweeps, overlaps, walking bodies and triggers against box-shaped rocks and walkers
 * set up in a fresh engine. Queries answer at once from the bodies as they stand, while trigger
 * reports and falling need the engine to be stepped. The expected distances follow from the sizes
 * used: a rock is 2 units wide, and a walker reaches half a unit from its centre.
 */
#include "platform/physics/physics.h"

#include <gtest/gtest.h>

#include <deque>

#include "platform/physics/character_controller.h"
#include "platform/scene/engine.h"

namespace dw {
namespace {

constexpr int k_rock = 15;

// Writes one letter per report, so that a single string shows both the order and the number of
// them.
class trigger_log : public component, public trigger_listener {
public:
    void on_trigger_enter(collider&) override { m_log += 'E'; }
    void on_trigger_stay(collider&) override { m_log += 's'; }
    void on_trigger_exit(collider&) override { m_log += 'X'; }

    std::string m_log;
};

class physics_test : public testing::Test {
protected:
    character_controller& walker(vec3 position) {
        node& body = node::create("walker");
        body.set_position(position);
        return body.add<character_controller>();
    }
    void rock(float x, float z) { m_rocks.emplace_back(vec3(x, 1, z), vec3(2), k_rock); }
    void step() { m_engine.step(1.0 / 60); }

    // Declared before the rocks, so it is destroyed after them.
    engine m_engine;
    std::deque<static_box> m_rocks;
};

TEST_F(physics_test, a_ray_finds_the_nearest_body_that_its_filter_allows) {
    rock(10, 0);
    collider& actor = walker({5, 0, 0});
    add_trigger_sphere(node::create("sensor"), 1, {3, 1, 0});
    const auto distance = [](const query_filter& filter, vec3 from = {0, 1, 0}, float length = 50) {
        // The direction is three units long on purpose: distances must still come out in world
        // units.
        const auto hit = use<physics>().raycast(from, {3, 0, 0}, length, filter);
        return hit ? hit->m_distance : -1;
    };
    // The walker's front is at 5 - 0.5. The sensor's sphere, which would be met at 3 - 1 = 2, is
    // passed over unless triggers are asked for.
    EXPECT_NEAR(distance({}), 4.5, 0.02);
    EXPECT_NEAR(distance({k_all_layers, triggers::include}), 2, 0.02);
    EXPECT_NEAR(distance(layer_bit(k_rock)), 9, 1e-4);
    EXPECT_NEAR(distance({}, {5, 1, 0}), 4, 1e-4) << "what it starts in is not hit";
    EXPECT_EQ(distance({}, {0, 1, 0}, 4), -1);

    actor.set_enabled(false);
    EXPECT_EQ(use<physics>().raycast({0, 1, 0}, k_right, 50).value_or(physics_hit{}).m_normal, -k_right);
    m_rocks[0].set_enabled(false);
    EXPECT_EQ(distance({}), -1);
}

TEST_F(physics_test, sweeps_and_overlaps_go_by_the_shape_and_not_its_bounds) {
    // Turned by 45 degrees, the box reaches the square root of 2, about 1.41, from its centre
    // along x and z, with its corners pointing along the axes.
    m_rocks.emplace_back(vec3(5, 1, 0), vec3(2), k_rock, from_yaw(45));
    physics& world = use<physics>();
    EXPECT_NEAR(world.cast(shape::sphere({0, 1, 0}, 0.5F), k_right, 10).value_or(physics_hit{}).m_distance,
                5 - std::sqrt(2) - 0.5, 0.03);
    // The sphere's edge passes at z = 1.5, just beyond the corner at 1.41. The box below has half
    // extents of 0.5 and reaches in to 1.3, so it hits.
    EXPECT_FALSE(world.cast(shape::sphere({0, 1, 2}, 0.5F), k_right, 10));
    EXPECT_TRUE(world.cast(shape::box({0, 1, 1.8F}, vec3(0.5F)), k_right, 10));

    // This small box lies inside the bounds of the turned one, but its nearest corner, 0.9 off in
    // both x and z, is outside the slanted side.
    EXPECT_FALSE(world.overlaps_any(shape::box({6.2F, 1, 1.2F}, vec3(0.3F))));
    EXPECT_TRUE(world.overlaps_any(shape::box({6.5F, 1, 0}, vec3(0.3F))));
    EXPECT_TRUE(world.overlaps_any(shape::capsule({6.8F, 1, -3}, {6.8F, 1, 3}, 0.5F)));
    EXPECT_FALSE(world.overlaps_any(shape::capsule({7, 1, -3}, {7, 1, 3}, 0.5F)));
}

TEST_F(physics_test, a_walker_slides_along_a_wall_of_many_boxes_and_never_tunnels) {
    for (float x = -1; x < 40; x += 2) rock(x, 2);
    character_controller& body = walker({});
    for (int i = 0; i < 300; ++i) body.move({0.1F, 0, 0.1F});
    // 300 moves of 0.1 make 30 along the wall. Its face is at z = 1, so the walker's centre stays
    // at 0.5.
    EXPECT_NEAR(body.owner().position().x, 30, 0.01) << "no seam held it back";
    EXPECT_NEAR(body.owner().position().z, 0.5, 0.01);

    // One push of 9 units would carry the body past the whole wall if only the end position were
    // tested.
    body.move({0, 0, 9});
    EXPECT_NEAR(body.owner().position().z, 0.5, 0.01);
}

TEST_F(physics_test, a_walker_steps_over_low_things_stops_at_others_and_falls) {
    m_rocks.emplace_back(vec3(2, 0.1F, 0), vec3(2, 0.2F, 2), k_rock);
    collider& other = walker({5, 0, 0});
    character_controller& body = walker({0, 1, 0});
    collider* met = nullptr;
    body.m_on_hit.add(&body, [&](collider& hit) { met = &hit; });
    // Two seconds at speed 4 would cover 8 units, but the walker meets the other at 4, where their
    // two radii add up to the last unit before 5.
    for (int i = 0; i < 120; ++i) {
        step();
        body.simple_move({4, 0, 0});
    }
    EXPECT_NEAR(glm::distance(body.owner().position(), vec3(4, 0, 0)), 0, 0.01);
    EXPECT_EQ(met, &other);
}

TEST_F(physics_test, a_trigger_reports_entering_staying_and_leaving_and_starts_afresh_when_switched_on) {
    rock(0, 0);
    node& sensor = node::create("sensor");
    add_trigger_sphere(sensor, 2, k_up);
    const std::string& log = sensor.add<trigger_log>().m_log;
    node& visitor = walker({5, 0, 0}).owner();
    const auto then = [&](auto change) {
        change();
        step();
    };
    step();
    // At 2.4 the walker's edge is at 1.9, inside the radius of 2; at 2.6 it is at 2.1, outside.
    then([&] { visitor.set_position({2.4F, 0, 0}); });
    step();
    then([&] { sensor.set_active(false); });
    then([&] { sensor.set_active(true); });
    then([&] { visitor.set_position({2.6F, 0, 0}); });
    then([&] { sensor.set_position(k_right); });
    then([&] { visitor.set_active(false); });
    // Enter and stay come first. Switching the sensor off writes nothing, and switching it on
    // enters anew. Then the visitor leaves, the sensor moves over it, and the visitor's going
    // inactive counts as leaving. The rock inside the sphere is never reported.
    EXPECT_EQ(log, "EsEXEX");
}

}  // namespace
}  // namespace dw
