#pragma once

#include "platform/scene/node.h"

namespace dw {

class buffer;
class equip;
class skill;
class unit;

/// Makes skills and buffers. It has no state, so its operations can also be called without the instance on `sys`.
class skill_manager : public component {
public:
    static std::shared_ptr<skill> create_skill(int id, int level, ref<unit> release = nullptr);
    /// A skill whose level follows a piece of equipment.
    static std::shared_ptr<skill> create_skill(int id, const std::shared_ptr<equip>& cequip);
    static std::shared_ptr<buffer> create_buffer(int id, int level);
    /// Applies a skill once, with no cast and no cooldown.
    static void release_skill(int id, int level, unit& release, unit& target);
};

}  // namespace dw
