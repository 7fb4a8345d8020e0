#pragma once

#include <memory>

#include "ui/framework/view.h"

namespace dw {

class skill;

/// The places of a loadout. A skill icon made here opens its pop-up on a click, and trades places with the skill in a
/// slot when it is dragged onto that.
class skill_slots : public component {
public:
    void fields(field_list& f) override;

    void clear() { m_use_skills.clear(); }
    /// Puts an icon into `holder` that others can be dropped on.
    void add_slot(view holder, const std::shared_ptr<skill>& cskill);
    /// Puts an icon into `holder` that can only be dragged.
    void add_icon(view holder, const std::shared_ptr<skill>& cskill);

private:
    void EndDrag(const std::shared_ptr<skill>& dragged) const;
    bool OnDrop(const node& slot, const node& dragged) const;

    ref<node> m_icon;     ///< The picture that follows the pointer.
    float distance = 60;  ///< How near, on each axis, a drop must be to a slot.
    std::vector<std::pair<ref<node>, std::shared_ptr<skill>>> m_use_skills;
};

}  // namespace dw
