#pragma once

#include <map>
#include <optional>

namespace dw {

struct s_t_chapter;
struct s_t_main_chapter;
struct s_t_map;

/// The record of the map that was entered, and how far this visit is from clearing it.
class map_detail {
public:
    explicit map_detail(const s_t_map& map);

    /// The record as one of its two kinds; null when it is the other.
    const s_t_main_chapter* m_main_chapter() const;
    const s_t_chapter* m_chapter() const;

    /// Counts a death. True once: for the death that meets the last of a main chapter's targets.
    bool clear_main(int unitid);

    const s_t_map* m_map;
    std::optional<std::map<int, int>> m_target_units;  ///< Kills still needed, by unit id.

private:
    void Init();
};

}  // namespace dw
