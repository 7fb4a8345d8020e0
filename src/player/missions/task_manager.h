#pragma once

#include "core/data/map_records.h"
#include "platform/base/ordered_map.h"
#include "platform/scene/node.h"

namespace pugi {
class xml_node;
}

namespace dw {

class save_corrections;

/// The task of a challenge map. The three lists hold this run's progress, one entry for each target, and are not saved.
class dungeon_task {
public:
    explicit dungeon_task(const s_t_task& row) : m_t_task(&row) {}

    /// Counts a kill of that unit id and answers whether every target is reached. "0" only lays the targets out.
    bool is_die_complete(const std::string& id);
    void restart();

    const s_t_task* m_t_task;
    bool m_complete = false;
    bool m_get_reward = false;
    std::vector<int> m_ints;
    std::vector<std::string> m_tips;
    std::vector<bool> m_completes;
};

/// Keeps every task that the player has started, and judges the targets that maps list.
class task_manager : public component {
public:
    /// Starts the task, or restarts its progress; null for id 0.
    std::shared_ptr<dungeon_task> add_task(int id);
    std::shared_ptr<dungeon_task> get_task(int id) const { return m_tasks.get(id); }
    bool has_task(int id) const { return m_tasks.contains(id); }
    bool is_complete(int id) const;

    /// Offers an event to the player's current task.
    void task(e_task_type_1 type, const std::string& values);

    /// Whether one target of a map is met; `des` receives its description.
    bool is_complete_target(const s_t_map& map, int index, std::string& des) const;
    /// Whether all of them are.
    bool is_complete(const s_t_map& map) const;

    /// Both take the profile's root element.
    void save_xml(pugi::xml_node root) const;
    /// A task that no row has, or one saved twice, is set aside and noted.
    void load_xml(pugi::xml_node root, save_corrections& corrections);

    ordered_map<int, std::shared_ptr<dungeon_task>> m_tasks;
};

}  // namespace dw
