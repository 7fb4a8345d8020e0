/*
 * Lets things on the map react to actors: a noise sends an AI to look, a healing zone treats the
 * hero at intervals, and a trail marker removes itself.
 */
#include "units/ai/senses.h"

#include "core/game.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/ai/unit_ai.h"
#include "units/combat/skill_base.h"
#include "units/combat/unit_data.h"
#include "units/overlays.h"

namespace dw {
namespace {

unit* hero_body(const collider& other) {
    unit* const actor = get_unit(other);
    return actor && actor->is_hero() ? actor : nullptr;
}

}  // namespace

DW_COMPONENT(hearing);
DW_COMPONENT(healing_range);
DW_COMPONENT(guide);
DW_COMPONENT(sound_trigger);

void hearing::on_trigger_enter(collider& other) {
    const unit* const actor = get_unit(other);
    if (actor && actor->m_ai) actor->m_ai->set_search(flat(owner().position()));
}

void healing_range::fields(field_list& f) {
    f("type", m_type, "fixed percent");
    f("value", m_value);
    f("time", m_time);
}

void healing_range::on_trigger_enter(collider& other) {
    // Entering starts a full wait, so stepping out and in again brings no healing sooner.
    if (hero_body(other)) time = m_time;
}

void healing_range::on_trigger_stay(collider& other) {
    unit* const hero = hero_body(other);
    if (!hero) return;
    time -= delta_time();
    if (time > 0) return;

    time = m_time;
    // As a percentage, 0.1 with a maximum of 200 heals 20.
    const float amount = m_type == heal_type::Fixed ? m_value : hero->m_data->get_att(e_max_hp) * m_value;
    hero->m_data->add_hp(amount);
    float_number(*hero, amount, k_text_heal);
    hero->action("add_camp_hp_ex");
}

void guide::Init(node& leads_to, float from_target) {
    target = leads_to;
    distance = from_target;
}

void guide::update() {
    time -= delta_time();
    // A marker 12 from the goal goes once the hero is closer than 12 to it. Init must come before
    // the first update, because a marker without a target destroys itself.
    if (!target || time <= 0 || glm::distance(profile().m_unit->position(), target->position()) < distance) {
        owner().destroy();
    }
}

}  // namespace dw
