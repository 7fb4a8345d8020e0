#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>

#include "drive/campaign/pilot.h"

namespace dw {

class unit_interact;

/// Answers whatever has popped up over the game: a story, a reward, a card to pick. False when nothing has.
bool answer_pop_up(driver& game);

/// Plays one visit to a dungeon as a fair but unremarkable player would: it fights what it meets, opens what it finds,
/// and only then lights the brazier.
class delver {
public:
    enum class outcome { won, lost, gave_up };

    explicit delver(driver& game) : m_game(game), m_pilot(game) {}

    /// Gives up early when something is shown at the path `stop_at`.
    outcome play(std::string_view stop_at = {});

    std::string m_picture_prefix;     ///< With one, fights are pictured now and then.
    double m_longest_visit = 900;     ///< Game seconds, after which it gives up.
    bool m_reads_stelae = false;      ///< Walks up to every stela, as a curious player does.
    std::function<void()> m_on_tick;  ///< Looks at the screen before each move.
    float m_lowest_health = 1;
    float m_lowest_ward_health = 1;  ///< Of the mole or the beacon.
    double m_boss_seconds = 0;

private:
    bool fight();
    bool dodge();
    void use_belt();
    bool fill_lamp();
    bool pull_lever();
    void take_picture();
    bool gather();
    bool rest();
    bool shop();
    bool buy_cards();
    bool build();
    bool explore();
    bool advance();

    bool use_thing(ref<unit_interact> thing);
    bool walk_to(const node& goal, float near);
    bool has_patience_for(const node& goal) const;

    driver& m_game;
    pilot m_pilot;
    std::map<const node*, double> m_time_spent;
    int m_coins_kept = 0;  ///< What was left after the last visit to the pedlar.
    int m_builds = 0;
    double m_next_build = 0;
    double m_next_drink = 0;
    double m_next_picture = 0;
    bool m_woke_stela = false;
    std::set<const node*> m_things_used;
    bool m_won = false;
};

}  // namespace dw
