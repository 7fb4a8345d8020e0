/*
 * Checks how the profile is turned into a document, read back, backed up and uploaded. Tests put a
 * text into the store and load it over the live profile, then compare fields or the text written
 * next. Texts that cannot be used have to survive as backups without leaving traces in the
 * profile. Uploads go to the embedded server, whose injected faults make the retries countable.
 */
#include "app/outside_world.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/formats/files.h"
#include "platform/formats/xml.h"
#include "platform/store/store.h"
#include "player/items/item.h"
#include "player/items/item_manager.h"
#include "player/local_flags.h"
#include "player/missions/mission.h"
#include "player/missions/task_manager.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

using testing::HasSubstr;

constexpr int k_sword = 4030014;
constexpr int k_stone = 6000100;
constexpr int k_cloth = 5001100;
constexpr int k_parcel = 7100200;

class save : public camp_test {
protected:
    // Overwrites the stored save and loads it into the live profile, passing on the result of the
    // load. The text is plain XML here, unlike cloud texts and backups, which are compressed.
    static bool load_from(const std::string& text) {
        use<store>().set(config().m_save_id(), text);
        return profile().load();
    }

    /// The texts in the backup files of one type.
    static std::vector<std::string> backups(char type) {
        std::vector<std::string> texts;
        for (const std::string& name : list_files(use<store>().folder())) {
            // The braces matter: they build the two characters, as in "2-", whereas parentheses
            // would take the type as a repeat count.
            if (name.starts_with(std::string{type, '-'}))
                texts.push_back(read_file(use<store>().folder() / name).value());
        }
        return texts;
    }
};

/// Gives every saved field a value of its own, so that two which are mixed up show.
void fill_every_field(player& me) {
    // The counter runs on through the loops below, so numbers from different groups do not
    // coincide. A new saved field has to be added here by hand: left at its default, it would look
    // the same after a load that ignored it.
    int next = 10;
    for (int* field : {&me.m_buy_food_count,
                       &me.m_buy_gold_count,
                       &me.m_collect_count,
                       &me.m_reset_skillbook_count,
                       &me.m_hangup_accelerate_count,
                       &me.m_die_times,
                       &me.m_explorations_count,
                       &me.m_shop_refresh_count,
                       &me.m_signin_count,
                       &me.m_sign_month_count,
                       &me.m_box2_count2,
                       &me.m_box3_count2,
                       &me.m_box3_count3,
                       &me.m_gamepass_level,
                       &me.m_gamepass_exp,
                       &me.m_gamepass_get,
                       &me.m_gamepass_get_vip,
                       &me.m_gamepass_cycle,
                       &me.m_box_bronze_count,
                       &me.m_box_gold_count,
                       &me.m_box_level,
                       &me.m_box_exp,
                       &me.hero().m_level}) {
        *field = ++next;
    }
    for (int& resource : me.m_res) resource = 1000 + ++next;
    for (bool* flag :
         {&me.m_hangup_accelerate_ad, &me.m_hangup_ad, &me.m_first_charge, &me.m_first_charge_get,
          &me.m_monthly_card_get, &me.m_signin, &me.m_sign_month, &me.m_box_blue, &me.m_box_purple, &me.m_gamepass}) {
        *flag = true;
    }
    // The last address belongs to a cooldown entry created on the spot; it is used only inside
    // this loop, before anything else is added to that list.
    for (date_time* time : {&me.m_food_start_recover_time, &me.m_ad_recover_time, &me.m_hangup_time,
                            &me.m_hangup_equip_time, &me.m_hangup_ticket_time, &me.m_weak_remain,
                            &me.m_monthly_card_end, &me.m_resonance_cooldown.emplace_back()}) {
        *time = date_time(2024, 3, 7).add_hours(++next);
    }
    for (auto* list : {&me.m_identifys, &me.m_handbook, &me.m_goblins_use, &me.m_first_drop_record, &me.m_first_unlock,
                       &me.m_activity_get, &me.m_signin_bonus_get}) {
        *list = {++next, 3};
    }
    for (auto* map : {&me.m_gift_first_bonus, &me.m_handbook_reward, &me.m_shop_record, &me.m_challenge_count,
                      &me.m_pack_day_count, &me.m_pack_week_count, &me.m_pack_month_count, &me.m_pack_once_count}) {
        map->add(++next, 1);
        map->add(2, next);
    }
    // Deliberately not in alphabetical order, so that sorting on the way would show; the round
    // trip expects "z|a|".
    me.m_teleport_points = {"z", "a"};
    me.m_discover_maps = {"b"};
    me.m_clear_maps = {"c"};
    me.m_map_unlock_box["d"] = 1;
    me.m_map_unlock_box_all["e"] = 2;
    me.m_map_box_mark["f"] = {"g", "h"};
    // Needs escaping of markup and quotes as well as intact non-ASCII characters.
    me.m_playername = "<矿工 & \"Co\">";
    me.m_main_chapter_id = 3;
    me.m_vip = 2;
    // Bit 40 does not fit into 32 bits, so reading the value through a narrower integer would lose
    // it.
    me.m_vip_get_reward = 1LL << 40;
    me.m_normal_exit = false;
    me.m_enhance_levels[e_item_slot_glove] = 4;
    me.set_activity(60);
    me.set_weak(true);

    // Two swords share an id, so the id alone cannot tell which one rests; the round trip
    // recognises it by its star of 2. The flag on the equipment and the entry in the resonance
    // list are set together to agree.
    const item_ptr resting = item_manager::create_equip(k_sword, 2, 1);
    me.add_item(resting, false, false);
    me.add_item(item_manager::create_equip(k_sword, 1, 3), false, false);
    resting->m_equip->m_resonance = true;
    me.m_resonance.push_back(resting->m_equip);
    me.add_item(create_item(k_stone), false, false);
    me.add_warehouse(create_item(k_cloth, 7));
    me.m_temp_warehouse.add(create_item(k_cloth, 2), date_time(2025, 1, 1));
    me.add_skill_book(config().m_skill_book.back(), false);
    me.complete_mission(e_mission_type::open_box_count, {2});
    me.complete_mission(e_mission_type::create, {1});
    // Taking one reward makes the save hold a rewarded mission too. If the events had completed
    // none, at() would throw and fail the test.
    me.get_mission_reward(me.m_mission_complete.at(0));
    game().m_task_manager->add_task(config().m_task.begin()->m_id)->m_complete = true;
}

TEST_F(save, a_profile_with_every_field_set_comes_back_the_same) {
    fill_every_field(profile());
    const std::string first = profile().save_text();
    ASSERT_TRUE(load_from(first));
    // Comparing whole texts covers the written fields without listing them. The resonance is
    // checked separately because its entry refers to equipment that the load has built anew.
    EXPECT_EQ(profile().save_text(), first);
    ASSERT_EQ(profile().m_resonance.size(), 1U);
    EXPECT_EQ(profile().m_resonance[0]->m_star, 2);
    EXPECT_THAT(first, HasSubstr(R"(<teleport_points id="z|a|")"));
}

TEST_F(save, what_a_document_leaves_out_keeps_its_default) {
    // Resources are stored by position, gold being the second. Activity is clamped from 250 to
    // 100, and the missing idle time becomes one minute ago rather than an empty date.
    ASSERT_TRUE(load_from(R"(<player res="0|9|" activity="250"><save_id id="save1"/></player>)"));
    EXPECT_EQ(profile().level(), 1);
    EXPECT_EQ(profile().get_res(e_res_slot_gold), 9);  // A save without its level keeps its resources.
    EXPECT_EQ(profile().m_activity(), 100);
    EXPECT_EQ(profile().m_hangup_time, game().m_systime.add_minutes(-1));
    EXPECT_EQ(profile().m_enhance_levels.size(), 6U);
}

TEST_F(save, loot_that_never_came_home_is_lost_but_for_gift_packs) {
    // Items added with true in this place are dropped by the next load, while those
    // fill_every_field adds with false come back. The parcel is the exception, and the worn weapon
    // stays even though it is marked as new.
    profile().add_item(create_item(k_stone), true, false);
    profile().add_item(create_item(k_parcel), true, false);
    profile().get_item(e_item_slot_weapon)->m_new = true;
    ASSERT_TRUE(load_from(profile().save_text()));
    EXPECT_EQ(profile().get_item_num(k_stone), 0);
    EXPECT_EQ(profile().get_item_num(k_parcel), 1);
    EXPECT_TRUE(profile().get_item(e_item_slot_weapon));
}

TEST_F(save, a_talent_that_is_unknown_is_written_back_as_it_was) {
    // One entry is a plain item with a filled list, the other a piece of equipment with empty
    // lists, so both kinds have to carry an unknown id through load and save.
    ASSERT_TRUE(load_from(R"(<player><items>
        <item id="6000100" pos="7" num="1" gune="999" skill="1" type="3|" value="2|" icon="x" slot="1"/>
        <item id="4030014" pos="8" num="1" gune="998" level="1" identify="True" type="" value=""/>
        </items></player>)"));
    EXPECT_THAT(profile().save_text(), testing::AllOf(HasSubstr(R"(gune="999")"), HasSubstr(R"(gune="998")")));
}

TEST_F(save, the_order_of_the_skills_outlasts_a_restart_and_a_run) {
    const auto loadout = [] {
        std::vector<int> ids;
        // Looks the hero up on every call, because a restart may replace the objects that earlier
        // references point to.
        for (const auto& each : profile().hero().m_skills) ids.push_back(each->m_id);
        return ids;
    };
    for (const s_t_skill_book& book : config().m_skill_book) {
        if (!book.m_skill_id.empty()) profile().add_skill_book(book, false);
    }
    auto& skills = profile().hero().m_skills;
    // The first skill keeps its place, so with only two the reversal would change nothing and the
    // test would prove nothing.
    ASSERT_GT(skills.size(), 2U);
    std::reverse(skills.begin() + 1, skills.end());
    const std::vector<int> chosen = loadout();

    m_driver.play("save\n restart\n camp");
    EXPECT_EQ(loadout(), chosen);
    m_driver.play("trial seam");
    world().go_home();
    EXPECT_EQ(loadout(), chosen);
}

TEST_F(save, the_supplies_counts_stay_beside_the_save_and_what_cannot_be_read_of_them_fills_the_shelves) {
    player& me = profile();
    const std::string plain = me.save_text();
    me.m_supplies_record[4] = 1;
    me.m_supplies_record[8] = 1;
    // The counts are set after the first text was taken, so equal texts show that they are not
    // part of the document.
    EXPECT_EQ(me.save_text(), plain);  // Other readers of the save see nothing new.
    me.save();
    EXPECT_EQ(flag_text("supplies"), "4|1|8|1|");

    // Texts are read as pairs of id and count, and a bad pair costs only itself: in
    // "4|x|8|-2|9|2|7" the unreadable count, the negative one and the lone 7 are skipped, leaving
    // 9 with 2. Each load also has to clear what the previous case left behind.
    const struct {
        const char* kept;
        std::vector<std::pair<int, int>> record;
    } cases[] = {{"4|1|8|1|", {{4, 1}, {8, 1}}}, {"", {}}, {"4|x|8|-2|9|2|7", {{9, 2}}}, {"|||", {}}};
    for (const auto& each : cases) {
        set_flag("supplies", each.kept);
        ASSERT_TRUE(load_from(plain));
        EXPECT_EQ(std::vector(me.m_supplies_record.begin(), me.m_supplies_record.end()), each.record) << each.kept;
    }
    // Removes the key itself, which is the save's id followed by the flag's name; a missing flag
    // has to act like an empty one.
    use<store>().erase(config().m_save_id() + "supplies");
    ASSERT_TRUE(load_from(plain));
    EXPECT_TRUE(me.m_supplies_record.empty());
}

TEST_F(save, an_unreadable_save_stays_in_the_store_when_no_backup_can_be_written) {
    // The backup's name contains the time to the second, so the load must follow within that
    // second for the directory to block it.
    const std::string backup = game().now().format("2-yyyy-MM-ddTHH-mm-ss") + ".txt";
    create_directory(use<store>().folder() / ('.' + backup + ".part"));  // In the way of the file's draft.
    EXPECT_FALSE(load_from("<player"));
    EXPECT_TRUE(m_driver.claim_errors("backing up") && m_driver.claim_errors("Clear Local Data"));
    // With no backup on disk, the text is kept under a flag of its own, so clearing the save does
    // not lose it.
    EXPECT_EQ(flag_text("unreadable_local"), "<player");
}

TEST_F(save, an_unreadable_local_save_is_backed_up_and_leaves_a_clean_profile) {
    fill_every_field(profile());
    const std::string good = profile().save_text();
    // Four kinds of damage: cut off halfway, no markup at all, well-formed but with the wrong
    // root, and a stray quote deep inside. The last lets reading begin normally, so values read
    // before the error must be undone as well.
    const std::string broken[] = {
        good.substr(0, good.size() / 2),
        "not a document",
        replace_all(replace_all(good, "<player ", "<profile "), "</player>", "</profile>"),
        replace_all(good, R"(<open_box bronze=")", R"(<open_box bronze="")"),
    };
    // The account's id has to outlive the reset that clears everything else checked here.
    profile().m_uid = "somebody";
    for (const std::string& text : broken) {
        EXPECT_FALSE(load_from(text));
        EXPECT_TRUE(m_driver.claim_errors("Load Error and Clear Local Data"));
        // The backup is compressed, so it is unpacked before the comparison with the broken text.
        EXPECT_THAT(backups('2'), testing::Contains(testing::ResultOf(sys::DeCmpressGZip, text)));
        EXPECT_FALSE(use<store>().has(config().m_save_id()));
        EXPECT_EQ(profile().hero().m_items, item_list(k_bag_start));
        EXPECT_EQ(profile().level(), 1);
        EXPECT_TRUE(profile().m_resonance.empty() && profile().m_handbook.empty());
        EXPECT_EQ(profile().m_uid, "somebody");
    }
}

TEST_F(save, a_cloud_text_that_cannot_be_used_gives_way_to_the_local_save) {
    const std::string local = R"(<player name="local"/>)";
    // For a bound account, a usable cloud text wins over the local save.
    profile().hasbind = true;
    profile().m_data_temp = sys::CompressGZip(R"(<player name="cloud"/>)");
    ASSERT_TRUE(load_from(local));
    EXPECT_EQ(profile().m_playername, "cloud");

    // The last unpacks to more than any save holds: a hostile account server's few kilobytes.
    std::string swollen = R"(<player name="cloud" vip="3">)";
    while (swollen.size() < (9u << 20)) swollen += "<a/>";
    // The others are a save id that is turned down, an unfinished document and a text that cannot
    // be unpacked. Two contain vip 3, so a rank of 0 afterwards shows that nothing of a rejected
    // text was kept. Type 1 backups hold the cloud text as received, still compressed.
    for (const std::string& cloud : {sys::CompressGZip(R"(<player name="cloud"><save_id id="TS1"/></player>)"),
                                     sys::CompressGZip(R"(<player vip="3" die_times="1")"), std::string("@@"),
                                     sys::CompressGZip(swollen + "</player>")}) {
        profile().m_data_temp = cloud;
        ASSERT_TRUE(load_from(local));
        EXPECT_EQ(profile().m_playername, "local");
        EXPECT_EQ(profile().m_vip, 0);
        EXPECT_THAT(backups('1'), testing::Contains(cloud));
    }
    profile().m_data_temp = "garbled";
    // The garbled text is logged as an error, yet the check still answers true.
    EXPECT_TRUE(profile().check_data());
    EXPECT_TRUE(m_driver.claim_errors("Load Error and Clear Cloud Data"));
}

TEST_F(save, only_the_newest_upload_is_tried_again) {
    constexpr const char* k_upload = "storage/upload";
    local_server& server = use<embedded_server>().m_server;
    // Lets uploads from the login finish, so that they do not enter the count.
    m_driver.wait(0.5);
    const int before = server.request_count(k_upload);
    const std::int64_t old_code = profile().m_login_stroage;

    // Two faults hit the first try of each upload. Only the newer is repeated, and it succeeds,
    // which makes 3 requests; repeating the older as well would make more.
    server.add_fault({.m_path = k_upload, .m_times = 2});
    profile().save_cloud(sys::CompressGZip("older"));
    profile().save_cloud(sys::CompressGZip("newer"));
    m_driver.wait(0.5);
    EXPECT_EQ(server.request_count(k_upload) - before, 3);
    EXPECT_NE(profile().m_login_stroage, old_code);
    EXPECT_FALSE(m_driver.find_shown("ui_net_error"));

    // Without a count the fault outlasts all tries, so exactly m_connect_times requests are added
    // before the error appears.
    server.add_fault({.m_path = k_upload});
    profile().save_cloud(sys::CompressGZip("never arrives"));
    m_driver.wait(0.5);
    EXPECT_EQ(server.request_count(k_upload) - before, 3 + config().m_connect_times);
    EXPECT_THAT(m_driver.describe_screen(), HasSubstr("ERROR:400013"));
}

}  // namespace
}  // namespace dw
