#pragma once

#include <array>

#include "player/items/attribute_rolls.h"
#include "player/items/item_manager.h"

namespace dw::key_chests {

int key_of(BoxType type);
/// The chest experience that one chest earns.
int experience_of(BoxType type);
bool has_any_key();

/// Spends a key on a chest and puts its piece in the bag. Null, with nothing spent, without a key or a piece.
item_ptr open(BoxType type);

/// Which pieces opening automatically keeps.
struct filter {
    /// Met by a piece that has rolls of both attributes; 0 stands for any.
    struct requirement {
        bool m_enabled = false;
        std::array<int, 2> m_attributes{};
    };

    bool keeps(int quality, const attribute_rolls& rolls) const;

    int m_select_quality = 2;  ///< The lowest that is kept.
    std::array<requirement, 2> m_requirements;
};

}  // namespace dw::key_chests
