/*
 * Opens the player's missions, passes events to them and hands over their rewards. A mission is
 * open in m_mission_count, its id goes to m_mission_complete when it closes, and
 * get_mission_reward moves it on to m_mission_record. The daily reset removes an id from all three
 * before opening the mission anew.
 */
#include <ranges>

#include "core/data/game_data.h"
#include "core/game.h"
#include "player/missions/mission.h"
#include "player/player.h"

namespace dw {

bool player::is_mission_target(const s_t_mission& row) {
    using enum e_mission_type;
    const e_mission_type kind = row.m_mission_type;
    return kind == main_chapter || kind == enhance_level || kind == target || kind == enhance_ex_level;
}

bool player::is_mission_killunit(const s_t_mission& row) { return row.m_mission_type == e_mission_type::kill_unit; }

bool player::is_mission_normal(const s_t_mission& row) {
    // Relies on the order of the enum: a new kind counts as normal only between these two. A kind
    // that fits none of the three tests gets no mission in add_mission.
    return row.m_mission_type >= e_mission_type::enhance && row.m_mission_type <= e_mission_type::enhance_ex_count &&
           !is_mission_target(row) && !is_mission_killunit(row);
}

void player::add_mission(const s_t_mission& row) {
    std::shared_ptr<mission_base> mission;
    if (is_mission_normal(row)) mission = std::make_shared<mission_normal>(row);
    if (is_mission_target(row)) mission = std::make_shared<mission_target>(row);
    if (is_mission_killunit(row)) mission = std::make_shared<mission_killunit>(row);
    if (mission && !m_mission_count.add(row.m_id, mission)) log_error("Two missions have the id {}", row.m_id);
}

void player::init_missions() {
    m_mission_count.clear();
    for (const s_t_mission& row : config().m_mission) add_mission(row);
    for (const s_t_mission& row : config().m_mission_daily) add_mission(row);
}

void player::init_missions_daily() {
    for (const s_t_mission& row : config().m_mission_daily) {
        // Must come before add_mission, which refuses an id that is still open; the new object
        // also starts without progress.
        m_mission_count.erase(row.m_id);
        std::erase(m_mission_complete, row.m_id);
        std::erase(m_mission_record, row.m_id);
        add_mission(row);
    }
}

void player::complete_mission(e_mission_type type, const std::vector<int>& values) {
    // A copy, as missions close themselves. Last first, so that one event does not count for a mission that it unlocks.
    const auto open = m_mission_count;
    for (const auto& [id, mission] : open | std::views::reverse) mission->complete_mission(type, values);
}

bool player::get_mission_reward(int id) {
    // The erase doubles as the check that a reward is waiting, so asking again after it was taken
    // fails.
    if (std::erase(m_mission_complete, id) == 0) {
        log_error("no mission_{}", id);
        return false;
    }
    m_mission_record.push_back(id);
    return true;
}

}  // namespace dw
