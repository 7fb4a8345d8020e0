/*
 * Fills two pop-ups that are reused, one for a skill and one for a talent's attributes, and lets
 * the caller extend them afterwards. Filling a card rewrites its description and hides its action
 * button. So init or show has to come first, and show_bonus, show_button or show_note after it, or
 * their additions are lost.
 */
#include "panels/character/skills/skill_popups.h"

#include "core/sys.h"
#include "panels/character/rules/skill_rules.h"
#include "panels/character/shared/page_parts.h"
#include "platform/widgets/label.h"
#include "player/player.h"
#include "ui/widgets/item_popup.h"
#include "ui/widgets/ui_icon_manager.h"
#include "units/combat/skill.h"

namespace dw {
namespace {

// Appends to the text already on the label, after a blank line. Two calls therefore leave two
// notes, and a note set before the description is filled would be overwritten.
void add_note(node& description, const std::string& note) {
    const view line(description);
    line.text(fmt::format("{}\n\n{}", description.at<label>(".").text(), note));
}

// With no further improvement the plain description stands alone. Otherwise a second line in
// brackets gives the level of the next step.
std::string description_of(skill& cskill) {
    const s_t_enhance* step = next_skill_improvement(cskill);
    if (!step) return cskill.row().m_des;
    return fmt::format("{}\n({} + {})", cskill.row().m_des, tr("t_localization_119"), step->m_level);
}

}  // namespace

DW_COMPONENT(ui_skill_detailed);

void ui_skill_detailed::init(const std::shared_ptr<skill>& cskill) {
    m_skill = cskill;
    const s_t_skill& row = cskill->row();
    const view card(this, "ui_skill_des");
    const view lines = card["att_list_root/att_list"];
    card["name"].text(fmt::format("{} Lv{}", row.m_name, cskill->get_level()));
    lines["att_value_0"].text(fmt::format("{} {:.1f}", tr("t_localization_115"), row.m_cool_time));
    lines["att_value_1"].text(fmt::format("{} {:.0f}", tr("t_localization_116"), row.m_mp_cost));
    // The card may still carry the bonus of the talent shown before; show_bonus puts a new one in
    // when there is one.
    lines["bonus"].hide();
    lines["des"].text(description_of(*cskill));
    card["icon/root"].clear().add_icon(ui_icons().create_skill_icon(cskill));
    card["button"].hide();
    card["used"].show(cskill->m_use);
    card["camp_only"].show(profile().m_at_home);
    game().play_sound(page_sound::k_detail);
}

void ui_skill_detailed::show_bonus(const s_t_skill_book& row) {
    // Just the first attribute is shown, as the card has a single bonus line. A talent without
    // attributes leaves that line hidden.
    if (row.m_att_type.empty()) return;
    set_att_value({at("ui_skill_des/att_list_root/att_list/bonus")}, row.m_att_type[0], row.m_att_value[0]);
}

button& ui_skill_detailed::show_button(const std::string& text) {
    return offer_button(view(this, "ui_skill_des/button"), text);
}

void ui_skill_detailed::show_note(const std::string& text) {
    add_note(at("ui_skill_des/att_list_root/att_list/des"), text);
}

DW_COMPONENT(ui_skill_book_detailed);

void ui_skill_book_detailed::show(const s_t_skill_book& row) {
    const view card = view(this).show()["ui_skill_book_des"];
    card["button"].hide();
    card["name"].text(row.m_name);
    card["icon"].clear().add_icon(ui_icons().create_skill_book_icon(row));
    card["att_list_root/att_list/des"].text(row.m_des);
    // All lines go dark first, because this talent may fill fewer of them than the last one did.
    // Types and values are then read in pairs by index, so both lists need the same length.
    for (const ref<node>& line : m_atts) line->set_active(false);
    for (size_t i = 0; i < row.m_att_type.size(); ++i) set_att_value(m_atts, row.m_att_type[i], row.m_att_value[i]);
    game().play_sound(page_sound::k_detail);
}

button& ui_skill_book_detailed::show_button(const std::string& text) {
    return offer_button(view(this, "ui_skill_book_des/button"), text);
}

void ui_skill_book_detailed::show_note(const std::string& text) {
    add_note(at("ui_skill_book_des/att_list_root/att_list/des"), text);
}

}  // namespace dw
