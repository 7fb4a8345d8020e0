/*
 * Runs dungeon tasks and judges the goals of maps. add_task starts a task or readies a known one
 * for another run, and task() feeds events to the player's current task until it is complete. The
 * is_complete overload for a map tests its targets one by one, and some of those depend on
 * completed tasks. The save holds whether a task is complete and rewarded, but not its kill
 * counts.
 */
#include "player/missions/task_manager.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/formats/xml.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "player/save/save_corrections.h"

namespace dw {
namespace {

constexpr float k_judge_delay = 2;

enum class e_map_target { progress = 1, first_unlock, gold_chests, all_chests };

const s_t_task& task_row(int id) { return need(config().get_t_task(id), fmt::format("the task {}", id)); }

}  // namespace

bool dungeon_task::is_die_complete(const std::string& id) {
    const int values = static_cast<int>(m_t_task->m_values.size());
    // The values alternate between unit id and kills needed, and the last number may be left out:
    // {12, 5, 15} makes two targets, five kills of 12 and one of 15. Without values there are no
    // targets, and the first kill completes the task.
    const int targets = (values + 1) / 2;
    // Resizing keeps the counts of earlier kills; after restart has cleared the lists, it fills
    // them with fresh entries.
    m_ints.resize(targets);
    m_tips.resize(targets);
    m_completes.resize(targets);

    bool all_reached = true;
    for (int i = 0; i < targets; ++i) {
        const int needed = 2 * i + 1 < values ? m_t_task->get_value_int(2 * i + 1) : 1;
        // A target already reached neither counts on nor shows its tip again, and does not stand
        // in the way of all_reached.
        if (m_ints[i] >= needed) continue;

        const bool is_this_kill = m_t_task->get_value(2 * i) == id;
        if (is_this_kill) ++m_ints[i];
        const s_t_unit& quarry = need(config().get_t_unit(m_t_task->get_value_int(2 * i)), "a task's unit");
        // Written for each target still open, so that its text is current, though only the unit
        // just killed shows a tip.
        m_tips[i] = fmt::format("{}{}({}/{})", tr("t_settlement_tip_04"), quarry.m_name, m_ints[i], needed);
        m_completes[i] = m_ints[i] >= needed;
        all_reached = all_reached && m_completes[i];
        if (is_this_kill) game().show_tip(m_tips[i]);
    }
    return all_reached;
}

void dungeon_task::restart() {
    m_ints.clear();
    m_tips.clear();
    m_completes.clear();
}

DW_COMPONENT(task_manager);

std::shared_ptr<dungeon_task> task_manager::add_task(int id) {
    if (id == 0) return nullptr;
    // A known task keeps its object, and with it the complete and reward flags; restart clears
    // only the counts of the run.
    if (!has_task(id)) m_tasks.add(id, std::make_shared<dungeon_task>(task_row(id)));
    get_task(id)->restart();
    return get_task(id);
}

bool task_manager::is_complete(int id) const { return has_task(id) && get_task(id)->m_complete; }

void task_manager::task(e_task_type_1 type, const std::string& values) {
    const std::shared_ptr<dungeon_task> current = profile().m_task;
    if (!current || current->m_t_task->m_type_1 != type || current->m_complete) return;
    const s_t_task& row = *current->m_t_task;
    // Kills are counted until the targets are met, while other events complete the task at once
    // when they match its first value. is_die_complete changes the counts, so it must run once per
    // event and only after the checks above.
    if (type == e_task_type_1::e_die ? !current->is_die_complete(values) : values != row.get_value(0)) return;

    game().show_tip(fmt::format("{} {} {}", tr("t_settlement_tip_05"), row.m_name, tr("t_settlement_tip_06")));
    // Set before the save and the messages, so that both find the task complete.
    current->m_complete = true;
    profile().save();
    bus().add_message(s_message{.m_type = "task_judge", .time = k_judge_delay});
    bus().add_message("first_unlock");
}

bool task_manager::is_complete_target(const s_t_map& map, int index, std::string& des) const {
    const player& me = profile();
    // The lists of target ids, texts and types run in parallel, and `index` must be valid in all
    // three.
    const int goal = map.m_target_id.at(index);
    // Filled in before the judging, so the caller has a text for an unreached target too.
    des = map.m_target_des.at(index);
    switch (static_cast<e_map_target>(map.m_target_type[index])) {
        // The goal is a task id on a challenge map, but on other maps the chapter that must be
        // reached.
        case e_map_target::progress: return map.is_challenge() ? is_complete(goal) : me.m_main_chapter_id >= goal;
        case e_map_target::first_unlock: return contains(me.m_first_unlock, goal);
        case e_map_target::gold_chests: return me.m_map_unlock_box.get(map.m_map_id) >= goal;
        case e_map_target::all_chests: {
            const int opened = me.m_map_unlock_box_all.get(map.m_map_id);
            des += fmt::format(" ({}/{})", std::min(opened, goal), goal);  // a map may hold more than the goal
            return opened >= goal;
        }
    }
    // A type outside the enum counts as unreached, which keeps the whole map incomplete.
    return false;
}

bool task_manager::is_complete(const s_t_map& map) const {
    // Ends at the first target not reached; a map without targets is complete.
    for (int i = 0; i < std::ssize(map.m_target_type); ++i) {
        if (std::string des; !is_complete_target(map, i, des)) return false;
    }
    const std::string milestone = fmt::format("complete_all_guide_map_{}_{}", map.is_challenge() ? 2 : 1, map.m_id);
    // Callers may ask about a finished map repeatedly, so the flag lets the event out only once
    // per save.
    if (first_time(milestone)) config().custon_event(milestone);
    return true;
}

void task_manager::save_xml(pugi::xml_node root) const {
    pugi::xml_node list = root.append_child("tasks");
    for (const auto& [id, started] : m_tasks) {
        const pugi::xml_node element = list.append_child("task");
        set_attribute(element, "id", id);
        set_attribute(element, "complete", started->m_complete);
        set_attribute(element, "getreward", started->m_get_reward);
    }
}

void task_manager::load_xml(pugi::xml_node root, save_corrections& corrections) {
    for (const pugi::xml_node list : root.children("tasks")) {
        for (const pugi::xml_node element : list.children("task")) {
            int id = 0;
            corrections.read(element, "id", id);
            const s_t_task* row = config().get_t_task(id);
            if (!row) {
                corrections.note(element, "names no task that the game has, and is set aside");
                continue;
            }
            const auto started = std::make_shared<dungeon_task>(*row);
            corrections.read(element, "complete", started->m_complete);
            corrections.read(element, "getreward", started->m_get_reward, false);
            // The first entry with an id wins; a later one is only noted.
            if (!m_tasks.add(id, started)) corrections.note(element, "repeats a task, and is set aside");
        }
    }
}

}  // namespace dw
