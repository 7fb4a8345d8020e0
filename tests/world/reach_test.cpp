// Whatever the hero can use shows its E to a hero who stands beside it, on every map of the campaign.

#include <set>

#include "core/data/unit_records.h"
#include "core/sys.h"
#include "platform/formats/text.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "ui/framework/ui_manager.h"
#include "units/actor/unit.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"
#include "world/hero_lookup.h"
#include "world/objects/spawners.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

using testing::IsEmpty;

constexpr int k_squire = 40001001;

/// Ways out of a map are used from on top of them, so that E beside them still digs.
constexpr std::array k_stood_on{"go_home", "reset_map", "teleport", "teleport2", "unlock_teleport"};

bool is_stood_on(const unit_interact& thing) {
    for (const std::string& id : split_list(thing.m_start_event_id + '|' + thing.m_activate_event_id)) {
        for (const std::string& command : world().action_ineract_event(id)) {
            if (contains(k_stood_on, command)) return true;
        }
    }
    return false;
}

bool runs(const unit_interact& thing, const std::string& command) {
    for (const std::string& id : split_list(thing.m_start_event_id + '|' + thing.m_activate_event_id)) {
        if (contains(world().action_ineract_event(id), command)) return true;
    }
    return false;
}

/// The props of the map and the things among its actors that stand still to be used, such as urns and crates.
std::vector<ref<unit_interact>> usable_things() {
    std::vector<ref<unit_interact>> found;
    const auto take = [&](node& owner) {
        for (unit_interact* thing : owner.get_all_below<unit_interact>()) {
            if (thing->owner().is_active() && !thing->m_pick.empty() && !thing->m_activate && !is_stood_on(*thing)) {
                found.push_back(thing);
            }
        }
    };
    for (node* each : world().m_obj_root->children()) take(*each);
    for (unit* each : game().units()) {
        const s_t_unit* row = each->m_data->m_t_unit;
        if (row && row->m_type == e_unit_type::container) take(each->owner());
    }
    return found;
}

bool is_offered(unit_interact& thing) {
    return std::ranges::count(hero_controller()->m_interacts, ref<unit_interact>(&thing)) > 0;
}

class reach_test : public camp_test {
protected:
    void enter(int id) {
        world().go_home();
        m_driver.wait_for_loading();
        m_driver.enter_map(id);
        world().updata_all_tile();
        m_driver.wait(0.5);
    }

    /// Puts the hero in the middle of a cell; false when something stands there and pushes it out.
    bool stand_on(ivec2 at) {
        const tile_sub* cell = world().get_tile_id(at.x, at.y);
        if (!cell || cell->m_obstacle) return false;
        profile().m_unit->owner().set_position(cell->centre());
        m_driver.wait(0.2);
        return glm::distance(flat(profile().m_unit->position()), flat(cell->centre())) < 0.3F;
    }

    static ref<unit_interact> thing(const std::string& name) {
        for (unit_interact* each : world().m_obj_root->get_all_below<unit_interact>()) {
            if (each->owner().name().ends_with('_' + name)) return each;
        }
        return nullptr;
    }

    void press_e() {
        m_driver.hold(e_key::e, 0);
        m_driver.wait(1);
    }
};

// A player who walks up to a thing stops on the next cell or against its body, and looks for the E there.
TEST_F(reach_test, every_usable_thing_shows_its_e_from_each_open_cell_beside_it) {
    std::vector<std::string> misses;
    for (const int id : {2, 3, 4, 5, 6, 7, 101, 102, 103}) {
        enter(id);
        for (const ref<unit_interact>& each : usable_things()) {
            if (!each || each->m_activate) continue;  // an urn or a crate that a blow has broken
            const ivec2 at = scene_manager::cell_at(each->owner().position());
            for (const ivec2 side : {ivec2{1, 0}, ivec2{-1, 0}, ivec2{0, 1}, ivec2{0, -1}}) {
                if (!stand_on(at + side)) continue;
                if (!each || each->m_activate) break;
                if (is_offered(*each)) continue;
                misses.push_back(
                    fmt::format("{} {} from {},{}", id, each->owner().name(), at.x + side.x, at.y + side.y));
            }
        }
        m_driver.check_errors();
    }
    EXPECT_THAT(misses, IsEmpty());
}

// The goal counts the chests opened, so the chest on the E button is for those alone, and every one of them shows it.
TEST_F(reach_test, only_what_the_chest_goal_counts_shows_the_chest_on_its_e) {
    std::vector<std::string> wrong;
    for (const int id : {2, 3, 4, 5, 6, 7}) {
        enter(id);
        for (const ref<unit_interact>& each : usable_things()) {
            if ((each->m_pick == "open") != runs(*each, "drop_equip")) {
                wrong.push_back(fmt::format("{} {} shows {}", id, each->owner().name(), each->m_pick));
            }
        }
        m_driver.check_errors();
    }
    EXPECT_THAT(wrong, IsEmpty());
}

// Each kind of work shows a sign of its own; a pick that the button lacks would fall back to the lever's.
TEST_F(reach_test, the_e_of_every_thing_shows_a_sign_of_its_own_work) {
    std::set<std::string> unsigned_picks;
    for (const int id : {2, 3, 4, 5, 6, 7, 101, 102, 103}) {
        enter(id);
        const node& button = *ui().find("main_gui/fight/second");
        for (const unit_interact* each : world().m_obj_root->get_all_below<unit_interact>()) {
            if (!each->m_pick.empty() && !button.find(each->m_pick)) unsigned_picks.insert(each->m_pick);
        }
        if (id != 7) continue;
        const struct {
            const char *thing, *sign;
        } signs[] = {{"brazier", "kindle"}, {"farend", "travel"}, {"steelward", "use"}};
        for (const auto& [name, sign] : signs) {
            ASSERT_TRUE(thing(name)) << name;
            EXPECT_EQ(thing(name)->m_pick, sign) << name;
        }
    }
    EXPECT_THAT(unsigned_picks, IsEmpty());
}

TEST_F(reach_test, the_holds_cages_free_the_goblin_and_keep_the_squire_until_its_guards_fall) {
    m_driver.play("post test_levelup,20");
    enter(3);
    const ref<unit_interact> goblin = thing("goblin31");
    const ref<unit_interact> squire = thing("squire");
    ASSERT_TRUE(goblin && squire);

    ASSERT_TRUE(stand_on(scene_manager::cell_at(goblin->owner().position()) + ivec2{0, -1}));
    EXPECT_EQ(hero_controller()->get_interact(), goblin);
    press_e();
    EXPECT_TRUE(goblin->m_activate);
    m_driver.play("expect text ui_get_tip/name Nib\n click ui_get_tip/button");

    ASSERT_TRUE(stand_on(scene_manager::cell_at(squire->owner().position()) + ivec2{-1, 0}));
    EXPECT_EQ(hero_controller()->get_interact(), squire);
    m_driver.hold(e_key::e, 0);
    m_driver.play("expect tip 100010");
    EXPECT_FALSE(squire->m_activate);

    for (const ref<unit_create>& guard : squire->m_guards) {
        if (guard && guard->m_unit) guard->m_unit->owner().destroy();
    }
    m_driver.step();
    ASSERT_TRUE(stand_on(scene_manager::cell_at(squire->owner().position()) + ivec2{-1, 0}));
    press_e();
    EXPECT_TRUE(squire->m_activate);
    EXPECT_TRUE(game().get_unit(k_squire));
}

}  // namespace
}  // namespace dw
