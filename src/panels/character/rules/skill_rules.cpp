/*
 * Reads and changes the profile's talent tree and skill loadout. Learning a node and resetting the
 * tree both take their currency first, return false when that fails, and only then edit the hero
 * and save. Swap costs nothing and just reorders the hero's list. Swap and reset_skill post
 * "restart_ui_skill" on the bus once their changes are made.
 */
#include "panels/character/rules/skill_rules.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "player/items/equip.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"

namespace dw {

std::span<const s_t_skill_book> tree_nodes() {
    const std::span<const s_t_skill_book> rows = config().m_skill_book;
    return rows.empty() ? rows : rows.subspan(1);
}

e_book_status get_status(const s_t_skill_book& row) {
    if (profile().get_skill_book(row.m_id)) return e_book_status::learned;
    // A link below 1 is an unused place and counts as met. With links 3 and 0, only book 3 has to
    // be learned.
    const auto is_met = [](int id) { return id < 1 || profile().get_skill_book(id); };
    return std::ranges::all_of(row.m_link, is_met) ? e_book_status::unlocked : e_book_status::locked;
}

bool learn_book(const s_t_skill_book& row) {
    player& me = profile();
    if (!me.sub_res(e_res_slot_skill, row.m_point)) return false;
    me.add_skill_book(row, true);
    me.complete_mission(e_mission_type::learn_skill, {1});
    if (first_time("first_talent")) config().custon_event("first_talent");
    me.save();
    return true;
}

int book_reset_price() {
    return need(config().get_t_price(profile().m_reset_skillbook_count + 1), "a price row").m_skill_book_price;
}

bool reset_skill() {
    player& me = profile();
    if (!me.sub_res(e_res_slot_diamond, book_reset_price())) return false;
    // Empties the hero's list before the skills are removed, while the local copy still supplies
    // the loop and the refund count.
    const auto books = std::exchange(me.hero().m_skill_books, {});
    for (const auto& book : books) me.remove_skill(book->get_skill());
    me.add_res(e_res_slot_skill, static_cast<int>(books.size()));
    ++me.m_reset_skillbook_count;
    me.save();
    bus().add_message("restart_ui_skill");
    return true;
}

bool Swap(const std::shared_ptr<skill>& item1, const std::shared_ptr<skill>& item2) {
    auto& skills = profile().hero().m_skills;
    const auto first = std::ranges::find(skills, item1);
    const auto second = std::ranges::find(skills, item2);
    // Equal iterators mean either one skill passed twice or two that are both absent.
    if (first == second || first == skills.end() || second == skills.end()) return false;
    // Use belongs to the place: when a skill in use at 0 trades with an idle one at 5, the
    // newcomer at 0 ends up in use.
    std::swap(item1->m_use, item2->m_use);
    std::iter_swap(first, second);
    bus().add_message("restart_ui_skill");
    return true;
}

const s_t_enhance* next_skill_improvement(const skill& cskill) {
    const std::shared_ptr<equip> piece = cskill.m_equip.lock();
    if (!piece) return nullptr;
    // Climbs from the row of the piece's current level. For a skill at level 2 and rows granting
    // 2, 2 and 3, the third is returned.
    const s_t_enhance* step = config().get_t_enhance(piece->m_real_level);
    while (step && step->m_skill_level <= cskill.get_level()) step = config().get_t_enhance(step->m_id + 1);
    return step;
}

}  // namespace dw
