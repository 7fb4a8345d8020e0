#pragma once

#include <memory>
#include <span>

#include "core/data/unit_records.h"

// The rules of the talent tree and of the skill loadout.

namespace dw {

class skill;
struct s_t_enhance;

enum class e_book_status { learned, unlocked, locked };

/// The table's rows but the first, which is no node.
std::span<const s_t_skill_book> tree_nodes();
e_book_status get_status(const s_t_skill_book& row);

/// Pays for a node, learns it and saves; false when the points are short.
bool learn_book(const s_t_skill_book& row);

/// Diamonds for the next reset.
int book_reset_price();
/// Pays, unlearns every node for one point each, and saves; false when the diamonds are short.
bool reset_skill();

/// Two of the hero's skills trade their places in the list, and with them their being in use. False when they are the
/// same or one is not the hero's.
bool Swap(const std::shared_ptr<skill>& item1, const std::shared_ptr<skill>& item2);

/// The enhance row at which a piece's skill next improves; null when it never does or no piece gives the skill.
const s_t_enhance* next_skill_improvement(const skill& cskill);

}  // namespace dw
