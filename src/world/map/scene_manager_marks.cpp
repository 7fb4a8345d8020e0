// Recording deaths and uses in the map's saved state.

#include "platform/formats/text.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "world/map/scene_mark.h"
#include "world/objects/unit_interact.h"
#include "world/scene_manager.h"

namespace dw {

// Null when no state is held under this id.
scene_mark* scene_manager::get_scene_mark(const std::string& mapid) {
    const auto found = m_scene_marks.find(mapid);
    return found == m_scene_marks.end() ? nullptr : found->second.get();
}

void scene_manager::mark_unit(const unit& dead) {
    const std::string& name = dead.owner().name();
    need(m_scene_mark, "the map's state").kill_unit(name);
    for (auto& [event_name, awaited] : m_unit_die_event_on) {
        // The erase must have removed something: a list that is already empty would otherwise
        // start its event again at each later death.
        if (std::erase(awaited, name) > 0 && awaited.empty()) action_time_ecent(event_name);
    }
    // The same death can also stop events, which wait on lists of their own.
    for (auto& [event_name, awaited] : m_unit_die_event_off) {
        if (std::erase(awaited, name) > 0 && awaited.empty()) action_time_event_off(event_name);
    }
}

void scene_manager::mark_interact(ref<unit> actor, const std::vector<std::string>& types, bool reset) {
    if (!actor) return log_info("没有挂载unit");
    need(m_scene_mark, "the map's state").kill_interact(actor->owner().name(), types, reset);
}

// Follows the thing's activation events to their commands and looks for an unlock the profile
// already has: unlock|12 answers true once 12 is in m_first_unlock.
bool scene_manager::is_saved_obj(const unit_interact& interact) const {
    const auto& unlocked = profile().m_first_unlock;
    for (const std::string& id : split_list(interact.m_activate_event_id)) {
        for (const std::string& command : get_events_sub(id)) {
            const std::vector<std::string> words = split(command, '|');
            // The length is tested first, so a command without an argument never reaches words[1].
            if (words.size() < 2 || words[0] != "unlock") continue;
            if (std::ranges::find(unlocked, to_int(words[1])) != unlocked.end()) return true;
        }
    }
    return false;
}

}  // namespace dw
