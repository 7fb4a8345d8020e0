/*
 * Tells a challenge record from a main-chapter record, and for a main chapter counts its targets
 * down with each reported death until none is left.
 */
#include "world/map/map_detail.h"

#include <algorithm>

#include "core/data/map_records.h"

namespace dw {

map_detail::map_detail(const s_t_map& map) : m_map(&map) { Init(); }

const s_t_main_chapter* map_detail::m_main_chapter() const {
    return m_map->is_challenge() ? nullptr : static_cast<const s_t_main_chapter*>(m_map);
}

const s_t_chapter* map_detail::m_chapter() const {
    return m_map->is_challenge() ? static_cast<const s_t_chapter*>(m_map) : nullptr;
}

void map_detail::Init() {
    if (!m_main_chapter()) return;
    const std::vector<int>& boss = m_main_chapter()->m_boss;
    m_target_units.emplace();
    // Ids and counts alternate, and a last id without a count needs one kill: {7, 3, 9} asks for
    // three of unit 7 and one of unit 9.
    for (size_t i = 0; i < boss.size(); i += 2) (*m_target_units)[boss[i]] = i + 1 < boss.size() ? boss[i + 1] : 1;
}

bool map_detail::clear_main(int unitid) {
    if (!m_target_units) return false;
    if (const auto target = m_target_units->find(unitid); target != m_target_units->end()) --target->second;
    if (std::ranges::any_of(*m_target_units, [](const auto& target) { return target.second > 0; })) return false;
    m_target_units.reset();
    return true;
}

}  // namespace dw
