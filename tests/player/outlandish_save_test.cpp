/*
 * Damages saved games and checks that loading copes. A case takes the profile's save text, edits
 * the XML, puts it in the store and loads it; the load may refuse the save, or correct it and keep
 * the text it was given as a compressed backup. The first group tries extremes, a flood of entries
 * and an overfull stack. The second builds one good save in SetUp and runs a table of single
 * damages against it, checking the corrected value, the backup and a second load.
 */
#include "core/data/game_data.h"
#include "core/game.h"
#include "core/sys.h"
#include "platform/formats/files.h"
#include "platform/formats/xml.h"
#include "platform/store/store.h"
#include "player/items/item.h"
#include "player/player.h"
#include "support/belongings.h"
#include "support/camp_test.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

using outlandish_save = camp_test;

// Has to be an item that stacks; the test of a stack at its limit asserts as much before relying
// on it.
constexpr int k_sample_item = 7000200;

// The fuzzer's finds were all of this kind. Such a save may be refused, but it must not hang or overflow anything.
TEST_F(outlandish_save, no_number_in_it_stops_the_game) {
    set_console_log_level(log_level::off);
    xml_file save(profile().save_text(), "the save");
    // Takes the attributes of the player, of its children and of the first element in each child,
    // so one entry stands for a whole list and the number of loads stays small.
    for (const pugi::xpath_node& found :
         save.document().select_nodes("/player/@* | /player/*/@* | /player/*/*[1]/@*")) {
        pugi::xml_attribute attribute = found.attribute();
        const std::string sound = attribute.value();
        if (!parse_int(sound)) continue;
        for (const char* extreme : {"2147483647", "-2147483648"}) {
            attribute.set_value(extreme);
            use<store>().set(config().m_save_id(), xml_text(save.document()));
            // A refused save is followed by a new game, so there is a player to enter the town
            // with either way.
            if (!profile().load()) profile().init_first();
            profile().enter_town();
            m_driver.step();
        }
        // Put back so that the next attribute is tried with the others intact.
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
    // The handle is fetched before the loop, so 20,000 copies are made of the same entry.
    const pugi::xml_node copied = bag.last_child();
    for (int count = 0; count < 20'000; ++count) bag.append_copy(copied);
    const std::string hostile = xml_text(save.document());

    use<store>().set(config().m_save_id(), hostile);
    ASSERT_TRUE(profile().load());
    // Gold below zero becomes 0 and a level below 1 becomes 1, but an item with a negative count
    // is dropped rather than raised.
    EXPECT_EQ(profile().get_res(e_res_slot_gold), 0);
    EXPECT_EQ(profile().level(), 1);
    EXPECT_EQ(profile().get_item_num(k_sample_item), 0);
    // The flood of copies is cut off at a bound, and what remains is either an empty place or an
    // item with a positive count.
    EXPECT_LE(profile().hero().m_items.size(), 1000u + k_bag_start);
    EXPECT_TRUE(
        std::ranges::all_of(profile().hero().m_items, [](const item_ptr& each) { return !each || each->m_num > 0; }));

    std::vector<std::string> backups;
    for (const auto& file : std::filesystem::directory_iterator(use<store>().folder())) {
        if (file.path().extension() == ".txt") backups.push_back(*read_file(file.path()));
    }
    // One load leaves one backup, which unpacks to exactly the text that was stored.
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

    // Loading may lower the count, so the comparison starts from what is held now and not from
    // 2147483647.
    const int before = profile().get_item_num(k_sample_item);
    EXPECT_GT(before, 0);
    EXPECT_FALSE(profile().is_bag_full(item_list{create_item(k_sample_item, 100)}));
    profile().add_item(create_item(k_sample_item, 100), false, false);
    // Adding 100 to a count at the top of int would overflow; the total may stay where it is but
    // must not fall.
    EXPECT_GE(profile().get_item_num(k_sample_item), before);
    EXPECT_TRUE(
        std::ranges::all_of(profile().hero().m_items, [](const item_ptr& each) { return !each || each->m_num > 0; }));
}

/// A good save of 700 gold, 20 iron and 50 diamonds, with a stack in the bag, a learned skill book, a first-charge
/// gift and a month card, of which one value at a time is damaged.
class damaged_save : public camp_test {
protected:
    static constexpr int k_gold = 700;
    static constexpr int k_iron = 20;
    static constexpr int k_diamonds = 50;
    static constexpr int k_stack = 3;

    // One row of the table: a name for failure messages, an edit to the player element, and a
    // check run right after the load.
    struct damage {
        std::string m_what;
        std::function<void(pugi::xml_node root)> m_change;
        std::function<void()> m_check;
    };

    void SetUp() override {
        camp_test::SetUp();
        profile().m_res[e_res_slot_gold] = k_gold;
        profile().m_res[e_res_slot_iron] = k_iron;
        profile().m_res[e_res_slot_diamond] = k_diamonds;
        profile().add_item(create_item(k_sample_item, k_stack), false, false);
        profile().add_skill_book(learned_book(), false);
        profile().m_gift_first_bonus[1] = 1;
        profile().m_monthly_card_end = game().now().add_days(10);
        // Taken last, so that the text holds everything set above.
        m_good = profile().save_text();
    }

    // Returns the row inside the config table and not a copy, so a test can compare addresses.
    // Throws when no book teaches a skill, as the fixture could not be built without one.
    static const s_t_skill_book& learned_book() {
        for (const s_t_skill_book& book : config().m_skill_book) {
            if (!book.m_skill_id.empty()) return book;
        }
        throw std::logic_error("no skill book teaches a skill");
    }

    // Replaces one piece of the bar-separated list and leaves its neighbours alone. A slot outside
    // the list makes at throw, so the damage cannot silently fail to happen.
    static void set_resource(pugi::xml_node root, int slot, const char* text) {
        std::vector<std::string> pieces = split(root.attribute("res").value(), '|');
        pieces.at(slot) = text;
        root.attribute("res").set_value(join(pieces, "|").c_str());
    }

    // A worn piece is found by its slot, since its pos is the slot number. Without a match pugixml
    // returns an empty node, on which edits do nothing.
    static pugi::xml_node item_at(pugi::xml_node root, int pos) {
        return root.child("items").find_child_by_attribute("item", "pos", std::to_string(pos).c_str());
    }

    static pugi::xml_node stack_of_sample(pugi::xml_node root) {
        return root.child("items").find_child_by_attribute("item", "id", std::to_string(k_sample_item).c_str());
    }

    // Returns the contents still compressed, and only of files whose names begin with 2-.
    static std::vector<std::string> local_backups() {
        std::vector<std::string> texts;
        for (const auto& file : std::filesystem::directory_iterator(use<store>().folder())) {
            if (file.path().filename().string().starts_with("2-")) texts.push_back(*read_file(file.path()));
        }
        return texts;
    }

    // Collects the paths before removing anything, because a directory iterator makes no promise
    // about entries that vanish while it runs. Unlike local_backups it takes every .txt file.
    static void remove_backups() {
        std::vector<std::filesystem::path> files;
        for (const auto& file : std::filesystem::directory_iterator(use<store>().folder())) {
            if (file.path().extension() == ".txt") files.push_back(file.path());
        }
        for (const auto& file : files) std::filesystem::remove(file);
    }

    /// Loads the damaged save, which must be played as corrected with its original kept, and come back clean.
    void expect_corrected(const damage& row) {
        SCOPED_TRACE(row.m_what);
        // Parsed afresh from the good text, so damage from earlier rows does not add up.
        xml_file save(m_good, "the save");
        row.m_change(save.document().child("player"));
        const std::string damaged = xml_text(save.document());
        remove_backups();
        use<store>().set(config().m_save_id(), damaged);
        // A failed assertion leaves this function only; the remaining rows still run.
        ASSERT_TRUE(profile().load());
        EXPECT_TRUE(use<store>().has(config().m_save_id()));
        const std::vector<std::string> backups = local_backups();
        EXPECT_EQ(backups.size(), 1U) << "backups of the damaged save";
        // The test for empty keeps the index valid when the count above was wrong.
        EXPECT_TRUE(backups.empty() || sys::DeCmpressGZip(backups[0]) == damaged) << "the backup is not the original";
        // Checked before the town is entered, as playing on may change the values.
        row.m_check();
        profile().enter_town();
        m_driver.step();

        // Saves what was corrected and loads it again. No backup may appear this time, or the
        // correction would have left something that loading has to correct once more.
        remove_backups();
        use<store>().set(config().m_save_id(), profile().save_text());
        ASSERT_TRUE(profile().load());
        EXPECT_EQ(local_backups().size(), 0U) << "the corrected save is not clean";
    }

    std::string m_good;
};

TEST_F(damaged_save, one_value_beyond_reason_is_brought_into_range_and_the_rest_kept) {
    const auto resources_kept = [] {
        EXPECT_EQ(profile().get_res(e_res_slot_gold), k_gold);
        EXPECT_EQ(profile().get_res(e_res_slot_iron), k_iron);
        EXPECT_EQ(profile().get_res(e_res_slot_diamond), k_diamonds);
    };
    // The returned check holds gold by value, since it runs after this lambda has returned.
    const auto gold_is = [](int gold) {
        return [gold] {
            EXPECT_EQ(profile().get_res(e_res_slot_gold), gold);
            EXPECT_EQ(profile().get_res(e_res_slot_iron), k_iron);
        };
    };
    const auto gold_piece = [](const char* text) {
        return [text](pugi::xml_node root) { set_resource(root, e_res_slot_gold, text); };
    };
    const auto highest_level = [] {
        int highest = 1;
        for (const s_t_exp& row : config().m_exp) highest = std::max(highest, row.m_level);
        EXPECT_EQ(profile().level(), highest);
        EXPECT_EQ(profile().get_res(e_res_slot_gold), k_gold);
    };
    const auto stack_is = [](int count) {
        return [count] { EXPECT_THAT(counts_of(k_sample_item), testing::ElementsAre(count)); };
    };
    const auto stack_count = [](const char* text) {
        return [text](pugi::xml_node root) { stack_of_sample(root).attribute("num").set_value(text); };
    };
    const auto top_vip = [] {
        EXPECT_EQ(profile().m_vip, config().get_max_t_vip()->m_vip);
        EXPECT_TRUE(profile().get_t_vip());
        EXPECT_EQ(profile().get_res(e_res_slot_gold), k_gold);
    };
    const auto vip = [](const char* text) {
        return [text](pugi::xml_node root) { root.attribute("vip").set_value(text); };
    };
    // Read before any row damages the save; rows below compare the weapon they load with this id.
    const int weapon = profile().get_item(e_item_slot_weapon)->id();

    // Numbers too large go to an upper limit: 2147483648 is one more than an int holds and 1e400
    // is infinity as a double, so gold ends at the int maximum, a stack at 1,000,000, and level
    // and vip at the highest row of their tables. Text that is not a number falls to a default, 0
    // for gold and 1 for a stack, and an empty stack count also becomes 1.
    const damage rows[] = {
        {"no resources", [](pugi::xml_node root) { root.attribute("res").set_value(""); },
         [] { EXPECT_THAT(counts_of(k_sample_item), testing::ElementsAre(k_stack)); }},
        {"no level", [](pugi::xml_node root) { root.remove_attribute("level"); }, resources_kept},
        {"two worn on one place",
         [](pugi::xml_node root) {
             // The copy keeps its pos, so two pieces claim the weapon slot. One stays worn and the
             // other is still owned, which makes 2 in total.
             root.child("items").append_copy(item_at(root, e_item_slot_weapon)).attribute("level").set_value("2");
         },
         [weapon] {
             EXPECT_EQ(profile().get_item(e_item_slot_weapon)->id(), weapon);
             EXPECT_EQ(profile().get_item_num(weapon), 2);
         }},
        {"a worn level at its type's end",
         [](pugi::xml_node root) { item_at(root, e_item_slot_weapon).attribute("level").set_value("2147483647"); },
         [] { EXPECT_TRUE(config().get_t_enhance(profile().get_item(e_item_slot_weapon)->m_equip->m_real_level)); }},
        {"gold past infinity", gold_piece("1e400"), gold_is(std::numeric_limits<int>::max())},
        {"gold not a number", gold_piece("nan"), gold_is(0)},
        {"gold past its type", gold_piece("2147483648"), gold_is(std::numeric_limits<int>::max())},
        {"an extra resource slot",
         [](pugi::xml_node root) {
             // Added at the end, so the places of gold, iron and diamonds do not shift.
             root.attribute("res").set_value((std::string(root.attribute("res").value()) + "5|").c_str());
         },
         resources_kept},
        {"level 2^63", [](pugi::xml_node root) { root.attribute("level").set_value("9223372036854775808"); },
         highest_level},
        {"level past infinity", [](pugi::xml_node root) { root.attribute("level").set_value("1e400"); }, highest_level},
        {"a stack past its type", stack_count("2147483648"), stack_is(1'000'000)},
        {"a stack not a number", stack_count("nan"), stack_is(1)},
        {"an empty stack", stack_count(""), stack_is(1)},
        {"vip at its type's end", vip("2147483647"), top_vip},
        {"vip past infinity", vip("1e400"), top_vip},
        {"an empty month card time",
         [](pugi::xml_node root) { root.child("month_card").attribute("time").set_value(""); },
         [] {
             // No time means no card: the end becomes a default date_time, although the good save
             // had ten days left.
             EXPECT_EQ(profile().m_monthly_card_end, date_time{});
             EXPECT_EQ(profile().get_res(e_res_slot_gold), k_gold);
         }},
        {"a repeated gift",
         [](pugi::xml_node root) {
             // Copying the first gift repeats its id with a different number. The entry that comes
             // first wins, so 1 stays and the 5 is ignored.
             pugi::xml_node gifts = root.child("gift_first_charge_reward");
             gifts.append_copy(gifts.first_child()).attribute("times").set_value("5");
         },
         [] {
             EXPECT_EQ(profile().m_gift_first_bonus.size(), 1U);
             EXPECT_EQ(profile().m_gift_first_bonus.get(1), 1);
         }},
        {"a repeated pack",
         [](pugi::xml_node root) {
             // Two packs with id 2 follow one another, with counts of 1 and 2; here too the first
             // is kept.
             for (int times = 0; times < 2; ++times) {
                 pugi::xml_node pack = root.child("pack_day").append_child("pack");
                 set_attribute(pack, "id", 2);
                 set_attribute(pack, "count", times + 1);
             }
         },
         [] {
             EXPECT_EQ(profile().m_pack_day_count.size(), 1U);
             EXPECT_EQ(profile().m_pack_day_count.get(2), 1);
         }},
        {"a chest count that is no number",
         [](pugi::xml_node root) { root.child("open_box").attribute("bronze").set_value("x"); },
         [] {
             EXPECT_EQ(profile().m_box_bronze_count, 0);
             EXPECT_EQ(profile().get_res(e_res_slot_gold), k_gold);
         }},
        {"an unknown item", [](pugi::xml_node root) { stack_of_sample(root).attribute("id").set_value("987"); },
         [weapon] {
             // The unknown item is dropped alone; the weapon in the same list is kept.
             EXPECT_EQ(profile().get_item_num(k_sample_item), 0);
             EXPECT_EQ(profile().get_item(e_item_slot_weapon)->id(), weapon);
             EXPECT_EQ(profile().get_res(e_res_slot_gold), k_gold);
         }},
        {"an unknown worn item",
         [](pugi::xml_node root) { item_at(root, e_item_slot_weapon).attribute("id").set_value("987"); },
         [] {
             // The slot is left empty, and the rest of the items still load.
             EXPECT_FALSE(profile().get_item(e_item_slot_weapon));
             EXPECT_THAT(counts_of(k_sample_item), testing::ElementsAre(k_stack));
         }},
        {"an unknown skill book",
         [](pugi::xml_node root) {
             // The unknown id goes in front, so the known book has to survive a failed entry
             // before it.
             pugi::xml_attribute books = root.child("skill_books").attribute("id");
             books.set_value(("987|" + std::string(books.value())).c_str());
         },
         [] {
             ASSERT_EQ(profile().hero().m_skill_books.size(), 1U);
             EXPECT_EQ(profile().hero().m_skill_books[0]->m_t_skill_book, &learned_book());
         }},
    };
    for (const damage& row : rows) expect_corrected(row);
}

}  // namespace
}  // namespace dw
