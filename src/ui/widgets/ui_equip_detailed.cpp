/*
 * Fills the cards that describe a piece of equipment and runs the pop-up that holds them. A card's
 * show calls reset, stores the item in m_item and then lets the helpers for attributes, talent and
 * skill read it from there. Buttons, arrows and the tip have to be added after show, because reset
 * hides them. The tip sits on the shared pop-up, whose hide switches the cards off and runs
 * m_hide_action once.
 */
#include "ui/widgets/ui_equip_detailed.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/controls/button.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/framework/ui_sounds.h"
#include "ui/widgets/item_popup.h"
#include "units/combat/skill.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

constexpr std::string_view k_lines = "att_list_root/att_list";
constexpr std::int64_t k_seconds_a_day = std::int64_t{24} * 60 * 60;

// Rests on the order of the enum: the main attributes come first, up to e_magic_def.
bool is_main(int attribute) { return attribute <= e_magic_def; }

}  // namespace

DW_COMPONENT(ui_equip_des);
DW_COMPONENT(ui_equip_detailed);

void ui_equip_des::fields(field_list& f) {
    f("atts", m_atts);
    f("ex_atts", m_ex_atts);
    f("button", m_button);
}

void ui_equip_des::on_first_enable() {
    view(this, k_lines)["gune"].on_click([this] { click("gune"); });
    view(this, k_lines)["skill"].on_click([this] { game().show_skill_detailed(m_item->m_equip->m_skill); });
}

void ui_equip_des::reset() {
    view(this).show();
    // A countdown left from the last item would show the time again.
    cancel_timers();
    for (const char* part : {"time", "button_root/disabled", "button_root/remove"}) view(this, part).hide();
    m_button->owner().set_active(false);
    game().m_equip_detailed->hide_tip();
    // show_attribute takes the first inactive row as free, so the rows have to be off before a new
    // item is filled in.
    for (const view row : m_atts) {
        row.hide()["up"].hide();
        row["down"].hide();
    }
    for (const view row : m_ex_atts) row.hide();
}

void ui_equip_des::show(const item_ptr& citem, bool show_remove) {
    reset();
    m_item = citem;
    const s_t_item& row = *citem->m_t_item;
    const equip& piece = need(citem->m_equip, "the item's equipment part");
    // Level 1 gives the plain name; level 4 reads +3.
    const int level = piece.get_real_level();
    view(this, "item_name")
        .text(level > 1 ? fmt::format("{}+{}", row.m_name, level - 1) : row.m_name)
        .tint(citem->get_quality_color());
    view(this, "icon").show_item(citem);

    for (int a = 1; a < e_att_max; ++a) show_attribute(e_unit_attribute(a), piece.get_att(e_unit_attribute(a), true));
    const view lines = view(this, k_lines);
    lines["line_1"].show(std::ranges::any_of(m_ex_atts, [](const ref<node>& each) { return each->is_active(); }));
    show_talent();
    show_skill();
    lines["item_des"].text(!citem->is_identify() ? tr("t_bag_desc_07") : is_blank(row.m_des) ? "" : row.m_des);

    view(this, "used").show(citem->is_worn());
    if (show_remove && !citem->is_worn())
        show_remove_button(tr("t_bag_button_02")).m_on_click.add(this, [this] { click("remove"); });
}

void ui_equip_des::show(const item_ptr& citem, date_time limit, bool show_remove) {
    // This goes first, since its reset cancels timers and would stop the countdown.
    show(citem, show_remove);
    m_limit = limit;
    count_down_while_shown(*this, [this] {
        // Past the limit it stays at 0, and whole days are left out: 90000 seconds show as 3600,
        // one hour.
        const std::int64_t left = std::max<std::int64_t>(0, (m_limit - game().now()).total_milliseconds() / 1000);
        view(this, "time").show().text(hours_minutes_seconds(left % k_seconds_a_day));
    });
}

void ui_equip_des::show_attribute(e_unit_attribute attribute, float value) {
    const auto& rows = is_main(attribute) ? m_atts : m_ex_atts;
    const auto free = std::ranges::find_if(rows, [](const ref<node>& each) { return !each->is_active(); });
    // A value of 0 takes no row, and once the rows are full further attributes are dropped.
    if (value == 0 || free == rows.end()) return;
    // An unknown value still takes its row, so the player sees that there is an attribute but not
    // which.
    const bool known = m_item->is_identify() && m_item->m_pos >= 0;
    view(*free).show().text(known ? fmt::format("+{} {}", attribute_text(attribute, value), attribute_name(attribute))
                                  : "??????");
}

void ui_equip_des::show_talent() {
    const s_t_gune* talent = m_item->m_equip->m_t_gune;
    // A piece without a talent hides both nodes before the early return; reset leaves them alone.
    view(this, k_lines)["line_3"].show(talent);
    const view line = view(this, k_lines)["gune"].show(talent);
    if (!talent) return;
    const int worn = profile().hero().get_gune_num(talent->m_id);
    // With 2 worn of 3 needed the line ends in (2/3) and stays quiet; at 3 it takes the good
    // colour.
    line["name"].text(fmt::format("{} {}({}/{})", tr("t_bag_desc_03"), talent->m_name, worn, talent->m_unlock));
    line["name"].tint(theme_color(worn < talent->m_unlock ? "quiet" : "good"));
}

void ui_equip_des::show_skill() {
    skill* const granted = m_item->m_equip->m_skill.get();
    view(this, k_lines)["line_2"].show(granted);
    const view line = view(this, k_lines)["skill"].show(granted);
    if (!granted) return;
    line["icon"].picture(granted->row().m_icon + "c");
    line["name"].text(fmt::format("{} {} {}", tr("t_bag_desc_05"), granted->row().m_name, granted->get_level()));
}

// Needs show to have run: it walks the main attributes in the same order, to meet the rows that
// show_attribute filled. An attribute that only the other piece has gets no arrow.
void ui_equip_des::compare_equip(const equip& other) {
    auto row = m_atts.begin();
    for (int a = 1; is_main(a) && row != m_atts.end(); ++a) {
        const auto attribute = e_unit_attribute(a);
        const float own = m_item->m_equip->get_att(attribute, true), worn = other.get_att(attribute, true);
        if (own <= 0) continue;
        // Compared as text, so that a difference too small to read gets no arrow.
        if (attribute_text(attribute, own) != attribute_text(attribute, worn))
            view(*row, worn < own ? "up" : "down").show();
        ++row;
    }
}

button& ui_equip_des::show_button(const std::string& value) { return offer_button(m_button->owner(), value); }

button& ui_equip_des::show_remove_button(const std::string& value) {
    return offer_button(at("button_root/remove"), value);
}

button& ui_equip_des::show_disabled_button(const std::string& value) {
    return offer_button(at("button_root/disabled"), value);
}

void ui_equip_des::show_tip(const std::string& tip) { game().m_equip_detailed->show_tip(tip); }

void ui_equip_des::click(std::string_view name) {
    if (name == "gune") game().show_gune_detailes(need(m_item->m_equip->m_t_gune));
    if (name != "remove") return;
    drop_on_ground(m_item);
    view(this, "../..").hide();
    view(this).hide();
    game().play_sound(m_item->type() == e_item_equip ? ui_sound::k_drop_equipment : ui_sound::k_drop_item);
}

void ui_equip_detailed::show(const item_ptr& citem) {
    view(this).show();
    m_item = citem;
    game().play_sound(citem, e_item_status::e_item_click);
}

ui_equip_des& ui_equip_detailed::show_alone(const item_ptr& citem, bool show_remove) {
    // Clears cards left from before and runs a pending m_hide_action. Any later, it would switch
    // off the card filled below.
    hide();
    m_equip_des.at(0)->show(citem, show_remove);
    show(citem);
    return *m_equip_des[0];
}

void ui_equip_detailed::hide() {
    view(this).hide();
    for (const ref<ui_equip_des>& card : m_equip_des) card->owner().set_active(false);
    // Emptied before the call, so the action runs once and may itself set a new one.
    if (const callback action = std::exchange(m_hide_action, nullptr)) action();
}

void ui_equip_detailed::click(std::string_view text) {
    if (text == "close") hide();
}

void ui_equip_detailed::show_tip(const std::string& tip) { view(this, "mask").text(tip).show(); }

void ui_equip_detailed::hide_tip() { view(this, "mask").hide(); }

}  // namespace dw
