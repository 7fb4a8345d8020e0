/*
 * Burns the lamp down a level at a time and fits its reach and attribute factors to the level. A
 * tick each second lowers `m_time`; once that is spent the level drops, and `timer` loads the
 * seconds and range of the next. While the lamp is off `m_brightness` is 0 and the real level
 * waits in `m_temp_brightness`, so whatever changes the level has to heed `m_pause`.
 */
#include "units/hero/unit_light.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/render/light.h"
#include "player/player.h"
#include "units/actor/unit.h"

namespace dw {
namespace {

constexpr std::string_view k_tip_dimmer = "100008";
constexpr std::string_view k_tip_brighter = "100009";
constexpr std::string_view k_tip_topped_up = "100155";
constexpr std::string_view k_tip_topped_up_while_off = "100175";

/// The share of its reach that a burnt-out lamp's glow keeps, so that the hero is never lost in the dark.
constexpr float k_least_glow = 0.45F;

const s_t_light* row_of(int level) {
    const auto& rows = config().m_light;
    return level >= 0 && level < std::ssize(rows) ? &rows[level] : nullptr;
}

int full_time_of(int level) { return row_of(level) ? row_of(level)->m_time : 0; }

}  // namespace

DW_COMPONENT(unit_light);

void unit_light::fields(field_list& f) {
    f("light", m_light);
    f("on", m_on);
    f("off", m_off);
}

void unit_light::start() {
    unit& bearer = *get<unit>();
    if (!bearer.m_data) return;
    bearer.m_light = this;
    every("time", 0, 1, [this] { time(); });
    restart();
}

void unit_light::restart() {
    m_pause = false;
    get<unit>()->m_sneak = false;
    m_brightness = m_max_light;
    timer(true);
    (profile().m_at_home ? m_off_action : m_on_action)();
    light_change(true);
}

void unit_light::time() {
    if (m_brightness < 1 || profile().m_at_home || game().m_time_event_pause) return;
    if (m_time > 0) {
        --m_time;
    } else {
        game().show_tip(tr(k_tip_dimmer));
        --m_brightness;
        timer(true);
    }
    m_action_update();
}

void unit_light::timer(bool reset) {
    const s_t_light* const row = get_t_Light();
    if (reset || !row) m_time = full_time_of(m_brightness);
    if (!row) return;
    if (m_light) {
        // Kept from the first call, because each later range is a share of the full one and not of
        // the last. A row brightness of 0 leaves 0.45 of it, and 1 leaves it whole.
        if (m_full_range == 0) m_full_range = m_light->m_range;
        m_light->m_range = m_full_range * blend(k_least_glow, 1.0F, row->m_brightness);
    }
    m_action_change();
}

void unit_light::set_brightness(int brightness) {
    if (m_pause) return;
    m_brightness = brightness;
    timer(true);
    m_action_update();
}

void unit_light::switch_lamp(bool switchon) {
    // Asked for the state that it is in, it must not take the level kept from an earlier time.
    const int level = m_real_brightness();
    m_temp_brightness = level;
    m_brightness = switchon ? level : 0;
    m_pause = !switchon;
    // Keeps the seconds, provided that level 0 has a row: switched off at level 3 with 40 left,
    // the lamp comes back at level 3 with 40.
    timer(false);
    light_change(switchon);
}

void unit_light::add_oil() {
    if (m_pause) {
        add_oil_while_off();
    } else if (m_brightness >= m_max_light) {
        m_time = full_time_of(m_max_light);
        game().show_tip(tr(k_tip_topped_up));
    } else {
        // Oil adds a level and leaves the seconds alone: level 2 with 40 left becomes level 3 with
        // 40. Only a burnt-out lamp, going from 0 to 1, gets a fresh timer.
        timer(++m_brightness == 1);
        game().show_tip(tr(k_tip_brighter));
    }
    m_action_update();
}

void unit_light::add_oil_while_off() {
    if (m_temp_brightness >= m_max_light) {
        m_time = full_time_of(m_max_light);
        game().show_tip(tr(k_tip_topped_up_while_off));
    } else if (++m_temp_brightness == 1) {
        // Set directly, since `timer` goes by `m_brightness`, which is 0 while the lamp is off.
        m_time = full_time_of(1);
        bus().add_message(s_message{.m_type = "switch_lamp", .m_bools = {true}});
    }
}

void unit_light::light_change(bool change) {
    for (const ref<node>& each : m_on) each->set_active(change);
    for (const ref<node>& each : m_off) each->set_active(!change);
}

const s_t_light* unit_light::get_t_Light() const { return row_of(m_brightness); }

float unit_light::get_att(e_unit_attribute att) const {
    const s_t_light* const row = get_t_Light();
    float factor = 1;
    for (size_t i = 0; row && i < row->m_atts.size(); ++i) {
        // The last match counts if a row names an attribute twice; one that it does not name keeps
        // the factor 1.
        if (row->m_atts[i] == att) factor = row->m_values.at(i);
    }
    return factor;
}

std::string unit_light::m_time_text() const { return sys::get_time_text(m_time); }

}  // namespace dw
