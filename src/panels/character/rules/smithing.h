#pragma once

#include <functional>
#include <string>

#include "player/items/item.h"

// The blacksmith's rules, apart from the pages that draw them. A check that fails leaves the tip to show in `tip`.

namespace dw {

/// The order of equipment lists: worn first, then as `is_finer`. Negative when `x` goes first.
int sortequips(const item& x, const item& y);
/// By quality, star and level, each from the highest, then by id.
bool is_finer(const item& x, const item& y);
void sort_equipment(item_list& pieces);

/// The hero's pieces that pass the test, in list order.
item_list hero_equipment(const std::function<bool(const item_ptr&)>& test);

// Enhancing a piece

/// The row of the level above; null when the table ends.
const s_t_enhance* next_enhance_step(const item& piece);
bool MaxEnhance(const item& piece);
bool canEnhance(const item_ptr& piece, std::string& tip);
/// Pays for one level and applies it.
bool enhance_piece(const item& piece);

// Raising a star

bool max_star(const item& piece);
/// Whether `copy` may be spent on raising the star of `piece`.
bool is_star_copy(const item& piece, const item& copy);

// Enhancing a slot

int slot_level(e_item_slot slot);
int lowest_slot_level();
/// The lowest slot; among equals, the one that matters most in a fight.
e_item_slot get_min_slot();
/// Null at the cap.
const s_t_enhance* next_slot_step(e_item_slot slot);
bool can_enhance_slot(e_item_slot slot, std::string& tip);
/// What a slot adds of a bonus `base` at a step, as the worn piece counts it.
float slot_bonus_at(float base, const s_t_enhance& step);
/// The hero's attribute as the character sheet counts it (with its bonuses and their percents) had `slot` been at
/// `level`; nothing is changed.
float sheet_att_with_slot_at(e_item_slot slot, int level, e_unit_attribute att);

/// Takes the gold and the iron of a step, or nothing.
bool pay_for(const s_t_enhance& step);

// Resonance

int open_resonance_places();
/// The pieces of the bag and the warehouse that could resonate: all but the best of each slot.
item_list resonance_candidates();
bool can_resonate(const equip& piece, std::string& tip);
void enter_resonance(const std::shared_ptr<equip>& piece);
/// Frees the places whose cooldown is over; true when there were any.
bool end_resonance_cooldowns();

}  // namespace dw
