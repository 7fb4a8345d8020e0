/*
 * Builds skills and buffers and hands them over as shared pointers, keeping no record of what was
 * made.
 */
#include "units/combat/skill_manager.h"

#include "units/actor/unit.h"
#include "units/combat/buffer.h"
#include "units/combat/skill.h"

namespace dw {

DW_COMPONENT(skill_manager);

std::shared_ptr<skill> skill_manager::create_skill(int id, int level, ref<unit> release) {
    auto made = std::make_shared<skill>();
    made->init(release, id);
    made->set_level(level);
    return made;
}

// Starts at level 0 and without a caster; the equipment is attached afterwards.
std::shared_ptr<skill> skill_manager::create_skill(int id, const std::shared_ptr<equip>& cequip) {
    std::shared_ptr<skill> made = create_skill(id, 0);
    made->m_equip = cequip;
    return made;
}

std::shared_ptr<buffer> skill_manager::create_buffer(int id, int level) {
    auto made = std::make_shared<buffer>();
    made->m_id = id;
    made->m_level = level;
    return made;
}

void skill_manager::release_skill(int id, int level, unit& release, unit& target) {
    // The skill lasts only for this call unless release() itself keeps a hold on it.
    create_skill(id, level, release)->release(target);
}

}  // namespace dw
