// Starting actions and stepping their timelines. What each entry does is in unit_entries.cpp.

#include "platform/base/random.h"
#include "units/actor/unit.h"

namespace dw {

/// Draws by weight among the sets of a name: the common ones, the actor's own, or all.
s_action_set* unit::choose_set(std::string_view name, std::optional<bool> common) {
    // With no choice given, value_or compares set.m_ex with itself, so sets of both kinds qualify.
    // A negative weight counts as zero.
    const auto weight_of = [&](const s_action_set& set) {
        return set.m_name == name && set.m_ex == common.value_or(set.m_ex) ? std::max(set.m_num, 0) : 0;
    };
    int total = 0;
    for (const s_action_set& set : m_actions) total += weight_of(set);
    if (total == 0) return nullptr;

    int draw = random_int(0, total);
    // With weights 3 and 1, a draw of 2 falls to -1 at the first set and picks it, while a draw of
    // 3 falls to 0 there and to -1 at the second. A set of weight zero can't turn the draw
    // negative, so it is passed over.
    for (s_action_set& set : m_actions) {
        draw -= weight_of(set);
        if (draw >= 0) continue;
        // The timeline state lives in the set itself, so a set that is drawn again starts from its
        // beginning, even while it is still running.
        set.m_pos = 0;
        set.m_time = 0;
        set.m_remove = false;
        return &set;
    }
    return nullptr;
}

float unit::action(std::string_view name, std::shared_ptr<skill> releass_skill, float speed) {
    if (name.find("_ex") != std::string_view::npos) return action_ex(name, false, std::move(releass_skill));

    m_angle_lock = false;
    // run_anim waits for this time to pass, so a different action ends the wait, while repeating
    // the same one keeps it.
    if (name != m_action_name) m_move_skill_time = 0;
    m_action_name = std::string(name);
    for (size_t i = 0; i < m_effect_objects.size(); ++i) {
        if (m_effect_objects[i] && m_effect_objects[i]->is_active()) m_effect_objects[i]->set_active(false);
    }

    s_action_set* set = choose_set(m_action_name, false);
    if (!set) set = choose_set(m_action_name, true);
    if (!set) {
        // Maps leave an action's name empty when they want none.
        write_log(m_action_name.empty() ? log_level::info : log_level::error, "单位行为无效" + m_action_name);
        return 0;
    }

    m_action_set = set;
    set->m_speed = speed;
    set->m_skill = std::move(releass_skill);
    if (set->m_step == 1) {
        // Targets are taken one at a time: with an empty queue, targets A, B and C leave A in
        // m_target_unit and B and C waiting in the set.
        for (const ref<node>& target : std::exchange(m_target_unit, {})) set->m_target_unit.push_back(target);
        step_target();
    } else {
        set->m_target_unit.clear();
    }
    return set->duration();
}

float unit::action_ex(std::string_view name, bool is_sound_ex, std::shared_ptr<skill> releass_skill) {
    s_action_set* const set = name.empty() ? nullptr : choose_set(name, std::nullopt);
    if (!set) return 0;
    set->m_skill = std::move(releass_skill);
    m_action_ex_sets.push_back(set);
    // The flag ends the chain after one companion, which is started without the skill.
    if (!is_sound_ex) action_ex(set->m_name + "_sound", true);
    return set->duration();
}

bool unit::step_target() {
    if (!m_action_set) return false;
    s_action_set& set = *m_action_set;
    if (!set.m_target_unit.empty()) {
        m_target_unit = {set.m_target_unit.front()};
        set.m_target_unit.erase(set.m_target_unit.begin());
        return true;
    }
    // No target is left, so the steps up to the last skill_end behind the pending entry are
    // skipped. Counting down finds that last one: with 6 entries and m_pos at 2, entries 5, 4 and
    // 3 are tested.
    for (size_t marker = set.m_actions.size(); marker-- > set.m_pos + 1;) {
        if (set.m_actions[marker].m_type != "skill_end") continue;
        set.m_pos = marker + 1;
        set.m_time = set.m_actions[marker].m_time;
        break;
    }
    return false;
}

void unit::action_update(s_action_set& action_set) {
    if (!action_set.m_actions.empty()) action_set.m_time += delta_time() * action_set.m_speed;
    while (action_set.m_pos < action_set.m_actions.size()) {
        const s_action& entry = action_set.m_actions[action_set.m_pos];
        if (action_set.m_time <= entry.m_time) return;
        // Counted before the entry runs, because a restart entry sets m_pos to 0 and an increment
        // after it would skip the first entry.
        ++action_set.m_pos;
        action_update(entry, action_set);
    }
    action_set.m_remove = true;
}

void unit::action_update(std::string_view value) {
    // The temporary set lends the line the current action's skill, and keeps a restart in it from
    // touching the running timeline.
    s_action_set passing{.m_skill = m_action_set ? m_action_set->m_skill : nullptr};
    action_update(s_action::from_line(value), passing);
}

void unit::action_event(std::string_view event_id) {
    if (m_action_set) action_event(*m_action_set, event_id);
    // Walked by index, since an entry may start another extra action and so grow the list.
    for (size_t i = 0; i < m_action_ex_sets.size(); ++i) action_event(*m_action_ex_sets[i], event_id);
}

void unit::action_event(s_action_set& action_set, std::string_view event_id) {
    if (action_set.m_actions.empty()) return;
    for (const s_action& entry : action_set.m_actions_ex) {
        if (entry.m_event == event_id) action_update(entry, action_set);
    }
}

void unit::event_action(const std::string& key) {
    const auto found = m_event_action.find(key);
    // A copy is called, since the callback may replace itself.
    if (found != m_event_action.end() && found->second) callback(found->second)();
}

}  // namespace dw
