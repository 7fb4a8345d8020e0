// Running scene events, and the teleport points.

#include "core/sys.h"
#include "platform/formats/text.h"
#include "world/events/scene_commands.h"
#include "world/hero_lookup.h"
#include "world/objects/markers.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

std::string name_of(const std::string& command) { return command.substr(0, command.find('|')); }

/// These may rebuild the map, so nothing of the old one runs after them.
bool interrupt_event(const std::string& type) { return type == "teleport" || type == "reset_map"; }

std::vector<std::string> commands_of(const std::vector<scene_event>& events, const std::string& id) {
    std::vector<std::string> commands;
    for (const scene_event& each : events) {
        if (each.m_id == id) std::ranges::copy(each.m_events, std::back_inserter(commands));
    }
    return commands;
}

}  // namespace

void scene_manager::action_scene_event(vec3 position, ref<node> obj, const std::string& id) {
    for (const std::string& command : commands_of(m_interact_events, id)) {
        const bool went_well = guarded(command, [&] { action_scene_event_sub(position, obj, command); });
        if (!went_well || interrupt_event(name_of(command))) return;
    }
}

void scene_manager::action_scene_event_sub(vec3 position, ref<node> obj, const std::string& value) {
    if (const scene_command command = find_scene_command(name_of(value))) command({position, obj, split(value, '|')});
}

std::vector<std::string> scene_manager::action_ineract_event(const std::string& id) const {
    std::vector<std::string> names = commands_of(m_interact_events, id);
    std::ranges::transform(names, names.begin(), name_of);
    return names;
}

std::vector<std::string> scene_manager::get_events_sub(const std::string& activate_id) const {
    const auto first = std::ranges::find(m_interact_events, activate_id, &scene_event::m_id);
    return first == m_interact_events.end() ? std::vector<std::string>() : first->m_events;
}

void scene_manager::add_teleport_point(unit_teleport& point) { m_teleport.emplace_back(point); }

void scene_manager::teleport(const unit_teleport& start, const std::string& end) {
    const auto partner = std::ranges::find_if(
        m_teleport, [&](const ref<unit_teleport>& point) { return point && point != &start && point->m_point == end; });
    // A point whose twin is still in the fog has nowhere to send the hero, and says so rather than doing nothing.
    if (partner == m_teleport.end()) return game().show_tip(tr("100210"));
    profile().m_unit->owner().set_position((*partner)->owner().position());
}

}  // namespace dw
