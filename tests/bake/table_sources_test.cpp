/*
 * Joins two table files held in memory and checks the joined text, the origin kept for a row and
 * the place that a refusal names.
 */
#include "../../tools/bake/tables/table_sources.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace dw {
namespace {

merged_table merge(const std::string& second_file) {
    return merge_table({"t_x.csv", "t_x/more.csv"},
                       [&](const std::string& name) { return name == "t_x.csv" ? "id,n\n1,2\n" : second_file; });
}

TEST(table_sources, joins_topic_files_and_remembers_where_each_row_was_written) {
    EXPECT_EQ(table_of("config/t_x/more.csv"), "config/t_x");
    EXPECT_EQ(table_of("config/t_x.csv"), "config/t_x");

    const merged_table table = merge("id,n\n\n3,4\n");
    EXPECT_EQ(table.text(), "id,n\n1,2\n3,4\n");
    EXPECT_EQ(table.m_origins[2].m_file, "t_x/more.csv");
    EXPECT_EQ(table.m_origins[2].m_line, 3);
}

TEST(table_sources, refuses_a_different_header_and_a_row_of_the_wrong_width) {
    using testing::HasSubstr;
    using testing::ThrowsMessage;
    EXPECT_THAT([] { merge("n,id\n"); }, ThrowsMessage<format_error>(HasSubstr("t_x/more.csv:1")));
    EXPECT_THAT([] { merge("id,n\n3,4,5\n"); }, ThrowsMessage<format_error>(HasSubstr("t_x/more.csv:2")));
}

}  // namespace
}  // namespace dw
