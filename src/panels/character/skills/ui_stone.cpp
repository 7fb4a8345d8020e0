/*
 * Shows the hero's skills in order beside the stones of the bag, and rebuilds both from the
 * profile on each enable or when a restart message arrives. The icons and their dragging are left
 * to the skill_slots component on the same node, which is refilled on each rebuild.
 */
#include "core/data/unit_records.h"
#include "core/sys.h"
#include "panels/character/shared/page_parts.h"
#include "panels/character/skills/skill_slots.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"

namespace dw {

/// The loadout panel: the hero's first five skills, to be put in order, and the skill stones in the bag.
class ui_stone : public component, public IMessage {
public:
    using implies = skill_slots;

    void on_first_enable() override {
        // Registered once and not on each enable, so the message handler checks is_live() itself.
        // A panel that skips a message catches up in on_enable.
        bus().add_handle(this);
        view(this, "close").on_click([] {
            ui().hide();
            game().play_sound(page_sound::k_click);
        });
    }

    void on_enable() override { init(); }

    void message(const s_message& message) override {
        if (message.m_type == "restart_ui_skill" && is_live()) init();
    }

private:
    static constexpr int k_places = 5;

    void init() {
        item_list stones = profile().hero().m_items;
        // Entries of the list may be null, so that is tested before m_stone is read. The list is a
        // copy, and the bag keeps its items.
        std::erase_if(stones, [](const item_ptr& each) { return !each || !each->m_stone; });
        list_items(view(this, "right/item"), stones, [](const item_ptr&, view) {});
        view(this, "right/none").show(stones.empty());
        add_skills();
    }

    /// Position 0 of the hero's list is the basic attack.
    void add_skills() {
        const auto& skills = profile().hero().m_skills;
        skill_slots& slots = *get<skill_slots>();
        // Emptied before the refill, or a drop could still match a skill from the previous layout.
        slots.clear();
        for (int position = 1; position <= k_places; ++position) {
            const view place = view(this, "left/skills")[position];
            // The list may be shorter than the places: with 4 entries, positions 1 to 3 are filled
            // while 4 and 5 stay blank. Their old icon, name and marks are reset before the loop
            // moves on.
            const std::shared_ptr<skill> cskill = position < std::ssize(skills) ? skills[position] : nullptr;
            place["root"].clear();
            place["name"].text(cskill ? cskill->row().m_name : "");
            place["used"].show(cskill && cskill->m_use);
            place["level"].show(cskill != nullptr);
            if (!cskill) continue;
            place["level/text"].text(cskill->get_level());
            slots.add_slot(place["root"], cskill);
        }
    }
};

DW_COMPONENT(ui_stone);

}  // namespace dw
