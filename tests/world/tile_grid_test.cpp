/*
 * Checks the binary form of a tile grid against bytes built by hand, and the counting of a
 * chapter's targets.
 */
#include "world/map/tile_grid.h"

#include <gtest/gtest.h>

#include "core/data/map_records.h"
#include "platform/base/fault.h"
#include "world/map/map_detail.h"

namespace dw {
namespace {

std::string numbers(std::initializer_list<int> values) {
    // The length is passed along, so zero bytes do not end the string.
    return {reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(int)};
}

TEST(tile_grid, reads_all_three_layouts_and_writes_the_newest) {
    const std::string plain_cell = numbers({7}) + '\2';
    for (const std::string& header : {numbers({1, 1}), numbers({10002, 1, 1})}) {
        const tile_grid grid = tile_grid::read(header + plain_cell + "trailing");
        EXPECT_FALSE(grid.m_has_looks);
        EXPECT_EQ(grid.m_cells, (std::vector<tile_grid::cell>{{7, true, -1, -1}}));
    }
    const std::string newest = numbers({10001, 1, 1, 7}) + '\0' + numbers({3, -2});
    EXPECT_EQ(tile_grid::read(newest).m_cells, (std::vector<tile_grid::cell>{{7, false, 3, -2}}));
    EXPECT_EQ(tile_grid::read(newest).write(), newest);
}

TEST(tile_grid, refuses_a_header_that_promises_more_than_there_is) {
    // The negative sides multiply to one cell, for which the bytes would suffice, so the product
    // alone cannot tell. The last pair overflows 32 bits when multiplied.
    for (const std::string& bytes : {std::string("ab"), numbers({10001, 2}), numbers({2, 2, 0, 0}),
                                     numbers({-1, -1, 0, 0}), numbers({10001, 2'000'000'000, 2'000'000'000})}) {
        EXPECT_THROW(tile_grid::read(bytes), fault);
    }
}

TEST(map_detail, a_chapter_is_cleared_once_by_the_last_of_its_targets) {
    s_t_main_chapter chapter;
    // Pairs of target and count: 7 is due twice and 9 once. The second 7 therefore completes the
    // chapter, and 8 counts for nothing.
    chapter.m_boss = {7, 2, 9, 1};
    map_detail detail(chapter);
    for (const int id : {7, 8, 9}) EXPECT_FALSE(detail.clear_main(id));
    EXPECT_TRUE(detail.clear_main(7));
    EXPECT_FALSE(detail.clear_main(7));
    EXPECT_FALSE(map_detail(s_t_chapter()).clear_main(7));
}

}  // namespace
}  // namespace dw
