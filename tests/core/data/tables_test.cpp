/*
 * Feeds small tables from memory to the readers and checks the cells, the errors for malformed
 * rows, the lookups and the values derived from several rows. Most tests go through tables_with,
 * which reads all the tables at once, so a single bad row makes the whole reading throw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/data/reader/table_registry.h"
#include "platform/base/log.h"
#include "platform/scene/engine.h"

namespace dw {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Picks the second wording in a text row, which is column 2, after the key and the first wording.
constexpr int k_english = 1;

/// Tables that are empty but for the given rows.
config_tables tables_with(const std::map<std::string, std::string>& rows) {
    const auto source = [&](const std::string& path) {
        // The size of the literal counts its closing null, hence the 1 taken off: config/t_vip
        // becomes t_vip.
        const auto found = rows.find(path.substr(std::size("config/") - 1));
        return "key,a,b,c\n" + (found == rows.end() ? "" : found->second);
    };
    return read_tables(source, k_english);
}

TEST(tables, reads_empty_cells_as_zero_and_keeps_empty_list_elements) {
    cvs table;
    table.load("t", "header\n,12|0|7,a||b\n");
    // Row 0 is the header. An empty cell reads as 0 on its own but as a list has no elements, not
    // a single 0.
    EXPECT_EQ(table.get(1, 0), "0");
    EXPECT_THAT(table.get_ints(1, 0), IsEmpty());
    EXPECT_THAT(table.get_ints(1, 1), ElementsAre(12, 0, 7));
    EXPECT_THAT(table.gets(1, 2), ElementsAre("a", "", "b"));
}

TEST(tables, names_table_row_and_column_of_a_malformed_cell) {
    // In t_create_item the second row, 3, has no column 1. In t_shop_card_pro the first two cells
    // are joined into the key, so 1 with 11 and 11 with 1 both give 111.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"t_create_item", "1,2\n3", "config/t_create_item: row 2, column 1"},
        {"t_create_item", "1,many", "row 1, column 1: 'many' is not an integer"},
        {"t_sign", "1,5|1|6", "column 1: a list of pairs"},
        {"t_sign", "1,0", "column 1: a list of pairs"},
        {"t_sign", "1,5|1\n1,6|1", "row 2, column 0: the key 1 is repeated"},
        {"t_shop_card_pro", "1,11,0,,0\n11,1,0,,0", "the key 111 is repeated"},
        {"t_equip_forge", "1,,,0,2,,,,", "column 4: two numbers"},
    };
    for (const auto& [table, rows, message] : cases) {
        const auto read = [&, table = table, rows = rows] { tables_with({{table, rows}}); };
        EXPECT_THAT(read, testing::ThrowsMessage<table_error>(HasSubstr(message)));
    }
}

// A table may come in an update, so a cell may be of any size; the log quotes only its start, in whole characters.
TEST(tables, quotes_only_the_start_of_a_long_malformed_cell) {
    std::string cell;
    // Each character takes three bytes, so the cell has 699,051 × 3 = 2,097,153 bytes. The 13
    // characters quoted take 39.
    for (int each = 0; each < 699'051; ++each) cell += "灯";
    std::string start;
    for (int each = 0; each < 13; ++each) start += "灯";
    // In the second table the cell is a list, and only the element after the bar is quoted and
    // measured, without the 3 before it.
    for (const auto& [table, rows] : {std::pair("t_create_item", "1," + cell), {"t_exp_part", "1,0,3|" + cell + ","}}) {
        error_capture errors;
        const auto read = [&, rows = rows] { tables_with({{table, rows}}); };
        EXPECT_THAT(read, testing::ThrowsMessage<table_error>(HasSubstr("'" + start + "...' (2097153 bytes) is not")));
        errors.take();
    }
}

TEST(tables, logs_the_place_of_a_bad_integer_list) {
    error_capture errors;
    EXPECT_THROW(tables_with({{"t_exp_part", "1,0,x|3,"}}), table_error);
    // The message says row 1, column 2 in Chinese, which is the cell x|3 with columns counted from
    // 0.
    EXPECT_THAT(errors.take(), ElementsAre(HasSubstr("第1行第2列")));
}

TEST(tables, translates_keys_with_the_last_wording_and_unbreakable_spaces) {
    const config_tables tables = tables_with({{"t_lang", "k,旧,Old,舊\nlist,,one|0|two,"},
                                              {"t_localization", "k,挖,Dig here,挖"},
                                              {"t_name", ",1,k\n,1,no such key"},
                                              {"t_vip", "0,,,,,,,,,,,,,,7|2,,list,,,,"}});
    // The key k stands in both text tables, and the wording from t_localization wins. A key found
    // in neither is shown as it is.
    EXPECT_EQ(tables.m_name[0].name, "Dig\u00A0here");
    EXPECT_EQ(tables.m_name[1].name, "no such key");
    // The 0 between the bars stands for no text and is dropped, unlike the empty elements that a
    // plain list keeps.
    EXPECT_THAT(tables.get_t_vip(0)->m_add_des, ElementsAre("one", "two"));
    EXPECT_THAT(tables.get_t_vip(0)->m_des, IsEmpty());
    EXPECT_THAT(tables.get_t_vip(0)->m_reward_num, ElementsAre(2));
}

TEST(tables, lookups_fall_back_where_they_promise_to) {
    const config_tables tables = tables_with({{"t_price", "1,10,,,,,\n2,20,,,,,\n1,15,,,,,"},
                                              {"t_shop_card_pro", "3,0,5,,1\n3,2,7,,1"},
                                              {"t_daily_task", "9,,,,,,,,1|1,,2,1,1,,,10"},
                                              {"t_first_charge", "0,4,,\n0,9,,"},
                                              {"t_const", "day,,20240101"}});
    // Of two rows with key 1 the later one counts. An unknown key gets the row with the highest
    // key, 2, not the row read last.
    EXPECT_EQ(tables.get_t_price(1)->m_shop_price, 15);
    EXPECT_EQ(tables.get_t_price(99)->m_shop_price, 20);
    // There is no row for 5, so the one for 2 answers, the highest that 3 has. Without any row for
    // the first number the answer is null.
    EXPECT_EQ(tables.get_t_shop_card_pro(3, 5)->m_price, 7);
    EXPECT_EQ(tables.get_t_shop_card_pro(4, 5), nullptr);
    EXPECT_TRUE(tables.get_t_mission(9)->is_daily());
    // Here the first of the two rows counts, unlike in t_price.
    EXPECT_EQ(tables.m_t_first_charge.m_chapter, 4);
    EXPECT_EQ(tables.get_t_sound("none")->model, "");
    EXPECT_EQ(tables.get_const_int("day"), 20240101);  // A float would round it.
}

TEST(tables, derives_the_hero_skills_and_each_card_family_s_best_quality) {
    // Parentheses matter here: braces would make a string of two characters instead of 19 commas.
    const std::string rest(19, ',');
    const config_tables tables = tables_with(
        {{"t_skill", "100,1,,,,,,,,,1" + rest + "\n100,2,,,,,,,,,1" + rest + "\n200,1,,,,,,,,,0" + rest},
         {"t_shop_card", "1,1,1,,,,,,,,,7,,,,\n2,1,3,,,,,,,,,7,,,,\n3,1,2,,,,,,,,,7,,,,\n4,1,1,,,,,,,,,8,,,,"}});
    // A skill's key is its number plus its level, 100 + 1 = 101. The second level, 102, is not
    // listed, nor is 201, which has 0 in the column where the others have 1.
    EXPECT_THAT(tables.m_player_skills, ElementsAre(101));
    EXPECT_EQ(tables.get_t_skill(102)->m_level, 2);
    // Cards 1 to 3 share family 7 with qualities 1, 3 and 2, so each answers 3; card 4 is alone in
    // family 8.
    EXPECT_EQ(tables.get_t_shop_card(1)->m_quality_max(), 3);
    EXPECT_EQ(tables.get_t_shop_card(4)->m_quality_max(), 1);
}

TEST(records, rolls_the_count_of_extra_attributes_by_weight) {
    engine running;
    // The numbers are pairs of count and weight: 1 with 30, 5 with 0 and 2 with 70. About 1000 ×
    // 30 / 100 = 300 rolls give 1, and a 5 must never come up.
    s_t_item_quality quality{.m_ex_att_num = {1, 30, 5, 0, 2, 70}};
    std::map<int, int> seen;
    for (int i = 0; i < 1000; ++i) ++seen[quality.ex_att_num()];
    EXPECT_NEAR(seen[1], 300, 60);
    EXPECT_EQ(seen[1] + seen[2], 1000);
}

TEST(records, reads_html_colours) {
    EXPECT_EQ(s_t_color{.m_res = "#FF0000"}.get_color(), color(1, 0, 0, 1));
    // With eight digits the opacity comes last, so this is green with opacity 0.
    EXPECT_EQ(s_t_color{.m_res = "#00ff0000"}.get_color(), color(0, 1, 0, 0));
    EXPECT_EQ(s_t_color{.m_res = "blue"}.get_color(), color(0, 0, 1, 1));
    EXPECT_EQ(s_t_color{.m_res = "#12345g"}.get_color(), color(0));
}

}  // namespace
}  // namespace dw
