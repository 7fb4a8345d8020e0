/*
 * Checks the arithmetic of combat on two fighters with round figures, so that each expected number
 * can be worked out by hand. The shared configuration rows are edited first and the fighters made
 * from them; talents and buffers are then laid on, and strike() releases one skill and measures
 * the health lost. From there the tests follow attributes, the order of damage steps, buffers over
 * time, skills that deal no damage, cooldowns and the item list on a restart. Edits go to rows
 * that outlive a single strike, so a value set for one step still holds in the next unless it is
 * written again.
 */
#include <utility>

#include "platform/widgets/floating_text.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_system.h"
#include "player/items/equip.h"
#include "player/items/item.h"
#include "units/arena_test.h"
#include "units/combat/buffer.h"
#include "world/camera/camera_root.h"

namespace dw {
namespace {

using enum e_type_buffer;

/// Two fighters of level 10 with round figures: 2000 health, 100 of each attack, 20 of each defence, and no luck.
class statistics_test : public arena_test {
protected:
    void SetUp() override {
        arena_test::SetUp();
        disarm_hero();
        s_t_att_base& base = edit(&config().m_t_att_base);
        // At level 10 these give 500 x (1 + 10 x 0.1) x 2 = 2000 health, 50 x 2 = 100 for each
        // attack and 10 x 2 = 20 for each defence.
        base = {1, 500, 0.1F, 2, 50, 0.1F, 1, 50, 0.1F, 1, 10, 0.1F, 1, 10, 0.1F, 1, 0.8F, 0.5F, 0.5F};
        for (const int id : {k_snag, k_slinger}) {
            s_t_unit& row = edit(config().get_t_unit(id));
            row.m_level = 10;
            row.m_speed = 4;
            row.m_hp_increase = 1;
            // Factors of 1 keep the class out of the figures until a test sets its own.
            edit(config().get_t_class(row.m_class_id)) = {row.m_class_id, "", "", 1, 1, 1, 1, 1, 1};
        }
        replace_fighters();
    }

    // A new pair starts at full health, without the talents and buffers that an earlier case laid
    // on. It does not undo edits to the configuration rows.
    void replace_fighters() {
        m_caster = dummy(k_snag, {3, 0, 0}, e_camp::Player);
        m_target = dummy(k_slinger, {5, 0, 0});
    }

    static s_t_skill& row() { return edit(config().get_t_skill(k_skill)); }

    /// The health that one release takes from the target.
    float strike(float physical, float magic) {
        // These are shares of the caster's attack: strike(1, 0) deals 100 x 1 - 20 = 80, the
        // figure that most cases below start from.
        row().m_physical = physical;
        row().m_magic = magic;
        const float before = m_target->m_data->get_hp();
        skill_manager::release_skill(k_skill, 0, *m_caster, *m_target);
        // Health is read straight after the release with no frame between, so the blow has to land
        // within the call.
        return before - m_target->m_data->get_hp();
    }

    static constexpr int k_skill = 20010100;
    ref<unit> m_caster;
    ref<unit> m_target;
};

TEST_F(statistics_test, attributes_follow_the_formula) {
    unit_data& stats = *m_caster->m_data;
    s_t_class& kind = edit(stats.m_t_class);
    kind.m_hp = 0.5F;
    kind.m_phy_attack = 2;
    kind.m_hit = 0.7F;
    edit(stats.m_t_unit).m_hp_increase = 3;
    const s_t_skill_book book{.m_att_type = {e_max_hp, e_max_hp_pe, e_physical_attack, e_move_speed_pe, e_move_speed},
                              .m_att_value = {100, 0.5F, 10, 0.25F, 1}};
    stats.m_skill_books.push_back(std::make_shared<skill_book>(book));
    give_talent(*m_caster, e_xue_niu, {"0.2"});
    give_buffer(*m_caster, e_att, {"3", "30", "16", "0.1"});
    // The last argument is the slot, and different slots let buffers of one type stand side by
    // side. Move speed (13) is named twice within this buffer and only the 0.5 counts, while the
    // 0.8 from the next buffer multiplies with it.
    give_buffer(*m_caster, e_att_pe, {"13", "0.1", "13", "0.5", "3", "2"}, 0, 1);
    give_buffer(*m_caster, e_att_pe, {"13", "0.8"}, 0, 2);

    EXPECT_NEAR(stats.get_att(e_max_hp), 5940, 0.01);          // 2 x (100 + 1000) x 1.5 x 0.5 x 3 x 1.2
    EXPECT_NEAR(stats.get_att(e_physical_attack), 544, 0.01);  // ((10 + 100) x 1.1 x 2 + 30) x 2
    EXPECT_NEAR(stats.get_att(e_magic_def), 20, 0.01);
    EXPECT_NEAR(stats.get_att(e_move_speed), 2.4, 0.001);  // (1 + 4 x 1.25) x 0.5 x 0.8
    EXPECT_NEAR(stats.get_att(e_hit), 0.7, 0.001);
    EXPECT_NEAR(stats.get_att_normal(e_hit), 0.5, 0.001) << "capped for combat power only";
    // Only the base and the class count here: 2000 x 0.5. The book, the talent and the unit's own
    // factor of 3 are left out.
    EXPECT_NEAR(stats.get_att_normal(e_max_hp), 1000, 0.01);

    // Attack 6 x 200 x 1.1 + 6 x 100, by 1.5; defence 1000 + 8 x 20 + 8 x 20; all by 1.5.
    stats.update_ce();
    EXPECT_NEAR(stats.m_ce, 6300, 1);

    edit(m_target->m_data->m_t_class).m_phy_attack = 0.5F;
    m_target->m_data->m_master = m_caster;
    // 544, with the master's buffers included, times the 0.5 of the target's own class.
    EXPECT_NEAR(m_target->m_data->get_att(e_physical_attack), 272, 0.01) << "a share of its master's full value";
    // `book` is local to this test, so the unit lets go of what was made from it before it goes
    // out of scope.
    stats.m_skill_books.clear();
}

TEST_F(statistics_test, damage_follows_its_order) {
    struct example {
        const char* m_name;
        float m_physical, m_magic;
        std::function<void(unit& caster, unit& target)> m_prepare;
        float m_dealt;
        // Health lost by the caster; a negative value means that it gained some.
        float m_reflected = 0;
    };
    // `pairs` alternates the number of an attribute with its value. A duration of 0 makes the
    // buffer permanent.
    const auto add = [](unit& actor, std::vector<std::string> pairs, int slot) {
        give_buffer(actor, e_att, std::move(pairs), 0, slot);
    };
    const example examples[] = {
        {"both parts", 1, 2, [](unit&, unit&) {}, 80 + 180},
        {"a tenth gets through", 0.21F, 0, [](unit&, unit&) {}, 2.1F},
        {"at least 1", 0.01F, 0, [](unit&, unit&) {}, 1},
        {"every factor", 1, 0,
         [&](unit& c, unit& t) {
             // 80 x 1.5 x 0.5 x 1.25 x 0.8 x 2 = 120, with the critical hit made certain by a
             // chance of 1.
             add(c, {"20", "0.5", "24", "0.25", "8", "2", "7", "1"}, 0);
             add(t, {"22", "0.5", "25", "0.2"}, 1);
         },
         120},
        {"immune to one part", 1, 1, [](unit&, unit& t) { give_buffer(t, e_physical_immunity, {}); }, 80},
        {"immune by talent", 2, 1, [](unit&, unit& t) { give_talent(t, e_m_mian_yi, {}); }, 180},
        {"dodged", 1, 0,
         [&](unit&, unit& t) {
             // A chance of 2 is more than certain, which keeps luck out of the result.
             add(t, {"10", "2"}, 0);
         },
         0},
        {"the stunned neither dodge nor block", 1, 0,
         [&](unit&, unit& t) {
             add(t, {"10", "2", "11", "2"}, 0);
             give_buffer(t, e_stun, {}, 0, 1);
         },
         80},
        {"reflected, then blocked", 1, 0,
         [&](unit&, unit& t) {
             // Both reflections take their share of the full 80, 40 and 20, although the block
             // then leaves nothing for the target.
             add(t, {"11", "2"}, 0);
             give_buffer(t, e_reflect, {"1", "0.5"}, 0, 1);
             give_talent(t, e_fan_she, {"1", "0.25"});
         },
         0, 60},
        {"last stand at half health", 1, 0,
         [](unit&, unit& t) {
             // Half of the health is gone, five steps of 0.1 at 0.05 each, so 80 x (1 - 0.25) =
             // 60. Here recover_hp() brings health to the given share of the maximum, even
             // downwards.
             give_talent(t, e_di_kang, {"0.1", "0.05", "0"});
             t.m_data->recover_hp(0.5F);
         },
         60},
        {"reflection comes before the caster's talents", 1, 0,
         [](unit& c, unit& t) {
             // The caster takes back the plain 80; only then do its talents raise the blow to 80 x
             // 1.5 x 3 = 360.
             give_talent(t, e_fan_she, {"1", "1"});
             give_talent(c, e_zhan_fang, {"1", "0.5"});
             give_talent(c, e_shou_ge, {"1", "3"});
         },
         360, 80},
        {"bloodied at a quarter of health", 1, 0,
         [](unit& c, unit&) {
             // Three quarters are gone, three steps of 0.25 at 0.1 each: 80 x 1.3 = 104.
             give_talent(c, e_yu_xue, {"0.25", "0.1"});
             c.m_data->recover_hp(0.25F);
         },
         104},
        {"brutal", 1, 0,
         [](unit& c, unit&) {
             // 0.3 of the target's 2000 health takes the place of the 80 instead of being added to
             // it.
             give_talent(c, e_bao_li, {"1", "0.3"});
         },
         600},
        {"judgement", 1, 0,
         [](unit& c, unit&) {
             give_talent(c, e_cheng_jie, {"1", "0"});
         },
         2000},
        {"guarded", 1, 0, [](unit&, unit& t) { give_talent(t, e_shou_wei, {"0.5"}); }, 0},
        {"life steal", 1, 0,
         [&](unit& c, unit&) {
             // Half of the 80 comes back as 40 health; starting at half health leaves room for it.
             add(c, {"29", "0.5"}, 0);
             c.m_data->recover_hp(0.5F);
         },
         80, -40},
        {"a boss is only slain the slow way", 1, 0,
         [](unit& c, unit& t) {
             // Against a boss the last two talents do nothing, even at a chance of 1, and only 80
             // x 1.5 remains. The rank goes into the unit's row, which replace_fighters() does not
             // restore, so a case added after this one would meet a boss too.
             edit(t.m_data->m_t_unit).m_rank = e_unit_rank::boss;
             give_talent(c, e_ba_zhe, {"9", "0.5"});
             give_talent(c, e_bao_li, {"1", "1"});
             give_talent(c, e_cheng_jie, {"1", "1"});
         },
         120},
    };
    for (const example& each : examples) {
        SCOPED_TRACE(each.m_name);
        replace_fighters();
        each.m_prepare(*m_caster, *m_target);
        // Read after m_prepare, which may itself change the caster's health.
        const float caster_health = m_caster->m_data->get_hp();
        EXPECT_NEAR(strike(each.m_physical, each.m_magic), each.m_dealt, 0.01);
        EXPECT_NEAR(caster_health - m_caster->m_data->get_hp(), each.m_reflected, 0.01);
    }
}

TEST_F(statistics_test, a_flurry_of_refused_blows_tells_each_ward_once_while_its_notice_shows) {
    give_talent(*m_target, e_d_mian_yi, {});
    give_talent(*m_target, e_m_mian_yi, {});
    const auto notices = [](const std::string& key) {
        return std::ranges::count_if(game().m_damage_text_manager->owner().children(), [&](const node* each) {
            // A notice that has faded may stay among the children, so only active ones count.
            return each->name() == "text" && each->is_active() && each->get<label>()->text() == tr(key);
        });
    };
    for (int blow = 0; blow < 6; ++blow) {
        strike(1, 0);
        wait(0.1);
    }
    EXPECT_EQ(notices("t_fight_tips_02"), 1);
    // The blows carry no magic part, yet this ward reports as well.
    EXPECT_EQ(notices("t_fight_tips_03"), 1);

    wait(1);
    EXPECT_EQ(notices("t_fight_tips_02"), 0);
    strike(0, 1);
    EXPECT_EQ(notices("t_fight_tips_03"), 1) << "again once the last has faded";
}

TEST_F(statistics_test, a_dodged_hit_still_applies_its_buffers) {
    give_buffer(*m_target, e_att, {"10", "2"});
    row().m_buffers = {3000500};
    EXPECT_EQ(strike(1, 0), 0);
    EXPECT_TRUE(m_target->m_data->has_buffer(3000500));
}

TEST_F(statistics_test, a_buffer_restarts_instead_of_stacking_and_health_follows_its_maximum) {
    unit_data& stats = *m_target->m_data;
    stats.cost_hp(1000);
    give_buffer(*m_target, e_att_pe, {"1", "1.5"}, 1);
    wait(0.6);
    give_buffer(*m_target, e_att_pe, {"1", "1.5"}, 1);
    wait(0.6);
    // At 1.2 seconds the first buffer would have been over. The maximum is 2000 x 1.5 = 3000 and
    // not 4500, and health keeps its share of one half.
    EXPECT_NEAR(stats.get_att(e_max_hp), 3000, 0.01);
    EXPECT_NEAR(stats.get_hp(), 1500, 0.01);
    wait(0.5);
    // The second call restarted the full second at 0.6, so the end came at 1.6, before this point
    // at 1.7.
    EXPECT_TRUE(stats.m_buffers.empty());
    EXPECT_NEAR(stats.get_att(e_max_hp), 2000, 0.01);
    EXPECT_NEAR(stats.get_hp(), 1000, 0.01);
}

TEST_F(statistics_test, a_permanent_buffer_counts_as_over_once_it_is_ended) {
    give_buffer(*m_target, e_att, {"3", "50"});
    // The shared pointer keeps the buffer alive after the unit has dropped it.
    const std::shared_ptr<buffer> held = m_target->m_data->m_buffers.front();
    wait(1);
    EXPECT_FALSE(held->is_end());
    held->end();
    // An ended buffer stops counting at once, though it leaves the list only when time next
    // passes.
    EXPECT_NEAR(m_target->m_data->get_att(e_physical_attack), 100, 0.01);
    wait(0.1);
    EXPECT_TRUE(m_target->m_data->m_buffers.empty());
}

TEST_F(statistics_test, bleeding_hurts_only_after_a_move_and_stops_with_its_buffer) {
    row().m_physical = 1;
    // The buffer names the skill whose row sets its damage, so a blow costs 80 here too.
    const int id = give_buffer(*m_target, e_bleed, {std::to_string(k_skill), "0.2"});
    wait(1);
    EXPECT_NEAR(m_target->m_data->get_hp(), 1920, 0.01);
    m_target->owner().set_position(m_target->position() + k_right);
    wait(1);
    m_target->m_data->remove_buffer(id);
    m_target->owner().set_position(m_target->position() + k_right);
    wait(1);
    // The first move cost another 80. The second came after the buffer was removed and cost
    // nothing.
    EXPECT_NEAR(m_target->m_data->get_hp(), 1840, 0.01);
}

TEST_F(statistics_test, the_kinds_without_damage_move_health_and_mana) {
    struct example {
        e_skill_type m_type;
        float m_mana_before, m_health, m_mana;
    };
    using enum e_skill_type;
    for (const example each : {example{medic, 30, 1100, 30},
                               {medic_per, 30, 1800, 30},
                               {hp_cost_per, 30, 200, 30},
                               {mp_add_per, 30, 1000, 70},
                               {mp_add_per, 0, 1000, 0},
                               {mp_cost_per, 30, 1000, 0}}) {
        SCOPED_TRACE(static_cast<int>(each.m_type));
        row().m_type = each.m_type;
        // 0.4 is a share of the maximum: 800 of 2000 health, 40 of 100 mana. A cost stops at 0, as
        // with 30 - 40, and a target without any mana gains none.
        row().m_values = {"0.4"};
        m_target->m_data->m_base_mp = 100;
        m_target->m_data->set_hp(1000);
        m_target->m_data->set_mp(each.m_mana_before);
        strike(1, 1);
        EXPECT_NEAR(m_target->m_data->get_hp(), each.m_health, 0.01);
        EXPECT_NEAR(m_target->m_data->get_mp(), each.m_mana, 0.01);
    }
}

TEST_F(statistics_test, the_number_of_a_kind_without_damage_starts_over_the_head_of_its_caster_clear_of_its_bar) {
    const node& numbers = game().m_damage_text_manager->owner();
    const widget_system& widgets = use<widget_system>();
    for (const e_skill_type kind : {e_skill_type::medic, e_skill_type::medic_per, e_skill_type::mp_add_per}) {
        SCOPED_TRACE(static_cast<int>(kind));
        row().m_type = kind;
        row().m_values = {"0.4"};
        m_target->m_data->set_hp(1000);
        m_target->m_data->set_mp(30);
        strike(1, 1);
        m_driver.step();
        // The bar stands on the point over the head.
        const vec2 head = world_to_canvas(*game().m_player_cam->m_cam, m_caster->m_name_height_obj->position()) *
                          widgets.pixels_per_unit();
        const float bar_top = head.y + widgets.window_box(m_caster->m_mini_hp_pro->at("root")).size().y;
        const node* newest = numbers.children().back();
        ASSERT_TRUE(newest->name() == "text" && newest->is_active());
        const area number = widgets.window_box(*newest);
        EXPECT_GT(number.centre().y, bar_top);
        EXPECT_NEAR(number.centre().x, head.x, 100);
    }
}

TEST_F(statistics_test, a_cooldown_only_gets_longer_and_attack_speed_shortens_only_basic_attacks) {
    give_buffer(*m_caster, e_att, {"12", "1", "26", "0.5"});
    row().m_action = "idle";
    row().m_time = 2;
    row().m_cool_time = 10;
    const std::shared_ptr<skill> cast = skill_manager::create_skill(k_skill, 0, m_caster);
    cast->release_start();
    cast->cool_time(3);
    // Both fields hold points in game time, hence the subtraction. The buffer halves the cooldown
    // of 10 to 5, and the later request for 3 does not cut it short.
    EXPECT_NEAR(cast->m_cool_time - game_time(), 5, 0.001);
    EXPECT_NEAR(cast->m_release_time - game_time(), 2, 0.001);

    row().m_slot = e_skill_slot::attack;
    cast->release_start();
    // The same skill object follows the changed row: as a basic attack it takes 2 / (1 + 1) = 1
    // second.
    EXPECT_NEAR(cast->m_release_time - game_time(), 1, 0.001);
}

TEST_F(statistics_test, a_restart_empties_the_slot_of_a_run_only_piece_and_closes_the_gap_in_the_bag) {
    const item_ptr fleeting = create_item(4010011);
    const item_ptr lasting = create_item(4010014);
    edit(fleeting->m_t_item).m_destroy = 1;
    unit_data& stats = *m_caster->m_data;
    stats.m_items = {nullptr, fleeting, nullptr, nullptr, lasting, nullptr, nullptr, fleeting, lasting};
    stats.restart();
    // Index 1 is emptied in place, so the slots after it keep their positions, while the entry at
    // index 7 is erased and the last piece moves up from 8. The outer parentheses keep the macro
    // from splitting the list at its commas.
    EXPECT_EQ(stats.m_items, (item_list{nullptr, nullptr, nullptr, nullptr, lasting, nullptr, nullptr, lasting}));
}

}  // namespace
}  // namespace dw
