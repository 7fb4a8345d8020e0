/*
 * Builds the hero's skill list from worn pieces and skill books and marks which skills are in use.
 * Skills are matched by row id, so one that is given twice appears once, at the higher level.
 * init_equip_skill adds the skills of the worn pieces first and calls restore_loadout last,
 * because a saved order can only be applied to skills already in the list. From then on
 * save_loadout may write that order to the "skills" flag.
 */
#include "core/data/game_data.h"
#include "core/sys.h"
#include "player/items/item.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "units/actor/unit.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"
#include "units/hero/unit_player.h"

namespace dw {
namespace {

using skill_list = std::vector<std::shared_ptr<skill>>;

/// Any skill but the basic attack.
bool is_active(const std::shared_ptr<skill>& each) { return each && each->row().m_slot != e_skill_slot::attack; }

skill_list::iterator find_skill(skill_list& skills, int id) {
    return std::ranges::find_if(skills, [&](const auto& each) { return each && each->row().m_id == id; });
}

}  // namespace

void player::init_equip_skill() {
    for (const e_item_slot slot : k_equip_slots) {
        const item_ptr worn = get_item(slot);
        if (!worn) continue;
        m_unit->change_part(worn->m_t_item->m_model);
        if (worn->m_equip) add_skill(worn->m_equip->m_skill, false);
    }
    default_part();
    restore_loadout();
}

/// The hero's list is the player's loadout only once that has been restored, and not while a run deals the skills.
void player::save_loadout() const {
    if (!m_loadout_restored || m_unit->m_unit_player->m_survival) return;
    std::vector<int> ids;
    for (const auto& each : hero().m_skills) {
        if (each) ids.push_back(each->row().m_id);
    }
    set_flag("skills", join_list(ids));
}

// Each saved skill that is found moves to the end of the list, so [A, 1, 2, 3] with saved ids 3
// and 1 becomes [A, 2, 3, 1]. Unknown ids and the basic attack are skipped without using up a
// place, and hits beyond k_loadout_size are kept but not in use.
void player::restore_loadout() {
    m_loadout_restored = true;
    skill_list& skills = hero().m_skills;
    int restored = 0;
    for (const std::string& id : split_list(flag_text("skills").value_or(""))) {
        const auto saved = find_skill(skills, parse_int(id).value_or(0));
        if (saved == skills.end() || !is_active(*saved)) continue;
        (*saved)->m_use = restored++ < unit_data::k_loadout_size;
        std::rotate(saved, saved + 1, skills.end());
    }
}

void player::add_skill(const std::shared_ptr<skill>& cskill, bool cnew) {
    if (!cskill) return;
    const int id = cskill->row().m_id;
    const auto learned = skill_manager::create_skill(id, cskill->get_level(), m_unit);
    learned->m_equip = cskill->m_equip;
    // The skill object is new, so it takes over the cooldown recorded for its id; otherwise
    // gaining a skill again would lose it.
    if (const auto last = hero().m_skill_cool_time.find(id); last != hero().m_skill_cool_time.end()) {
        learned->m_cool_time = last->second[0];
        learned->m_cool_duration = last->second[1];
    }

    skill_list& skills = hero().m_skills;
    if (const auto known = find_skill(skills, id); known == skills.end()) {
        skills.push_back(learned);
        if (cnew) game().show_get_tip(tr("t_localization_112"), cskill);
    } else {
        // An equal or lower level changes nothing and sends no message. A higher one takes the
        // known skill's position, which keeps the list's order.
        if ((*known)->get_level() >= learned->get_level()) return;
        *known = learned;
        if (cnew) game().show_get_tip(tr("t_localization_111"), learned);
    }
    up_skill(*learned);
    bus().add_message("restart_ui_skill");
}

void player::add_skill(unit& cunit, int id, int level) {
    add_skill(skill_manager::create_skill(id, level, cunit), false);
}

void player::remove_skill(const std::shared_ptr<skill>& cskill) {
    if (!cskill) return;
    skill_list& skills = hero().m_skills;
    const auto known = find_skill(skills, cskill->row().m_id);
    if (known == skills.end()) return;

    // If a level 5 piece goes while another worn one gives the skill at level 3, the same object
    // stays in the list with its m_use and drops to level 3.
    if (const auto still_given = get_equip_skill(cskill->row().m_id)) {
        (*known)->m_equip = still_given->m_equip;
        (*known)->set_level(still_given->get_level());
        return;
    }
    skills.erase(known);
    // The erased skill may have freed a place in the loadout. The others are offered it in list
    // order, and up_skill refuses once the loadout is full.
    for (const auto& each : skills) {
        if (is_active(each)) up_skill(*each);
    }
}

std::shared_ptr<skill> player::get_equip_skill(int id) const {
    std::shared_ptr<skill> best;
    for (const e_item_slot slot : k_equip_slots) {
        const item_ptr worn = get_item(slot);
        const auto given = worn && worn->m_equip ? worn->m_equip->m_skill : nullptr;
        if (given && given->row().m_id == id && (!best || given->get_level() > best->get_level())) best = given;
    }
    return best;
}

bool player::up_skill(skill& cskill) {
    if (std::ssize(hero().loadout()) >= unit_data::k_loadout_size) return false;
    cskill.m_use = true;
    return true;
}

// Sets the mark without the size check that up_skill makes, so the caller must stay within
// k_loadout_size.
void player::set_skill_use_status(skill& cskill, bool use) { cskill.m_use = use; }

void player::add_skill_book(const s_t_skill_book& row, bool cnew) {
    if (get_skill_book(row.m_id)) return;
    add_skill(hero().m_skill_books.emplace_back(std::make_shared<skill_book>(row))->get_skill(), cnew);
}

std::shared_ptr<skill_book> player::get_skill_book(int id) const {
    for (const auto& book : hero().m_skill_books) {
        if (book->m_t_skill_book->m_id == id) return book;
    }
    return nullptr;
}

/// The table's first row is no node.
bool player::has_complete_skill_book() const {
    // True while a skill resource and an unlearned node are both left. With 11 table rows, 9 books
    // give 10 < 11 and pass, while 10 books give 11 < 11 and fail.
    return has_res(e_res_slot_skill, 1) && hero().m_skill_books.size() + 1 < config().m_skill_book.size();
}

}  // namespace dw
