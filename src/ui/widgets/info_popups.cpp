#include "ui/widgets/info_popups.h"

#include "core/data/game_data.h"
#include "core/sys.h"
#include "platform/widgets/controls/scroll.h"
#include "platform/widgets/rect.h"
#include "player/player.h"
#include "ui/framework/ui_sounds.h"
#include "ui/framework/ui_tips.h"
#include "ui/framework/view.h"
#include "ui/widgets/reward_popups.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_icon_manager.h"
#include "units/combat/unit_data.h"

namespace dw {
namespace {

auto all_attributes() {
    return std::views::iota(1, int{e_att_max}) |
           std::views::transform([](int number) { return e_unit_attribute(number); });
}

}  // namespace

DW_COMPONENT(ui_gune_detailed);
DW_COMPONENT(ui_introduce_detailed);
DW_COMPONENT(ui_attr_change);
DW_COMPONENT(ui_att_detailed);

void ui_gune_detailed::init(const std::shared_ptr<unit_data>& unit, const s_t_gune& cgune) {
    const view frame = view(this, "frame");
    frame["name"].text(cgune.m_name);
    frame["des"].text(cgune.m_des);
    frame["icon"].clear().add_icon(ui_icons().create_gune_icon(cgune, unit));
    frame["used"].show(unit->get_gune_num(cgune.m_id) >= cgune.m_unlock);
    game().play_sound(ui_sound::k_detail);
}

void ui_gune_detailed::click(std::string_view text) {
    if (text == "close") view(this).hide();
}

void ui_introduce_detailed::fields(field_list& f) {
    f("sub", m_sub);
    f("root", m_root);
}

void ui_introduce_detailed::on_first_enable() {
    view(this, "bg").on_click([this] { view(this).hide(); });
}

void ui_introduce_detailed::show(const std::vector<topic>& pairs) {
    view(this).show();
    view(m_root).list(m_sub, pairs, [](view row, const topic& each) {
        row["title"].text(each.first);
        row["des"].text(each.second);
    });
    m_root->at<scroll>("..").scroll_to_top();
}

void ui_attr_change::show_text(const callback& action) {
    for (const e_unit_attribute each : all_attributes()) m_before_attr[each] = profile().hero().get_att(each);
    action();
    sys::remove_child(at("root"));

    std::vector<e_unit_attribute> order;
    std::ranges::copy_if(all_attributes(), std::back_inserter(order),
                         [this](auto each) { return get_change(each) != 0; });
    std::ranges::stable_partition(order, [this](auto each) { return get_change(each) > 0; });
    m_rows.stop();
    m_rows = run(add_rows(std::move(order)));
}

float ui_attr_change::get_change(e_unit_attribute attribute) const {
    // What the sheet showed and shows: the player can check the change against it.
    const float before = m_before_attr.at(attribute), now = profile().hero().get_att(attribute);
    return static_cast<float>(attribute_shown(attribute, now) - attribute_shown(attribute, before));
}

task<> ui_attr_change::add_rows(std::vector<e_unit_attribute> order) {
    // A card for what the change brought (a weapon's skill) comes first, and so does a piece's pop-up that stays
    // open after the swap (the chests show the piece taken off beside the new one): the rows would lie on it, and
    // they tell the hero's figures, which the page beneath shows.
    const auto in_the_way = [](const auto& popup) { return popup && popup->owner().is_active_in_tree(); };
    while (in_the_way(game().m_get_tip) || in_the_way(game().m_equip_detailed)) co_await next_frame();
    for (const e_unit_attribute each : order) {
        co_await next_frame();
        const float change = get_change(each);
        if (attribute_text(each, std::abs(change)) == attribute_text(each, 0)) continue;
        const view row = view(this, "root").add_row(at("attr_sub"));
        row["Text"].text(attribute_name(each) + (change > 0 ? " + " : " - ") + attribute_text(each, std::abs(change)));
        row["Text"].tint(good_or_bad(change > 0));
        row[change > 0 ? "up" : "down"].show();
        keep_clear();
    }
}

/// The rows stand in the middle of the screen or, where they would cover what the change is shown against (the rows
/// of a piece's attributes, a control, a note), in the nearest place above, below or beside that covers nothing.
void ui_attr_change::keep_clear() {
    rect& column = *rect::of(at("root"));
    if (!m_home) m_home = column.offset();
    std::vector<node*> rows;
    for (node* row : column.owner().children())
        if (row->is_active()) rows.push_back(row);
    // The figures beside them change as they come, so they keep well away from them.
    constexpr float k_gains_margin = 16;
    place_clear(column, *m_home, rows, owner(),
                {.m_most_rise = std::numeric_limits<float>::max(), .m_sideways = true, .m_margin = k_gains_margin});
}

void ui_att_detailed::on_enable() {
    unit_data& hero = profile().hero();
    for (const e_unit_attribute each : all_attributes()) {
        const std::string name = std::to_string(each);
        if (!m_root->find(name)) view(m_root).add_row(m_root->at("1"))->set_name(name);

        std::string value = attribute_text(each, hero.get_att(each));
        if (each <= e_max_mp)
            value = fmt::format("{}/{}", number_text(each == e_max_hp ? hero.get_hp() : hero.get_mp(), "F0"), value);
        view(m_root, name)["name"].text(attribute_name(each));
        view(m_root, name)["value"].text(value);
    }
}

}  // namespace dw
