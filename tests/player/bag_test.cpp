/*
 * Exercises what the hero carries and wears: stacking, paying, buying, dropping, sets, equipment
 * values, resonance and skills. Cases start from a bag emptied by the fixture, with the worn
 * pieces still in place, bring it to a known state and check the counts entry by entry. Space
 * links many of them: an item may go on a stack, into a free cell or to the ground, while gold
 * needs no cell.
 */
#include "core/sys.h"
#include "player/items/gune.h"
#include "player/items/item_drop.h"
#include "support/belongings.h"
#include "support/camp_test.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"

namespace dw {
namespace {

using testing::ElementsAre;

class bag : public camp_test {
protected:
    void SetUp() override {
        camp_test::SetUp();
        empty_bag();
    }
};

TEST_F(bag, what_stacks_cannot_take_becomes_one_entry_however_large) {
    put_in_bag(k_cloth, 90);
    // The stack of 90 takes 9 to reach its limit of 99; the other 141 stay together in one entry
    // above that limit.
    profile().add_item(create_item(k_cloth, 150), false, false);
    EXPECT_THAT(counts_of(k_cloth), ElementsAre(99, 141));
}

TEST_F(bag, consuming_takes_from_the_back_and_takes_all_or_nothing) {
    put_in_bag(k_cloth, 3);
    put_in_bag(k_cloth, 4);
    // Only 7 are there, so nothing may be taken. Paying 5 then uses up the back entry of 4 and one
    // of the front 3, leaving 2.
    EXPECT_FALSE(profile().consume_item(k_cloth, 8));
    EXPECT_TRUE(profile().consume_item(k_cloth, 5));
    EXPECT_THAT(counts_of(k_cloth), ElementsAre(2));

    const int worn = profile().get_item(e_item_slot_head)->id();
    // One is worn and one lies in the bag: counts_of lists both, but the worn one cannot be used
    // to pay.
    put_in_bag(worn);
    EXPECT_FALSE(profile().consume_item(worn, 2));
    EXPECT_THAT(counts_of(worn), ElementsAre(1, 1));
}

// Paying empties entries from the back, so the cells that a price frees are counted from there too.
TEST_F(bag, a_price_frees_the_cells_that_paying_it_empties) {
    put_in_bag(k_cloth, 5);
    put_in_bag(k_cloth, 2);
    // From the back, 2 empties one entry, 6 still leaves one cloth in the front entry, and 7
    // empties both. The first pair is written out so that the type of the braced ones can be
    // deduced.
    for (const auto& [price, freed] : {std::pair(1, 0), {2, 1}, {6, 1}, {7, 2}}) {
        EXPECT_EQ(profile().release_bag_space(k_cloth, price), freed) << price;
    }
    fill_bag();
    // No cell is free, yet the sword fits because paying 2 cloth frees one.
    EXPECT_FALSE(profile().is_bag_full(create_item(k_sword), create_item(k_cloth, 2)));
    const auto entries = profile().hero().m_items.size();
    ASSERT_TRUE(profile().consume_item(k_cloth, 2));
    EXPECT_EQ(profile().hero().m_items.size(), entries - 1);
    EXPECT_FALSE(profile().is_bag_full(1));
}

TEST_F(bag, a_full_bag_puts_the_item_on_the_ground_but_still_takes_resources_and_stacks) {
    put_in_bag(k_cloth, 1);
    fill_bag();
    const auto& drops = game().m_item_manager->m_drops;
    profile().add_item(create_item(Constants::GoldId, 5), false, false);
    profile().add_item(create_item(k_cloth, 5), false, false);
    EXPECT_TRUE(drops.empty());

    profile().add_item(create_item(k_sword), false, false);
    profile().add_item(create_item(k_sword), false, false);
    ASSERT_EQ(drops.size(), 2U);
    EXPECT_GE(glm::distance(drops[0]->position(), drops[1]->position()), 1);
    EXPECT_EQ(profile().get_item_num(k_sword), 0);

    drops[0]->destroy();  // Before it has even started.
    m_driver.step();
    EXPECT_EQ(drops.size(), 1U);
}

TEST_F(bag, a_coin_flies_to_the_hero_once_it_has_lain_a_second) {
    m_driver.enter_map(2);
    const int gold = profile().get_res(e_res_slot_gold);
    game().m_item_manager->create_drop(profile().m_unit->position(), create_item(Constants::GoldId, 7), false);
    // The first wait ends within the second of lying; the next ends at 1.4 seconds, which leaves
    // 0.4 for the flight.
    m_driver.wait(0.9);
    EXPECT_EQ(profile().get_res(e_res_slot_gold), gold);
    m_driver.wait(0.5);
    EXPECT_EQ(profile().get_res(e_res_slot_gold), gold + 7);
}

TEST_F(bag, rewards_are_trimmed_to_the_free_cells_and_the_room_on_stacks) {
    put_in_bag(k_cloth, 90);
    fill_bag(1);
    item_list rewards{create_item(k_sword), create_item(k_cloth, 50), create_item(k_sword),
                      create_item(Constants::GoldId, 9)};
    // The first sword takes the single free cell and the second is removed. The stack of 90 has
    // room for 9 of the 50.
    item_manager::delete_overflow_item(rewards);
    EXPECT_THAT(counts_of(k_sword, rewards), ElementsAre(1));
    EXPECT_THAT(counts_of(k_cloth, rewards), ElementsAre(9));
    EXPECT_EQ(rewards.size(), 3U);
}

TEST_F(bag, a_purchase_pays_only_when_the_goods_fit) {
    fill_bag(2);
    profile().m_res[e_res_slot_gold] = 100;
    // 250 needs three stacks (99 + 99 + 52) and only two cells are free; 101 is more than the hero
    // has. The 40 left at the end shows that neither refusal cost anything.
    EXPECT_FALSE(profile().buy_item(k_cloth, 250, Constants::GoldId, 60));
    EXPECT_FALSE(profile().buy_item(k_cloth, 150, Constants::GoldId, 101));
    EXPECT_TRUE(profile().buy_item(k_cloth, 150, Constants::GoldId, 60));
    EXPECT_THAT(counts_of(k_cloth), ElementsAre(99, 51));
    EXPECT_EQ(profile().get_res(e_res_slot_gold), 40);
}

TEST_F(bag, wearing_two_pieces_of_a_set_wakes_its_talent_and_swapping_one_out_ends_it) {
    const item_ptr old_weapon = profile().get_item(e_item_slot_weapon);
    profile().up_equip(put_in_bag(k_helm));
    EXPECT_FALSE(profile().hero().get_unlocked_gune(e_bao_li));
    profile().up_equip(put_in_bag(k_sword));
    EXPECT_TRUE(profile().hero().get_unlocked_gune(e_bao_li));
    EXPECT_FALSE(old_weapon->is_worn());
    profile().up_equip(old_weapon);
    EXPECT_FALSE(profile().hero().get_unlocked_gune(e_bao_li));
    EXPECT_EQ(profile().get_item_num(k_sword), 1);
}

TEST_F(bag, a_piece_gains_from_its_level_its_star_its_slot_and_its_rolls) {
    const auto piece = item_manager::create_equip(k_sword, 2, 5)->m_equip;
    // The two lists run in parallel, and the same attribute may be rolled twice: 10 + 5 adds 15.
    piece->m_ex_att = {e_physical_attack, e_physical_attack};
    piece->m_ex_value = {10, 5};
    profile().m_enhance_levels[e_item_slot_weapon] = 3;
    const float own =
        piece->get_base_att(e_physical_attack) * config().get_t_enhance(5)->m_value * config().get_t_star(2)->star_coe;
    EXPECT_GT(own, 0);
    EXPECT_FLOAT_EQ(piece->get_att(e_physical_attack, false), own + 15);
    EXPECT_GT(piece->get_enhance_att(e_physical_attack), 0);
    EXPECT_FLOAT_EQ(piece->get_att(e_physical_attack, true), own + 15 + piece->get_enhance_att(e_physical_attack));
}

TEST_F(bag, the_resonance_level_is_the_lowest_best_piece_and_evicts_those_above_it) {
    player& me = profile();
    for (const e_item_slot slot : k_equip_slots) me.get_item(slot)->m_equip->m_real_level = 5;
    // A lower piece in the bag does not pull the level down, as the better worn weapon stands for
    // its slot.
    const auto resting = put_in_bag(k_sword)->m_equip;
    resting->m_real_level = 4;
    resting->m_resonance = true;
    me.m_resonance = {resting};
    me.update_resonance_level();
    EXPECT_EQ(me.m_resonance_level, 5);

    me.remove_item(me.get_item(e_item_slot_shoes));  // A slot without any piece does not count.
    EXPECT_EQ(me.m_resonance_level, 5);
    // The spare helm is now the best piece left for the head and brings the level to 1. The
    // resting sword at 4 is above that, so it loses its resonance. remove_item works the level out
    // again by itself.
    put_in_bag(k_helm);
    me.remove_item(me.get_item(e_item_slot_head));
    EXPECT_EQ(me.m_resonance_level, 1);
    EXPECT_FALSE(resting->m_resonance);
    EXPECT_EQ(me.m_resonance_cooldown.size(), 1U);
}

TEST_F(bag, drop_thresholds_are_cumulative_and_a_roll_above_them_gives_nothing) {
    // Roll 0.1 still belongs to the first row, as the threshold is inclusive. 0.55 lands on an id
    // without an item row and 0.8 lies above the last threshold of group 1, so both give null.
    config().m_drops = {{1, 0.1F, k_sword}, {1, 0.5F, k_cloth}, {1, 0.6F, 12345}, {2, 1, k_helm}};
    const std::pair<float, int> cases[] = {{0, k_sword}, {0.1F, k_sword}, {0.3F, k_cloth}, {0.55F, 0}, {0.8F, 0}};
    for (const auto& [roll, id] : cases) {
        const s_t_item* row = item_manager::pick_drop(1, roll);
        EXPECT_EQ(row ? row->m_id : 0, id) << roll;
    }
}

TEST_F(bag, three_skills_are_in_use_and_the_saved_order_comes_back) {
    player& me = profile();
    const std::vector<int> ids{20010100, 20010200, 20010300, 20010400};
    for (const int id : ids) me.add_skill(*me.m_unit, id, 2);
    me.add_skill(*me.m_unit, ids[0], 1);
    EXPECT_EQ(me.hero().get_skill(ids[0])->get_level(), 2);
    EXPECT_FALSE(me.hero().get_skill(ids[3])->m_use);

    // The reversed order is saved and then undone in memory, so only the saved copy can put the
    // fourth skill in front.
    std::ranges::reverse(me.hero().m_skills);
    me.save_local();
    std::ranges::reverse(me.hero().m_skills);
    me.init_equip_skill();
    EXPECT_TRUE(me.hero().get_skill(ids[3])->m_use);
    EXPECT_FALSE(me.hero().m_skills.back()->m_use);
    EXPECT_EQ(me.hero().m_skills.back()->m_id, ids[0]);

    // Removing one of the three in use lets the waiting skill move up.
    me.remove_skill(me.hero().get_skill(ids[2]));
    EXPECT_TRUE(me.hero().get_skill(ids[0])->m_use);
}

}  // namespace
}  // namespace dw
