#pragma once

#include <set>
#include <string>
#include <vector>

namespace dw {

/// What a map remembers between visits: dug cells, dead actors, used things and stopped events. Every change goes into
/// the store at once, and reaches the disk together with the profile's next save or when the game ends. While a task
/// runs only the use of things is recorded, so a challenge can be played again.
class scene_mark {
public:
    scene_mark(std::string map_name, int width, int height);

    void save();

    /// Forgets everything, so that the next build is a first visit.
    void clear();

    void set_tile(int x, int y, bool obstacle);
    bool get_tile(int x, int y) const;

    void dig(int x, int y);
    void kill_unit(const std::string& name);
    void kill_event(const std::string& name);

    /// A thing that can be `reset` keeps a status instead of vanishing, and only when its commands include "mark".
    void kill_interact(const std::string& name, const std::vector<std::string>& types, bool reset);

    bool has_kill_unit(const std::string& name) const { return m_unit_mark.contains(name); }
    bool has_kill_interact(const std::string& name) const { return m_interact_mark.contains(name); }
    bool has_status_interact(const std::string& name) const { return m_interact_status.contains(name); }
    bool has_event(const std::string& name) const { return m_time_event.contains(name); }

    bool m_new = true;  ///< A first visit: nothing was stored yet.

private:
    static bool m_task();
    std::string storage_key() const;
    bool contains(int x, int y) const;
    void load(const std::string& document);

    std::string m_map_name;
    std::vector<std::string> m_dig_mark;  ///< A text to a column, '1' for rock and '0' for open.
    std::set<std::string> m_unit_mark;
    std::set<std::string> m_interact_mark;
    std::set<std::string> m_interact_status;
    std::set<std::string> m_time_event;
};

}  // namespace dw
