/*
 * Sends events named by outcome, mode and map, such as id_complete_2_15 for challenge map 15. A
 * win's name is also its local flag; a loss is sent each time.
 */
#include "player/map_reports.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "player/local_flags.h"

namespace dw {
namespace {

std::string event_for(std::string_view outcome, const s_t_map& map) {
    return fmt::format("{}{}_{}", outcome, map.is_challenge() ? 2 : 1, map.m_id);
}

}  // namespace

void report_map_won(const s_t_map& map) {
    if (const std::string event = event_for("id_complete_", map); first_time(event)) config().custon_event(event);
}

void report_map_lost(const s_t_map& map) { config().custon_event(event_for("id_failed_", map)); }

}  // namespace dw
