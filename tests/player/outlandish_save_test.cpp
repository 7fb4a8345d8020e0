#include "core/data/game_data.h"
#include "core/game.h"
#include "core/sys.h"
#include "platform/formats/files.h"
#include "platform/formats/xml.h"
#include "platform/store/store.h"
#include "player/items/item.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

using outlandish_save = camp_test;

constexpr int k_sample_item = 7000200;

// The fuzzer's finds were all of this kind. Such a save may be refused, but it must not hang or overflow anything.
TEST_F(outlandish_save, no_number_in_it_stops_the_game) {
    set_console_log_level(log_level::off);
    xml_file save(profile().save_text(), "the save");
    for (const pugi::xpath_node& found :
         save.document().select_nodes("/player/@* | /player/*/@* | /player/*/*[1]/@*")) {
        pugi::xml_attribute attribute = found.attribute();
        const std::string sound = attribute.value();
        if (!parse_int(sound)) continue;
        for (const char* extreme : {"2147483647", "-2147483648"}) {
            attribute.set_value(extreme);
            use<store>().set(config().m_save_id(), xml_text(save.document()));
            if (!profile().load()) profile().init_first();
            profile().enter_town();
            m_driver.step();
        }
        attribute.set_value(sound.c_str());
    }
    m_driver.claim_errors("");
    EXPECT_TRUE(xml_file(profile().save_text(), "the save").root().attribute("level"));
}

TEST_F(outlandish_save, values_that_no_play_makes_are_brought_into_range_and_the_original_kept) {
    profile().add_item(create_item(k_sample_item, 3), false, false);
    xml_file save(profile().save_text(), "the save");
    pugi::xml_node root = save.document().child("player");
    std::vector<std::string> resources = split(root.attribute("res").value(), '|');
    resources.at(e_res_slot_gold) = "-999999";
    root.attribute("res").set_value(join(resources, "|").c_str());
    root.attribute("level").set_value("-3");
    pugi::xml_node bag = root.child("items");
    bag.find_child_by_attribute("item", "id", std::to_string(k_sample_item).c_str()).attribute("num").set_value("-7");
    const pugi::xml_node copied = bag.last_child();
    for (int count = 0; count < 20'000; ++count) bag.append_copy(copied);
    const std::string hostile = xml_text(save.document());

    use<store>().set(config().m_save_id(), hostile);
    ASSERT_TRUE(profile().load());
    EXPECT_EQ(profile().get_res(e_res_slot_gold), 0);
    EXPECT_EQ(profile().level(), 1);
    EXPECT_EQ(profile().get_item_num(k_sample_item), 0);
    EXPECT_LE(profile().hero().m_items.size(), 1000u + k_bag_start);
    EXPECT_TRUE(
        std::ranges::all_of(profile().hero().m_items, [](const item_ptr& each) { return !each || each->m_num > 0; }));

    std::vector<std::string> backups;
    for (const auto& file : std::filesystem::directory_iterator(use<store>().folder())) {
        if (file.path().extension() == ".txt") backups.push_back(*read_file(file.path()));
    }
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(sys::DeCmpressGZip(backups[0]), hostile);
}

TEST_F(outlandish_save, a_stack_at_the_end_of_its_number_takes_more_of_its_kind) {
    ASSERT_GT(config().get_t_item(k_sample_item)->m_stack, 1);
    profile().add_item(create_item(k_sample_item, 1), false, false);
    xml_file save(profile().save_text(), "the save");
    pugi::xml_node bag = save.document().child("player").child("items");
    bag.find_child_by_attribute("item", "id", std::to_string(k_sample_item).c_str())
        .attribute("num")
        .set_value("2147483647");
    use<store>().set(config().m_save_id(), xml_text(save.document()));
    ASSERT_TRUE(profile().load());

    const int before = profile().get_item_num(k_sample_item);
    EXPECT_GT(before, 0);
    EXPECT_FALSE(profile().is_bag_full(item_list{create_item(k_sample_item, 100)}));
    profile().add_item(create_item(k_sample_item, 100), false, false);
    EXPECT_GE(profile().get_item_num(k_sample_item), before);
    EXPECT_TRUE(
        std::ranges::all_of(profile().hero().m_items, [](const item_ptr& each) { return !each || each->m_num > 0; }));
}

}  // namespace
}  // namespace dw
