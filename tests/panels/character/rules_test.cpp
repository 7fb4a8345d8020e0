/*
 * Checks the rules behind the bag, the smithy and the card draw, partly by calling the rule
 * functions on a prepared profile and partly by opening the real panels. The cases share the
 * camp_test fixture and change its profile and configuration directly, so each one sets up the
 * levels, resources or rows it depends on before it calls a rule. Refusals are compared by their
 * translated tip, and the panel cases also count audio sources, since a sound is the visible trace
 * of a page change or a toggle.
 */
#include "core/sys.h"
#include "panels/character/rules/bag_actions.h"
#include "panels/character/rules/card_draw.h"
#include "panels/character/rules/recipes.h"
#include "panels/character/rules/smithing.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_clip.h"
#include "platform/widgets/controls/button.h"
#include "support/belongings.h"
#include "support/camp_test.h"
#include "ui/framework/ui_manager.h"
#include "units/actor/unit.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_survival_mode.h"

namespace dw {
namespace {

using character_rules = camp_test;
using testing::ElementsAre;
using testing::HasSubstr;

// Compares clip pointers and not paths, so it relies on the asset store handing out the same clip
// for the same path as long as a source holds it.
long sounds_playing(std::string_view path) {
    const std::shared_ptr<const sound_clip> clip = use<assets>().load<sound_clip>(path);
    return std::ranges::count(game().owner().get_all<audio_source>(), clip, &audio_source::clip);
}

TEST_F(character_rules, enhancing_is_refused_in_a_fixed_order) {
    player& me = profile();
    // The piece starts at its level cap with no resources, so several reasons to refuse hold at
    // once. Each step below removes just the reason reported last, which brings the next one in
    // the order to light.
    const item_ptr piece = item_manager::create_equip(k_sword, 0, config().get_t_item(k_sword)->m_enhance_level);
    const auto refusal = [&] {
        // A fresh tip for each call, so an empty result means that nothing was refused and not
        // that an old text was left over.
        std::string tip;
        canEnhance(piece, tip);
        return tip;
    };
    me.m_res = {};
    EXPECT_EQ(refusal(), tr("100003"));
    --piece->m_equip->m_real_level;
    EXPECT_EQ(refusal(), tr("100013"));
    piece->m_equip->m_star = 3;
    EXPECT_EQ(refusal(), tr("100004"));
    me.m_res[e_res_slot_gold] = 99999;
    EXPECT_EQ(refusal(), tr("100005"));
    // Gold suffices here but iron does not; the failed attempt must not take the gold before it
    // finds that out.
    EXPECT_FALSE(enhance_piece(*piece));
    EXPECT_EQ(me.get_res(e_res_slot_gold), 99999);
    me.m_res[e_res_slot_iron] = 99999;
    EXPECT_EQ(refusal(), config().get_t_language("100170", next_enhance_step(*piece)->m_resonance));
    me.m_resonance_level = 30;
    EXPECT_EQ(refusal(), "");
}

TEST_F(character_rules, slots_rise_together_and_stop_at_the_cap) {
    // With the slots level the weapon comes first; once it stands at 9 the armor is the lowest and
    // takes its place.
    EXPECT_EQ(get_min_slot(), e_item_slot_weapon);
    profile().m_enhance_levels[e_item_slot_weapon] = 9;
    EXPECT_EQ(get_min_slot(), e_item_slot_armor);

    std::string tip;
    EXPECT_FALSE(can_enhance_slot(e_item_slot_weapon, tip));
    // The weapon slot at 9 aims for level 10, so the tip is built from row 10, with one less than
    // that row's m_common.
    EXPECT_EQ(tip, config().get_t_language("100405", config().get_t_enhance(10)->m_common - 1));
    // A cap of 9 equals the slot's level. The other slots still lag behind, so this also shows
    // that the cap is reported ahead of them.
    config().m_const.set("slot_level_max", {"slot_level_max", 9});
    EXPECT_FALSE(can_enhance_slot(e_item_slot_weapon, tip));
    EXPECT_EQ(tip, tr("100423"));
}

TEST_F(character_rules, the_forge_titles_each_family_with_the_sets_that_its_pieces_carry) {
    // The page groups the rows by the first six digits of their ids and titles the group with its lowest row's name.
    std::vector<s_t_equip_forge> rows = config().m_equip_forge;
    // The order matters: try_emplace leaves an existing key alone, so the first row of a family,
    // the one with the lowest id, gives the title.
    std::ranges::sort(rows, {}, &s_t_equip_forge::m_id);
    std::map<std::string, std::string> titles;
    for (const s_t_equip_forge& row : rows) titles.try_emplace(std::to_string(row.m_id).substr(0, 6), row.m_name);
    int carried = 0;
    for (const s_t_equip_forge& row : rows) {
        const s_t_gune* talent = create_item(row.m_id)->m_equip->m_t_gune;
        if (!talent) continue;
        ++carried;
        EXPECT_THAT(titles.at(std::to_string(row.m_id).substr(0, 6)), HasSubstr(talent->m_name)) << row.m_id;
    }
    // Without this the test would pass even if no piece had a talent and the loop compared
    // nothing.
    EXPECT_GT(carried, 0);
}

TEST_F(character_rules, equipment_lists_put_the_worn_first_and_then_the_finest) {
    const item_ptr plain = put_in_bag(k_sword);
    const item_ptr lower_id = put_in_bag(k_helm);
    const item_ptr levelled = put_in_bag(k_sword);
    const item_ptr starred = put_in_bag(k_sword);
    levelled->m_equip->m_real_level = 5;
    starred->m_equip->m_star = 1;
    const item_ptr worn = profile().get_item(e_item_slot_shoes);
    // The worn piece goes in last and the plain one first, so a sort that does nothing fails. One
    // star must outrank five levels.
    item_list pieces{plain, lower_id, levelled, starred, worn};
    sort_equipment(pieces);
    EXPECT_THAT(pieces, ElementsAre(worn, starred, levelled, lower_id, plain));
}

TEST_F(character_rules, a_chest_opens_only_when_its_prize_fits_counting_the_cell_that_the_last_one_frees) {
    const item_ptr chests = put_in_bag(7000200, 2);
    // With the bag full, opening one of two chests leaves the other in its cell and the prize has
    // no room. A single chest vanishes when opened, and its own cell takes the prize.
    fill_bag();
    EXPECT_FALSE(open_one_chest(chests));
    EXPECT_EQ(chests->m_num, 2);
    chests->m_num = 1;
    EXPECT_TRUE(open_one_chest(chests));

    empty_bag();
    EXPECT_TRUE(open_one_chest(put_in_bag(7000200, 3)));
    EXPECT_THAT(counts_of(7000200), ElementsAre(2));
}

TEST_F(character_rules, composing_takes_exactly_one_stack_of_fragments) {
    constexpr int k_shard = 7200100;
    const int stack = config().get_t_item(k_shard)->m_stack;
    EXPECT_FALSE(compose_fragments(put_in_bag(k_shard, stack - 1)));
    EXPECT_TRUE(compose_fragments(put_in_bag(k_shard, stack + 2)));
    EXPECT_TRUE(compose_fragments(put_in_bag(k_shard, stack)));
    // The pile one short is refused and stays, the pile of stack + 2 keeps 2, and the exact pile
    // is used up and leaves no entry.
    EXPECT_THAT(counts_of(k_shard), ElementsAre(stack - 1, 2));
}

TEST_F(character_rules, an_idle_pack_that_would_give_nothing_is_kept) {
    // The row is copied, changed and set again under the same key, as the lookup is used only for
    // reading. With no gold in the chapter the pack is worth nothing, and the refusal must not
    // consume it.
    s_t_main_chapter barren = *config().get_t_main_chapter(1);
    barren.m_gold = 0;
    config().m_main_chapter.set(1, barren);
    EXPECT_FALSE(cash_idle_pack(put_in_bag(7300100)));
    EXPECT_EQ(profile().get_item_num(7300100), 1);
}

TEST_F(character_rules, a_new_trap_takes_the_first_empty_place_of_the_quick_bar_once) {
    auto& bar = profile().m_quick_bar;
    bar[0] = 5;
    bar[1] = -1;
    bar[2] = -1;
    // -1 marks an empty place. The first call fills bar[1]; the second finds the trap already on
    // the bar and must leave bar[2] empty.
    for (int i = 0; i < 2; ++i) add_quick_bar(*create_item(Constants::RoadBlock));
    EXPECT_EQ(bar[1], Constants::RoadBlock);
    EXPECT_EQ(bar[2], -1);
}

TEST_F(character_rules, the_card_draw_heeds_the_limits_and_ends_when_no_card_is_left) {
    using enum e_card_type;
    config().m_exp_flop = {{{}, 1, Trap}, {{}, 2, Trap}, {{}, 3, Trap}, {{}, 4, Skill}};
    // Trap has weight 1 and Skill 0, so the fourth card is out of every draw below.
    config().m_exp_part.set(2, {2, 0, {int(Trap), 1, int(Skill), 0}});
    const auto& cards = config().m_exp_flop;
    const card_limits limits{.TRAP_COUNT = 2};
    unit_survival_mode run;
    // Nine cards are asked for but three come: no card is offered twice, and the draw stops when
    // the traps run out.
    EXPECT_THAT(draw_offer(2, 9, run, limits), testing::UnorderedElementsAre(&cards[0], &cards[1], &cards[2]));
    // Two traps held reach TRAP_COUNT, which shuts out the third. Of the held ones the first is
    // full at level 5, so only the second, at 4, can still be offered.
    run.m_card = {{&cards[0], 5}, {&cards[1], 4}};
    EXPECT_THAT(draw_offer(2, 3, run, limits), ElementsAre(&cards[1]));
    run.m_card[1].m_level = 5;
    EXPECT_TRUE(draw_offer(2, 3, run, limits).empty());
}

TEST_F(character_rules, each_level_gained_gives_one_pick_also_when_it_comes_during_an_offer) {
    m_driver.enter_map(2);
    unit_survival_mode& run = *profile().m_unit->m_unit_player->m_survival;
    // Sums levels and not cards, so a pick that raises a card already held counts too.
    const auto picks = [&] {
        int sum = 0;
        for (const auto& held : run.m_card) sum += held.m_level;
        return sum;
    };
    run.m_level = 2;
    ui().show_select_card();
    m_driver.play("until cards/2");
    // The second level arrives while the first offer is still open, so its pick has to wait its
    // turn.
    run.m_level = 3;
    ui().show_select_card();
    // The second click lands right after the pick and must not choose from the offer that follows:
    // one pick counts, and the game stays paused for the other.
    m_driver.play("click cards/1\nclick cards/1");
    EXPECT_EQ(picks(), 1);
    EXPECT_TRUE(game().m_game_pause);
    m_driver.play("until cards/2\nclick cards/0\nuntil hidden ui_select_card");
    EXPECT_EQ(picks(), 2);
    EXPECT_FALSE(game().m_game_pause);
}

TEST_F(character_rules, a_blacksmith_opened_at_a_tab_sounds_the_page_only_when_the_page_changes) {
    const auto page_sounds = [] { return sounds_playing("sound/ui/tab"); };
    constexpr int k_slots_tab = 1;
    constexpr int k_cooking_tab = 5;
    ui().show("ui_blacksmith", k_slots_tab);
    EXPECT_EQ(page_sounds(), 1);
    ui().hide();
    // Opening at the tab that was left open changes no page, so the count stays at 1. Nothing
    // steps the game between these calls, so earlier sounds remain in the count.
    ui().show("ui_blacksmith", k_slots_tab);
    EXPECT_EQ(page_sounds(), 1);
    ui().show("ui_blacksmith", k_cooking_tab);
    EXPECT_EQ(page_sounds(), 2);
    ui().hide();
}

TEST_F(character_rules, the_decompose_filter_turns_back_audibly_when_the_page_is_opened_again) {
    constexpr int k_decompose_tab = 3;
    m_driver.play("post test_add_main,2");
    ASSERT_TRUE(ui().show("ui_blacksmith", k_decompose_tab));
    // The reference is used again after the panel was hidden and shown, which works only because
    // hiding keeps the panel's nodes alive.
    toggle& legendary = *m_driver.find_shown("ui_blacksmith_decompose/right/qualities/5")->get<toggle>();
    legendary.set_on(true);
    // Taken after set_on, so that only the filter turning back can add the one sound expected
    // below.
    const long clicks = sounds_playing("sound/ui/toggle");
    ui().hide();
    ui().show("ui_blacksmith", k_decompose_tab);
    EXPECT_FALSE(legendary.is_on());
    EXPECT_EQ(sounds_playing("sound/ui/toggle"), clicks + 1);
    ui().hide();
}

TEST_F(character_rules, a_dish_learned_between_two_visits_keeps_its_place_in_the_list_and_loses_its_grey) {
    constexpr int k_cooking_tab = 5;
    constexpr int k_stone_loaf = 3100200;
    constexpr int k_skewer = 3100100;
    // Lists the active cells in display order, each with its name and whether icon_ex is on, the
    // mark of a dish not yet learned.
    const auto shown_dishes = [this] {
        std::vector<std::pair<std::string, bool>> dishes;
        const ref<node> list = m_driver.find_shown("ui_blacksmith/create/right/foods/root");
        for (const node* set : list->children()) {
            if (!set->is_active()) continue;
            for (const node* cell : set->at("foods/root").children()) {
                if (cell->is_active()) dishes.emplace_back(cell->name(), need(cell->find_deep("icon_ex")).is_active());
            }
        }
        return dishes;
    };
    // A dish counts as learned once the id of its recipe's unlock is in the profile's list.
    const auto learn = [](int dish) {
        const auto recipe = std::ranges::find(config().m_create, dish, &s_t_create::m_id);
        add_once(profile().m_first_unlock, need(recipe->m_first_unlock()).m_id);
    };
    learn(k_stone_loaf);
    ui().show("ui_blacksmith", k_cooking_tab);
    const auto first = shown_dishes();
    ASSERT_GE(first.size(), 2U);
    EXPECT_EQ(first[0], std::pair(std::to_string(k_stone_loaf), false));
    EXPECT_EQ(first[1], std::pair(std::to_string(k_skewer), true));
    ui().hide();

    learn(k_skewer);
    ui().show("ui_blacksmith", k_cooking_tab);
    // The expected list is the first visit's with one flag cleared, so any change in the order
    // fails the test as well.
    auto again = first;
    again[1].second = false;
    EXPECT_EQ(shown_dishes(), again);
    ui().hide();
}

}  // namespace
}  // namespace dw
