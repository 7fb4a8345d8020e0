#pragma once

#include "core/game.h"
#include "platform/physics/collider.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/hero/unit_player.h"

namespace dw {

/// Empty until the hero has been made.
inline ref<unit_player> hero_controller() { return profile().m_unit ? profile().m_unit->m_unit_player : nullptr; }

/// Null at the camp.
inline unit_survival_mode* current_run() { return hero_controller() ? hero_controller()->m_survival.get() : nullptr; }

/// The hero's controller when `other` is the hero's body; otherwise empty.
inline ref<unit_player> hero_of(const collider& other) { return other.get<unit_player>(); }

/// Whether `other` is the body of the hero or an ally.
inline bool is_on_heros_side(const collider& other) {
    const ref<unit> actor = other.get<unit>();
    return actor && actor->m_camp == e_camp::Player;
}

}  // namespace dw
