#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace dw {

class xml_file;

/// A list of a map's commands that run in turn, held up by waits. A running one is a copy of its template.
struct time_event {
    /// The next element. A repeating event then starts over when that was its last.
    pugi::xml_node get_event() {
        const pugi::xml_node element = m_events.at(m_pos++);
        if (m_repeat && is_exhausted()) m_pos = 0;
        return element;
    }

    bool is_exhausted() const { return m_pos >= m_events.size(); }

    std::string m_name;
    float m_time = 0;  ///< Seconds until the next element.
    size_t m_pos = 0;
    bool m_repeat = false;
    bool m_round_pause = false;  ///< Held until the round's enemies are dead.
    std::vector<pugi::xml_node> m_events;
    std::shared_ptr<xml_file> m_file;  ///< Keeps the elements alive.
};

/// The name of the bus's delayed action that opens the card pick between rounds.
inline constexpr const char* k_card_pick_action = "select_card";

}  // namespace dw
