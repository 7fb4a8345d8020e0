/*
 * Checks which names DFA refuses and how its search masks words within a text.
 */
#include "core/data/word_filter.h"

#include <gtest/gtest.h>

namespace dw {
namespace {

TEST(word_filter, refuses_names_with_a_word_or_a_foreign_character) {
    const DFA filter({"坏蛋", "大坏人", "bad"});
    for (const char* name : {"坏蛋", "坏1蛋", "大坏蛋", "a b", "a_b", "Zoë", "\xff"}) {
        EXPECT_TRUE(filter.fei_fa(name)) << name;
    }
    for (const char* name : {"坏", "蛋坏", "bad", "Miner7"}) EXPECT_FALSE(filter.fei_fa(name)) << name;
}

TEST(word_filter, masks_the_longest_word_that_ends_at_each_place) {
    DFA filter({"he", "she", "she"});
    EXPECT_EQ(filter.search("ushers"), "u***rs");
    filter.delete_keyword("she");
    // One deletion removes she although it was given twice, so he is found instead. Its two
    // letters also become three asterisks.
    EXPECT_EQ(filter.search("ushers, he"), "us***rs, ***");
}

}  // namespace
}  // namespace dw
