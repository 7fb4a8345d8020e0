// What records work out from the player's progress. Note which tests are "above" and which are "at least".

#include "core/data/game_data.h"
#include "core/game.h"
#include "player/player.h"
#include "world/scene_manager.h"

namespace dw {
namespace {

/// The unlock kinds of maps, shop offers and missions.
constexpr int k_by_level = 1;
constexpr int k_by_chapter = 2;

// Both tests are "at least": value 5 is met at level 5 or at chapter id 5. A kind other than these
// two sets no condition and answers true.
bool has_reached(int kind, int value) {
    if (kind == k_by_level) return profile().level() >= value;
    return kind != k_by_chapter || profile().m_main_chapter_id >= value;
}

// Answers null after logging when there is no such row, so callers have to test the pointer.
const s_t_first_unlock* required_first_unlock(e_first_unlock_type type, int id) {
    const s_t_first_unlock* row = config().get_t_first_unlock(type, id);
    if (!row) log_error("缺少物品：{}", id);
    return row;
}

}  // namespace

bool s_t_map::m_unlock() const { return has_reached(m_unlock_type, m_unlock_parm); }

bool s_t_shop_re::m_unlock() const { return has_reached(m_unlock_type, m_unlock_value); }

bool s_t_unlock::m_unlock() const {
    switch (m_type) {
        // Strictly above: with value 3 the lock is still closed at chapter id 3 and opens at 4.
        // The level test below already opens at equality.
        case e_unlock_type::MainChapter: return profile().m_main_chapter_id > m_value;
        case e_unlock_type::Level: return profile().level() >= m_value;
        case e_unlock_type::Misson: return contains(profile().m_mission_record, m_value);
    }
    return false;
}

bool s_t_unlock::is_unlock(std::string& tip) const {
    // The tip is filled in whether or not the lock is open, so it must not be taken as a sign of
    // failure.
    tip = m_tip;
    return m_unlock();
}

bool s_t_mission::is_unlock() const {
    const player& me = profile();
    const auto [kind, value] = m_unlcok;
    // Every kind but the level counts as a chapter here, and the chapter must be passed, not just
    // reached. `has_reached` differs on both points, so it cannot stand in for this line.
    if (kind == k_by_level ? me.level() < value : me.m_main_chapter_id <= value) return false;
    // A previous mission of 0 means none is needed; otherwise it may be in either of the two
    // lists.
    return m_pre_mission == 0 || contains(me.m_mission_complete, m_pre_mission) ||
           contains(me.m_mission_record, m_pre_mission);
}

bool s_t_mission::has_get() const { return contains(profile().m_mission_record, m_id); }

bool s_t_mission::has_complete() const { return contains(profile().m_mission_complete, m_id); }

bool s_t_first_unlock::m_unlock() const { return contains(profile().m_first_unlock, m_id); }

bool s_t_equip_forge::m_unlock() const {
    // Asks the config directly because a missing row is normal here and should not be logged: the
    // chapter then decides.
    const s_t_first_unlock* plans = config().get_t_first_unlock(e_first_unlock_type::Forge, m_id);
    return plans ? plans->m_unlock() : profile().m_main_chapter_id > m_unlock_id;
}

const s_t_first_unlock* s_t_create::m_first_unlock() const {
    return required_first_unlock(e_first_unlock_type::Create, m_id);
}

bool s_t_create::m_unlock() const {
    const s_t_first_unlock* recipe = m_first_unlock();
    // Without a row the recipe stays locked.
    return recipe && recipe->m_unlock();
}

bool s_t_goblins::m_unlock() const {
    const s_t_first_unlock* rescue = required_first_unlock(e_first_unlock_type::Goblin, m_id);
    return rescue && rescue->m_unlock();
}

bool s_t_shop_card::m_skill_unlock() const {
    const s_t_map& map = need(world().m_t_map, "the map being played");
    // A challenge map is measured by its unlock parameter, another map by its own id.
    return (map.is_challenge() ? map.m_unlock_parm : map.m_id) >= m_value2;
}

}  // namespace dw
