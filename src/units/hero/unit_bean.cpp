/*
 * Flies a collectible to the hero once touched: the touch starts the flight, `update` carries it
 * on, and `arrive` counts it and leaves an effect playing before the node is hidden.
 */
#include "units/hero/unit_bean.h"

#include "core/game.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/hero/unit_player.h"

namespace dw {
namespace {

constexpr float k_effect_time = 3;

}  // namespace

DW_COMPONENT(unit_bean);

void unit_bean::fields(field_list& f) {
    f("time", m_time);
    f("show_obj", show_obj);
    f("effect", m_effect);
    f("controller", Controller);
}

void unit_bean::Register() {
    if (!profile().m_unit) return;  // In the map editor.
    m_unit_player = profile().m_unit->m_unit_player;
    m_unit_player->regist_trigger(ref<ITrigger>(this, token()));
    m_unit_player->init_bean(*this);
}

void unit_bean::on_trigger_enter(collider& other) {
    if (!other.get<unit_player>()) return;
    m_start = true;
    // Off from the first touch, so that no later one starts the flight again.
    get<collider>()->set_enabled(false);
}

void unit_bean::update() {
    if (!m_start) return;
    const vec3 hero = m_unit_player->owner().position();
    // Covers the frame's share of the time left, so it arrives on time even if the hero moves:
    // with 0.1 seconds left, a frame of 0.02 covers a fifth of the gap and the next one a quarter.
    owner().set_position(blend(owner().position(), hero, ratio(delta_time(), m_time)));
    m_time -= delta_time();
    if (m_time <= 0) arrive();
}

void unit_bean::arrive() {
    m_start = false;
    Get = true;
    m_unit_player->get_bean();
    owner().set_position(m_unit_player->owner().position());
    show_obj->set_active(false);
    m_effect->set_active(true);
    bus().add_delay_action(this, "hide_" + owner().name(), k_effect_time, [this] { hide(); });
}

}  // namespace dw
