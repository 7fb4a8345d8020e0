/*
 * Runs one status effect from start to end, driven by a table row that is looked up on demand and
 * cached. start() sets the clock, hangs ticking components on child nodes of the bearer and runs
 * the opening action; end() undoes this and runs the closing one. In between, the effect is
 * passive: others ask it for its attribute values and whether it is over. Id, level and target
 * must be set before start().
 */
#include "units/combat/buffer.h"

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/combat/buffer_tickers.h"
#include "units/combat/unit_data.h"
#include "units/overlays.h"

namespace dw {

const s_t_buffer* buffer::m_t_buffer() const {
    // The cached row holds while its level matches, so a changed m_level is picked up at the next
    // call. Id 1200 at level 3 reads row 1203.
    if (m_row && m_row->m_level == m_level) return m_row;
    m_row = config().get_t_buffer(m_id + m_level);
    m_pairs.clear();
    if (!m_row) {
        log_error("Buffer Erorr:Id = {}", m_id + m_level);
    } else if (m_row->m_type == e_type_buffer::e_att || m_row->m_type == e_type_buffer::e_att_pe) {
        // Values come as attribute, amount, attribute, amount; an odd one at the end is ignored.
        for (int i = 0; i + 1 < std::ssize(m_row->m_values); i += 2) {
            m_pairs.emplace_back(m_row->get_value_int(i), m_row->get_value_float(i + 1));
        }
    }
    return m_row;
}

e_type_buffer buffer::type() const { return need(m_t_buffer()).m_type; }

float buffer::m_remain_time() const { return std::max(0.0F, m_time - game_time()); }

void buffer::set_remain_time(float seconds) { m_time = game_time() + seconds; }

// A row time of 0 or less means permanent: the clock is then ignored and end() alone finishes it.
bool buffer::is_end() const { return m_ended || (m_time <= game_time() && need(m_t_buffer()).m_time > 0); }

void buffer::start() {
    // This lookup also fills m_row, which is read directly below.
    set_remain_time(need(m_t_buffer()).m_time);
    start_ticker();
    m_target->action_ex(m_row->m_start_action);
    update_icon();
    update_att();
}

void buffer::start_ticker() {
    const auto ticker = [this](const char* name) -> node& {
        return *m_objs.emplace_back(node::create(name, m_target->owner()));
    };
    if (type() == e_type_buffer::e_bleed) ticker("e_bleed").add<buffer_liu_xue>().init(*this);
    if (type() == e_type_buffer::e_interval) ticker("e_interval_self").add<buffer_interval>().init(*this);
    if (type() == e_type_buffer::e_thunder) ticker("e_thunder").add<buffer_luo_lei>().init(*this);
}

void buffer::end() {
    // The flag is raised before anything else, so code reached from here already sees is_end() as
    // true, and an end action that calls end() again returns at once.
    if (std::exchange(m_ended, true) || !m_target) return;
    m_time = 0;
    update_icon();
    update_att();
    for (const ref<node>& ticker : std::exchange(m_objs, {})) {
        if (ticker) ticker->destroy();
    }
    const std::string& end_action = need(m_t_buffer()).m_end_action;
    log_info("buffer_end:{}", end_action);
    m_target->action_ex(end_action);
    if (m_id == Constants::WeakBuffId) profile().set_weak(false);
    if (m_target->is_hero()) bus().add_message("update_buffer");
}

/// The value of the last pair for an attribute, when the buffer is of that kind.
std::optional<float> buffer::paired_value(e_type_buffer kind, e_unit_attribute att) const {
    std::optional<float> found;
    if (type() != kind) return found;
    for (const auto& [attribute, value] : m_pairs) {
        if (attribute == att) found = value;
    }
    return found;
}

float buffer::get_att(e_unit_attribute att) const { return paired_value(e_type_buffer::e_att, att).value_or(0); }

// 1 is neutral for a factor, as 0 is for the sum in get_att().
float buffer::get_att_pe(e_unit_attribute att) const { return paired_value(e_type_buffer::e_att_pe, att).value_or(1); }

bool buffer::has_att_pe(e_unit_attribute att) const { return paired_value(e_type_buffer::e_att_pe, att).has_value(); }

void buffer::update_icon() const { refresh_buffer_icons(*m_target); }

void buffer::update_att() const {
    for (const auto& [att, parameter] : {std::pair{e_move_speed, "move_speed"}, {e_attack_speed, "attack_speed"}}) {
        // The animator gets the bearer's combined factor, not this buffer's own, since several
        // buffers may change the same speed.
        if (has_att_pe(att)) m_target->set_animator_float(parameter, m_target->m_data->get_buffer_att_pe(att));
    }
}

}  // namespace dw
