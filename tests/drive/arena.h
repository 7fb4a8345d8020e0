#pragma once

#include "drive/driver.h"
#include "units/actor/unit.h"
#include "world/hero_lookup.h"

namespace dw {

/// Takes the hero from the camp to the proving ground: an empty hall, 44 units across, with the hero near its middle.
void enter_arena(driver& game);

unit& the_hero();

/// A new actor, placed relative to the hero.
unit& spawn(int id, vec3 from_hero, int camp = e_camp::Enemy);

/// Keeps a field of a fixed number of actors fighting on two sides: the hero, what it summons and the fallen that have
/// not yet gone count among them. Its cast has every kind of brain and of effect.
class brawl {
public:
    /// The hero gets every skill, boon and drone, keeps its lamp full, and cannot lose.
    brawl(driver& game, int size);

    /// Replaces the fallen as there is room, has the hero cast what is ready, and runs one frame.
    void step();

    int m_deaths = 0;

private:
    void reinforce(ref<unit>& place, int camp);

    driver& m_game;
    vec3 m_centre;
    std::vector<ref<unit>> m_fighters;
    size_t m_recruits[2] = {};
};

}  // namespace dw
