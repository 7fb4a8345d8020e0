/*
 * Makes skill icons that can be clicked and dragged, and remembers which skill lies in which slot.
 * The end of a drag looks through that record and swaps the dragged skill with the resident of the
 * slot it hit.
 */
#include "panels/character/skills/skill_slots.h"

#include "core/sys.h"
#include "panels/character/rules/skill_rules.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/ui_icon_manager.h"
#include "units/combat/skill.h"

namespace dw {

DW_COMPONENT(skill_slots);

void skill_slots::fields(field_list& f) {
    f("drag_icon", m_icon);
    f("distance", distance);
}

void skill_slots::add_slot(view holder, const std::shared_ptr<skill>& cskill) {
    add_icon(holder, cskill);
    m_use_skills.emplace_back(*holder, cskill);
}

void skill_slots::add_icon(view holder, const std::shared_ptr<skill>& cskill) {
    const view icon = holder.add_icon(ui_icons().create_skill_icon(cskill));
    icon.on_click([cskill] { game().show_skill_detailed(cskill); });
    const auto drag_picture = [this, cskill]() -> node& { return *view(m_icon).picture(cskill->m_icon()); };
    ui().AddDrag(*icon, drag_picture, nullptr, nullptr, [this, cskill] { EndDrag(cskill); });
}

void skill_slots::EndDrag(const std::shared_ptr<skill>& dragged) const {
    for (const auto& [slot, resident] : m_use_skills) {
        // The first match in the order of adding wins. A drop near no slot changes nothing.
        if (!OnDrop(*slot, *ui().m_drag_obj)) continue;
        Swap(resident, dragged);
        return;
    }
}

bool skill_slots::OnDrop(const node& slot, const node& dragged) const {
    // Measured in the slot's own space, on each axis apart: with a distance of 60, (59, -59) is a
    // hit and (60, 0) is not.
    const vec3 offset = slot.to_local(dragged.position());
    return std::abs(offset.x) < distance && std::abs(offset.y) < distance;
}

}  // namespace dw
