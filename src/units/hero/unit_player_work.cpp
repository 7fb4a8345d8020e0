// The hero's work buttons, and walking to a job and doing it.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/base/random.h"
#include "units/actor/unit.h"
#include "units/ai/unit_move.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"
#include "units/hero/unit_work.h"

namespace dw {
namespace {

constexpr std::string_view k_tip_cannot_build_there = "100187";
constexpr std::string_view k_tip_no_mana_to_dig = "100270";

constexpr float k_at_work_place = 0.1F;
constexpr float k_too_near_to_face = 0.5F;

}  // namespace

void unit_player::first() {
    if (m_unit_work->m_build) m_unit_work->build_down();
}

void unit_player::second() {
    if (m_unit->is_die()) return;
    if (m_unit_work->m_build) {
        return m_unit_work->m_state == work_kind::build ? start_work() : game().show_tip(tr(k_tip_cannot_build_there));
    }
    if (find_interact()) return activate_interacts();
    if (m_unit_work->m_state != work_kind::dig) return;
    if (!data().has_mp(config().get_const_float("dig_wall_cost"))) return game().show_tip(tr(k_tip_no_mana_to_dig));
    start_work();
}

void unit_player::start_work() {
    m_start_work = true;
    m_unit_work->hide_tag();
}

void unit_player::build(std::shared_ptr<item> citem) {
    m_unit_work->m_build = std::move(citem);
    m_unit->action_ex("show_build");
}

void unit_player::set_auto_dig(bool on) {
    m_unit_work->m_auto_dig = on;
    if (!on) m_start_work = false;
}

void unit_player::work_state() {
    m_working = true;
    m_unit_work->hide_tag();
    m_unit->action_ex("show_build");
}

void unit_player::fight_state() {
    m_working = false;
    m_unit_work->hide_tag();
    m_unit->action_ex("show_weapon");
}

void unit_player::hide_tool_box() {
    m_unit->action_ex("hide_box");
    sys::remove_child(m_unit->get_bone("tool_box"));
}

void unit_player::work() {
    unit_work& job = *m_unit_work;
    job.m_work_pos.y = position().y;
    if (const float gap = glm::distance(position(), job.m_work_pos); gap > k_at_work_place) {
        // An idle hero that cannot get there gives the job up and looks again from where it stands.
        if (job.m_auto_dig && job.is_held_up(gap)) {
            m_start_work = false;
            return stop_move(true);
        }
        return auto_move();
    }

    stop_move(true);
    if (job.m_state == work_kind::remove) {
        begin_job("remove", [this] {
            m_unit_work->remove_completed();
            m_start_work = false;
        });
    } else if (job.m_state == work_kind::build && m_unit->m_action_name != "build") {
        hide_tool_box();
        job.build_start();
        begin_job("build", [this] {
            m_unit_work->build_completed();
            m_start_work = false;
        });
    } else if (job.m_state == work_kind::dig) {
        m_unit->set_animator_float("dig_speed", 1);
        begin_job("dig", [this] { finish_dig(); });
    }
    if (glm::distance(position(), job.m_work_target) > k_too_near_to_face) face(job.m_work_target);
}

/// Walks to the place of work. A hero who bleeds stays put.
void unit_player::auto_move() {
    if (data().has_buffer_type(e_type_buffer::e_bleed)) return stop_move(true);
    const vec3 way = flat(m_unit_work->m_work_pos - position());
    // The last step is shortened: a whole one can be longer than the place is wide.
    const float stride = m_unit_move->m_speed * delta_time();
    m_move = direction_of(way) * std::min(1.0F, ratio(glm::length(way), stride));
    unit_move();
}

/// Plays a work action unless it is playing already. Its script calls the event of the same name.
void unit_player::begin_job(const std::string& action, callback completed) {
    if (m_unit->m_action_name == action) return;
    data().remove_buffer_type(e_type_buffer::e_invisible);
    m_unit->action(action);
    m_unit->set_event_action(action, std::move(completed));
}

void unit_player::finish_dig() {
    m_unit_work->dig_completed();
    if (!m_unit_work->m_auto_dig) {
        m_start_work = false;
        return;
    }
    m_unit_work->walk_to(m_unit_work->m_work_target);
    bus().add_delay_action(this, "auto_dig", random_float(1, 2), [this] { m_start_work = false; });
}

}  // namespace dw
