#include "local_server/login_throttle.h"

#include <gmock/gmock.h>

namespace dw::server {
namespace {

using namespace std::chrono_literals;
using clock = login_throttle::clock;

/// Fails `count` checks in a row, and tells when the last of them ended.
clock::time_point fail(login_throttle& throttle, const std::string& caller, int count) {
    for (int each = 0; each < count; ++each) EXPECT_TRUE(throttle.try_now(caller).has_value()) << each;
    return clock::now();
}

TEST(login_throttle, repeated_failures_wait_longer_and_longer_and_a_success_forgives_them) {
    login_throttle throttle(100);
    clock::time_point ended = fail(throttle, "storm", 11);
    EXPECT_FALSE(throttle.try_now("storm", ended + 200ms).has_value());
    EXPECT_TRUE(throttle.try_now("player").has_value());
    // The twelfth failure doubles the wait.
    throttle.try_now("storm", ended + 260ms).reset();
    ended = clock::now();
    EXPECT_FALSE(throttle.try_now("storm", ended + 450ms).has_value());
    auto allowed = throttle.try_now("storm", ended + 510ms);
    ASSERT_TRUE(allowed.has_value());
    allowed->succeeded();
    allowed.reset();
    // Forgiven: ten more failures are free again.
    fail(throttle, "storm", 10);

    // So is a long quiet.
    ended = fail(throttle, "quiet", 11);
    EXPECT_FALSE(throttle.try_now("quiet", ended + 1ms).has_value());
    EXPECT_TRUE(throttle.try_now("quiet", ended + 11min).has_value());
}

TEST(login_throttle, an_address_has_few_checks_at_once_and_few_addresses_are_remembered) {
    login_throttle throttle(3);
    auto first = throttle.try_now("one");
    auto second = throttle.try_now("one");
    EXPECT_FALSE(throttle.try_now("one").has_value());
    second->succeeded();
    second.reset();
    EXPECT_TRUE(throttle.try_now("one").has_value());
    for (const char* other : {"two", "three", "four", "five"}) fail(throttle, other, 1);
    // The one with a check under way is kept.
    EXPECT_EQ(throttle.size(), 3u);
    first.reset();
}

}  // namespace
}  // namespace dw::server
