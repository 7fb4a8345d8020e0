/*
 * Advances open missions by events and closes them. complete_mission passes a fitting event to the
 * subclass's count, which updates the progress and says whether the goal is reached. complete then
 * moves the id from the profile's open missions to its completed ones.
 */
#include "player/missions/mission.h"

#include "core/game.h"
#include "platform/formats/xml.h"
#include "player/player.h"
#include "player/save/save_corrections.h"

namespace dw {
namespace {

pugi::xml_node append_mission(pugi::xml_node parent, int id) {
    const pugi::xml_node element = parent.append_child("mission");
    set_attribute(element, "id", id);
    return element;
}

}  // namespace

void mission_base::complete_mission(e_mission_type type, const mission_values& values) {
    // count comes last because it changes the progress: an event of another kind, or for a locked
    // mission, must leave no trace.
    if (type == m_t_mission->m_mission_type && m_t_mission->is_unlock() && count(values)) complete();
}

void mission_base::complete() {
    profile().m_mission_complete.push_back(m_id);
    bus().add_message("complete_mission");
    // Comes last, as it drops the profile's hold on this mission. The copy of the list in
    // player::complete_mission keeps the object alive until the call returns.
    profile().m_mission_count.erase(m_id);
}

void mission_base::save_progress(pugi::xml_node) const {}

void mission_base::load_progress(pugi::xml_node, save_corrections&) {}

bool mission_target::count(const mission_values& values) { return values.at(0) == m_t_mission->m_value; }

int mission_target::get_progress(int& max) const {
    max = 1;
    // This kind counts nothing itself, so its progress comes from the state of the row and needs
    // no saving.
    return m_t_mission->has_complete() || m_t_mission->has_get() ? 1 : 0;
}

bool mission_normal::count(const mission_values& values) {
    // Capped so that the test for equality holds: 8 plus 5 with a goal of 10 gives 10, not 13.
    m_progress = std::min(m_progress + values.at(0), m_t_mission->m_value);
    return m_progress == m_t_mission->m_value;
}

int mission_normal::get_progress(int& max) const {
    max = m_t_mission->m_value;
    return m_progress;
}

void mission_normal::save_progress(pugi::xml_node parent) const {
    set_attribute(append_mission(parent, m_id), "count", m_progress);
}

void mission_normal::load_progress(pugi::xml_node element, save_corrections& corrections) {
    corrections.read(element, "count", m_progress);
}

bool mission_killunit::count(const mission_values& values) {
    const std::vector<int>& wanted = m_t_mission->m_value_ex;
    for (size_t i = 0; i + 1 < wanted.size(); i += 2) {
        // m_value_ex holds pairs of unit id and kills needed. The raw kills are kept here, and
        // get_progress does the capping.
        if (wanted[i] == values.at(0)) m_progress[wanted[i]] += values.at(1);
    }
    int needed = 0;
    const int killed = get_progress(needed);
    return killed == needed;
}

/// Kills beyond what a unit needs do not make up for the others.
int mission_killunit::get_progress(int& max) const {
    const std::vector<int>& wanted = m_t_mission->m_value_ex;
    int killed = 0;
    max = 0;
    for (size_t i = 0; i + 1 < wanted.size(); i += 2) {
        // With {12, 3, 15, 2} wanted and 5 and 1 kills made, this adds 3 and 1: a progress of 4
        // out of 5.
        killed += std::min(m_progress.get(wanted[i]), wanted[i + 1]);
        max += wanted[i + 1];
    }
    return killed;
}

void mission_killunit::save_progress(pugi::xml_node parent) const {
    pugi::xml_node element = append_mission(parent, m_id);
    for (const auto& [unit_id, kills] : m_progress) {
        const pugi::xml_node entry = element.append_child("objects");
        set_attribute(entry, "id", unit_id);
        set_attribute(entry, "num", kills);
    }
}

void mission_killunit::load_progress(pugi::xml_node element, save_corrections& corrections) {
    for (const pugi::xml_node entry : element.children("objects")) {
        int unit_id = 0;
        int kills = 0;
        // An entry counts only when both numbers can be read; for a repeated unit the last one
        // stands.
        if (corrections.read(entry, "id", unit_id) && corrections.read(entry, "num", kills))
            m_progress[unit_id] = kills;
    }
}

}  // namespace dw
