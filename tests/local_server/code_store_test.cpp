#include "local_server/code_store.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace dw::server {
namespace {

const date_time k_now(2026, 5, 1, 12);

std::string number(int index) { return fmt::format("139{:08}", index); }

struct code_store_test : testing::Test {
    void flood(const std::string& caller, int count, int first = 0) {
        for (int index = first; index < first + count; ++index) m_codes.add(number(index), caller, "000000", k_now);
    }

    code_store m_codes{100, 10'000};
};

TEST_F(code_store_test, a_flood_takes_room_only_from_itself) {
    flood("flood", 10'000);
    m_codes.add("13700000001", "player", "123456", k_now);
    flood("flood", 20'000, 10'000);
    ASSERT_NE(m_codes.find("13700000001"), nullptr);
    EXPECT_EQ(m_codes.find("13700000001")->m_digits, "123456");
    EXPECT_EQ(m_codes.find(number(29'999))->m_caller, "flood");
    EXPECT_EQ(m_codes.find(number(29'900 - 1)), nullptr);
    EXPECT_EQ(m_codes.size(), 101u);
}

// Past its share a caller's oldest code makes way; a code asked after a flood of the same caller is still sent.
TEST_F(code_store_test, a_caller_holds_its_share_and_the_newest_of_it) {
    flood("one", 150);
    // Sent in the same second as the others, and before them in the order of numbers.
    m_codes.add("13000000001", "one", "123456", k_now);
    flood("one", 98, 150);
    EXPECT_NE(m_codes.find("13000000001"), nullptr);
    EXPECT_EQ(m_codes.find(number(148)), nullptr);
    EXPECT_NE(m_codes.find(number(149)), nullptr);
    EXPECT_EQ(m_codes.size(), 100u);
}

// Callers beyond counting, each with its share, still fill no more than the store; the largest holder makes way.
TEST_F(code_store_test, the_whole_store_is_bounded) {
    for (int caller = 0; caller < 200; ++caller)
        flood(fmt::format("127.0.{}.{}", caller / 250, caller % 250), 60, caller * 60);
    EXPECT_EQ(m_codes.size(), 10'000u);
    m_codes.add("13700000001", "player", "123456", k_now);
    EXPECT_EQ(m_codes.size(), 10'000u);
    EXPECT_NE(m_codes.find("13700000001"), nullptr);
    EXPECT_EQ(m_codes.find(number(0)), nullptr);
}

TEST_F(code_store_test, lets_expired_codes_go) {
    m_codes.add("13700000001", "one", "111111", k_now);
    m_codes.add("13700000002", "two", "222222", k_now.add_seconds(100));
    m_codes.forget_sent_before(k_now.add_seconds(50));
    EXPECT_EQ(m_codes.find("13700000001"), nullptr);
    EXPECT_NE(m_codes.find("13700000002"), nullptr);
    // A number asked again takes the new code in place of the old.
    m_codes.add("13700000002", "one", "333333", k_now.add_seconds(200));
    EXPECT_EQ(m_codes.find("13700000002")->m_digits, "333333");
    m_codes.forget_sent_before(k_now.add_seconds(150));
    EXPECT_EQ(m_codes.size(), 1u);
}

}  // namespace
}  // namespace dw::server
