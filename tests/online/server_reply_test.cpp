/*
 * Feeds server_reply::parse bodies that are too deep, too long or repeat a key, which it must
 * refuse, and shallow or wide ones, which it must read whole.
 */
#include "online/server_call.h"

#include <gmock/gmock.h>

namespace dw {
namespace {

TEST(server_reply, a_reply_nested_deeper_than_any_is_refused_unread) {
    std::string deep;
    for (int level = 0; level < 100'000; ++level) deep += "{\"a\":";
    deep += "1" + std::string(100'000, '}');
    EXPECT_FALSE(server_reply::parse(R"({"status":0,"data":{"uid":)" + deep + "}}"));
    EXPECT_FALSE(server_reply::parse(R"({"status":0,"data":)" + std::string(100'000, '[')));

    // The quoted "12" still reads as a number, and a nested list comes back as its JSON text.
    const auto shallow = server_reply::parse(R"({"status":0,"data":{"uid":"12","list":[1,{"a":2}]}})");
    ASSERT_TRUE(shallow);
    EXPECT_EQ(shallow->integer("uid"), 12);
    EXPECT_EQ(shallow->text("list"), R"([1,{"a":2}])");
}

TEST(server_reply, a_body_longer_than_the_reply_can_be_is_refused_unread_and_a_wide_one_is_read_whole) {
    std::string wide = R"({"status":0,"data":{)";
    for (int key = 0; key < 5000; ++key) wide += fmt::format("\"k{}\":{},", key, key);
    wide += R"("uid":"12"}})";
    ASSERT_LT(wide.size(), k_short_reply);
    const auto read = server_reply::parse(wide);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->integer("k4999"), 4999);
    EXPECT_EQ(read->integer("uid"), 12);

    // The spaces bring the body to k_short_reply + 1 bytes, one over the default limit; a larger
    // limit passed by the caller admits the same body.
    const std::string padded = wide + std::string(k_short_reply - wide.size() + 1, ' ');
    EXPECT_FALSE(server_reply::parse(padded));
    EXPECT_TRUE(server_reply::parse(padded, padded.size()));
    EXPECT_FALSE(server_reply::parse(R"({"status":0,"data":{"uid":"12"},"status":0})"));
}

}  // namespace
}  // namespace dw
