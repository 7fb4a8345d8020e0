#pragma once

#include "core/data/progress_records.h"
#include "platform/base/ordered_map.h"

namespace pugi {
class xml_node;
}

namespace dw {

class save_corrections;

/// What a mission event carries: mostly a count or a value; for a kill, the unit id and the count.
using mission_values = std::vector<int>;

/// An open mission. It sees every mission event, and closes itself when its goal is reached.
class mission_base {
public:
    explicit mission_base(const s_t_mission& row) : m_id(row.m_id), m_t_mission(&row) {}
    virtual ~mission_base() = default;

    /// Counts the event when it is of this mission's kind and the mission is unlocked.
    void complete_mission(e_mission_type type, const mission_values& values);

    /// Appends a `mission` element to `parent`, when there is progress to keep.
    virtual void save_progress(pugi::xml_node parent) const;
    virtual void load_progress(pugi::xml_node element, save_corrections& corrections);
    /// The progress so far; `max` receives the goal.
    virtual int get_progress(int& max) const = 0;

    int m_id;
    const s_t_mission* m_t_mission;

private:
    /// True when the event reaches the goal.
    virtual bool count(const mission_values& values) = 0;
    void complete();
};

/// Done when an event carries exactly the goal.
class mission_target : public mission_base {
public:
    using mission_base::mission_base;
    int get_progress(int& max) const override;

private:
    bool count(const mission_values& values) override;
};

/// Adds up its events.
class mission_normal : public mission_base {
public:
    using mission_base::mission_base;
    void save_progress(pugi::xml_node parent) const override;
    void load_progress(pugi::xml_node element, save_corrections& corrections) override;
    int get_progress(int& max) const override;

    int m_progress = 0;

private:
    bool count(const mission_values& values) override;
};

/// Counts kills for each of the units that its row names.
class mission_killunit : public mission_base {
public:
    using mission_base::mission_base;
    void save_progress(pugi::xml_node parent) const override;
    void load_progress(pugi::xml_node element, save_corrections& corrections) override;
    int get_progress(int& max) const override;

    ordered_map<int, int> m_progress;

private:
    bool count(const mission_values& values) override;
};

}  // namespace dw
