#pragma once

#include "core/data/game_data.h"
#include "core/sys.h"
#include "drive/arena.h"
#include "player/items/gune.h"
#include "player/player.h"
#include "support/camp_test.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"

namespace dw {

// Rows that the tests lean on.
inline constexpr int k_snag = 20001010;
inline constexpr int k_slinger = 20002010;
inline constexpr int k_warden = 20005010;
inline constexpr int k_squire = 40001001;

/// A test on the proving ground.
class arena_test : public camp_test {
protected:
    void SetUp() override {
        camp_test::SetUp();
        enter_arena(m_driver);
    }

    void wait(double seconds) { m_driver.wait(seconds); }
    void wait_until(const std::function<bool()>& test, double seconds = 10) {
        m_driver.wait_until(test, seconds, "it");
    }

    /// A table row for the test to rewrite, so that its figures do not depend on the game's balance.
    template <class Row>
    static Row& edit(const Row* row) {
        return const_cast<Row&>(need(row, "the row"));
    }

    /// An actor that stands still and does nothing.
    static unit& dummy(int id, vec3 from_hero, int camp = e_camp::Enemy) {
        unit& made = spawn(id, from_hero, camp);
        made.m_ai->set_enabled(false);
        return made;
    }

    /// Keeps the hero from fighting by itself.
    static void disarm_hero() { hero_controller()->m_lock = true; }

    static bool is_hurt(const unit& actor) { return actor.m_data->get_hp() < actor.m_data->get_att(e_max_hp); }

    /// Gives an actor a talent that is always on, with values of the test's choosing.
    static gune& give_talent(unit& actor, e_gune kind, std::vector<std::string> values) {
        s_t_gune& row = edit(&*std::ranges::find(config().m_gunes, kind, &s_t_gune::m_type));
        row.m_values = std::move(values);
        return *actor.m_data->m_gunes.emplace_back(std::make_shared<gune>(actor.m_data, row, true));
    }

    /// Gives an actor a buffer of the test's own making. Each `slot` from 0 to 3 holds one.
    static int give_buffer(unit& actor, e_type_buffer type, std::vector<std::string> values, float time = 0,
                           int slot = 0) {
        s_t_buffer& row = edit(config().get_t_buffer(3040100 + 100 * slot));
        row.m_type = type;
        row.m_values = std::move(values);
        row.m_time = time;
        row.m_food_type = 0;
        actor.m_data->add_buffer(actor, row.m_id, 0);
        return row.m_id;
    }
};

}  // namespace dw
