/*
 * Gives the character panels their common moves: flying an icon, offering help, switching pages
 * and tabs, filling an item grid and opening a pop-up with one action. The functions keep no state
 * of their own; they act on the views they are given and on pop-ups shared through the game
 * object. Handlers that run later hold copies of their callbacks, and the pop-up buttons register
 * theirs with the page that asked.
 */
#include "panels/character/shared/page_parts.h"

#include "core/sys.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/button.h"
#include "player/local_flags.h"
#include "ui/framework/ui_manager.h"
#include "ui/widgets/info_popups.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_icon_manager.h"
#include "ui/widgets/ui_item_detailed.h"

namespace dw {
namespace {

constexpr float k_flight_time = 0.5F;
constexpr float k_flying_size = 88;
constexpr size_t k_list_columns = 5;
constexpr size_t k_list_rows = 6;

}  // namespace

vec3 centre_of(view widget) { return {widget.as<rect>().world_box().centre(), 0}; }

void icon_move(view page, const item_ptr& citem, view from, view to, const callback& landed) {
    icon_move(page, citem, centre_of(from), to, landed);
}

void icon_move(view page, const item_ptr& citem, vec3 start, view to, const callback& landed) {
    const view icon = page.add_item(citem, false);
    // Scales the icon to a fixed flying width: one that is 110 wide gets 88 / 110 = 0.8.
    icon->set_local_scale(k_flying_size / icon.as<rect>().size().x);
    icon->set_position(start);
    ui().set_mask(true);
    tween::move(*icon, centre_of(to), k_flight_time).then([icon, landed] {
        // The mask is lifted and the icon destroyed before the callback runs, so the callback may
        // start another flight, whose own mask then stays on.
        ui().set_mask(false);
        icon->destroy();
        landed();
    });
}

void offer_help(view button, const std::string& title_key, const std::string& text_key,
                const std::string& first_visit) {
    // Captures by value because the button keeps this handler after the function has returned.
    const auto show_help = [=] { game().m_introduce_detailed->show(tr(title_key), tr(text_key)); };
    button.on_click(show_help);
    if (!first_visit.empty() && first_time(first_visit)) show_help();
}

// A name that matches no page hides them all and plays no sound.
void show_page(const std::vector<ref<node>>& pages, std::string_view name) {
    // The old page goes first: two pages may share the hero's preview.
    for (const ref<node>& page : pages) {
        if (page->name() != name) page->set_active(false);
    }
    for (const ref<node>& page : pages) {
        if (page->name() != name) continue;
        // Only one page is ever switched on, so this also holds while the host is still closed.
        if (!page->is_active()) game().play_sound(page_sound::k_page);
        page->set_active(true);
    }
}

void light_tab(view menu, std::string_view name) {
    for (node* tab : menu->children()) {
        view(*tab, "effect").show(tab->name() == name);
        view(*tab, "select").show(tab->name() == name);
    }
}

void replay(view effect) { effect.hide().show(); }

void list_items(view list, const item_list& items, const item_action& on_click) {
    item_list cells = items;
    // Rounds up to whole rows of five and never below six rows: up to 30 items give 30 cells, and
    // 31 items give 7 rows, or 35 cells.
    const size_t rows = std::max(k_list_rows, (items.size() + k_list_columns - 1) / k_list_columns);
    cells.resize(rows * k_list_columns);
    int index = 0;
    std::vector<std::pair<ref<node>, callback>> fills;
    const view root = list["items/root"];
    root.list(list["grid"], cells, [&](view cell, const item_ptr& citem) {
        // Empty cells are numbered too, so a name is the cell's position in the grid. They get no
        // icon and no click handler.
        cell->set_name(std::to_string(index++));
        if (!citem) return;
        // Copies the cell, the item and the click action, so a fill does not depend on the locals
        // of this function.
        fills.emplace_back(*cell, [=] {
            const view icon = cell["icon"].add_item(citem);
            icon["equiped"].show(citem->is_worn());
            // Items that are not equipment count as having 0 stars, which hides the mark.
            const int stars = citem->m_equip ? citem->m_equip->m_star : 0;
            cell["star"].show(stars > 0).text(stars);
            icon.on_click([=] { on_click(citem, icon); });
        });
    });
    fill_in_sight(root, fills);
}

void offer_piece(component& page, const item_ptr& piece, std::string_view caption_key, const callback& action) {
    // The pop-up is hidden before the action runs. In the other order, an action that opens the
    // same shared pop-up again would see it closed at once.
    game().m_equip_detailed->show_alone(piece).show_button(tr(caption_key)).m_on_click.add(&page, [action] {
        game().m_equip_detailed->hide();
        action();
    });
}

void offer_to_choose(component& page, const item_ptr& piece, const callback& choose) {
    // The piece must be equipment. A resonating one gets a button that looks disabled but still
    // takes clicks, so that pressing it can explain the refusal.
    if (!piece->m_equip->m_resonance) return offer_piece(page, piece, "t_back_button_02", choose);
    ui_equip_des& card = game().m_equip_detailed->show_alone(piece);
    card.show_disabled_button(tr("t_localization_179")).m_on_click.add(&page, [] { refuse("100162"); });
}

void offer_item(component& page, const item_ptr& citem, std::string_view caption_key, const callback& action) {
    game().m_item_detailed->show(citem, nullptr, false);
    game().m_item_detailed->show_button(tr(caption_key)).m_on_click.add(&page, [action] {
        game().m_item_detailed->hide();
        action();
    });
}

void set_att_value(const std::vector<ref<node>>& lines, e_unit_attribute att, float value) {
    const auto line = std::ranges::find_if(lines, [](const ref<node>& each) { return !each->is_active(); });
    // Lines are taken in order by being hidden, so a caller has to hide them all before writing a
    // new set. Once every line is in use, further attributes are left out.
    if (value == 0 || line == lines.end()) return;
    view(*line).show().text(fmt::format("+{} {}", attribute_text(att, value), attribute_name(att)));
}

}  // namespace dw
