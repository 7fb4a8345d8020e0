/*
 * Fills the cards of the stone pop-up and opens or closes the pop-up around them. A card has two
 * forms, one for a rolled stone with its real values and one for a stone still to be rolled with
 * general wording. Both start from the private init, which resets the shared parts, so whatever a
 * form reveals must come after it. show_alone does the whole job for one owned stone.
 */
#include "panels/character/skills/ui_stone_detailed.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "panels/character/shared/page_parts.h"
#include "player/player.h"
#include "ui/widgets/item_popup.h"
#include "units/combat/skill.h"
#include "units/combat/skill_manager.h"
#include "units/combat/unit_data.h"

namespace dw {

DW_COMPONENT(ui_stone_des);

void ui_stone_des::on_first_enable() {
    view(this, "button_root/remove").on_click([this] {
        // Works on the item of the last fill, so the click always concerns the stone on display.
        drop_on_ground(m_item);
        game().m_stone_detailed->hide();
    });
    view(this, "att_list_root/att_list/skill").on_click([this] { game().show_skill_detailed(m_skill); });
}

void ui_stone_des::init(const item_ptr& citem, bool is_rolled) {
    m_item = citem;
    const view card = view(this).show();
    card["price"].hide();
    card["button_root/button"].hide();
    card["button_root/remove"].hide();
    // The line with a named skill and the one for a random skill exclude each other. A rolled
    // stone without a skill shows neither.
    card["att_list_root/att_list/skill"].show(is_rolled && citem->m_stone->m_t_skill);
    card["att_list_root/att_list/randomskill"].show(!is_rolled);
    // A rolled stone starts with its attribute lines dark and has them filled one by one later; an
    // unrolled one uses them for fixed texts.
    for (const ref<node>& line : m_atts) line->set_active(!is_rolled);
}

void ui_stone_des::show(const item_ptr& citem, const std::shared_ptr<unit_data>& unit, bool show_remove) {
    init(citem, true);
    const stone& rolled = *citem->m_stone;
    view(this, "stone_name").text(rolled.get_name());
    view(this, "icon").picture("").show_item(citem);
    view(this, "button_root/remove").show(show_remove);
    for (size_t i = 0; i < rolled.m_ex_att.size(); ++i) set_att_value(m_atts, rolled.m_ex_att[i], rolled.m_ex_value[i]);
    if (!rolled.m_t_skill) return;

    // The skill is taken from the unit, or from the hero if there is none, so that the pop-up
    // behind this line shows the level its owner has. If the owner lacks the skill, one of level 1
    // stands in.
    m_skill = (unit ? *unit : profile().hero()).get_skill(rolled.m_t_skill->m_id);
    if (!m_skill) m_skill = skill_manager::create_skill(rolled.m_t_skill->m_id, 1);
    const view line(this, "att_list_root/att_list/skill");
    line["icon"].picture(rolled.m_t_skill->m_icon);
    line["name"].text(fmt::format("{} {}", tr("t_bag_desc_05"), rolled.m_t_skill->m_name));
}

void ui_stone_des::show(const item_ptr& citem, const std::string& icon) {
    init(citem, false);
    view(this, "stone_name").text(citem->m_name());
    view(this, "icon").clear().picture(icon);
    // The first line names the attribute that the stone's slot determines; the other two carry
    // general texts. The template must therefore supply at least three lines, as at() throws
    // otherwise.
    view(m_atts.at(0)).text(attribute_name(stone::get_stone_att(1, citem->m_stone->m_slot).m_att) + tr("t_equip_01"));
    view(m_atts.at(1)).text(tr("t_equip_02"));
    view(m_atts.at(2)).text(tr("t_equip_03"));
}

void ui_stone_des::show(const item_ptr& citem, const s_t_shop& shop) {
    show(citem, shop.icon);
    // The fill above hides the price, so it is shown again afterwards.
    const view price = view(this, "price").show();
    price["diamond"].picture(need(config().get_t_item(shop.exchange), "the item of a price").m_icon);
    price["num"].text(shop.price).price_ink(shop.exchange, shop.price);
}

button& ui_stone_des::show_button(const std::string& text) {
    return offer_button(view(this, "button_root/button"), text);
}

DW_COMPONENT(ui_stone_detailed);

void ui_stone_detailed::show(const item_ptr& citem) {
    owner().set_active(true);
    game().play_sound(citem, e_item_status::e_item_click);
}

ui_stone_des& ui_stone_detailed::show_alone(const item_ptr& citem, bool show_remove) {
    // Closes every card first, so that none from an earlier, wider display stays beside card 0.
    hide();
    m_stone_des.at(0)->show(citem, nullptr, show_remove);
    show(citem);
    return *m_stone_des[0];
}

void ui_stone_detailed::hide() {
    owner().set_active(false);
    for (const ref<ui_stone_des>& card : m_stone_des) card->owner().set_active(false);
}

void ui_stone_detailed::click(std::string_view text) {
    if (text == "close") hide();
}

}  // namespace dw
