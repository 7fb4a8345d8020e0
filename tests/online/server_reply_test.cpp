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

    const auto shallow = server_reply::parse(R"({"status":0,"data":{"uid":"12","list":[1,{"a":2}]}})");
    ASSERT_TRUE(shallow);
    EXPECT_EQ(shallow->integer("uid"), 12);
    EXPECT_EQ(shallow->text("list"), R"([1,{"a":2}])");
}

}  // namespace
}  // namespace dw
