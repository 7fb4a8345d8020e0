/*
 * Carries out what panels do to their nodes: find a widget, change it, and answer a view so that
 * calls chain. A view holds nothing but a pointer, so whatever must outlast a call lives
 * elsewhere: original colours and button looks in the `theme_colors` service, purse marks in a
 * component on the node, waiting fills in a named timer on the list. Prices given as an item and
 * an amount go through `mark_by_purse`, which draws them at once and again on a purse message.
 * Icons come from `ui_icons()` and are handed back before rows are destroyed.
 */
#include "ui/framework/view.h"

#include <optional>

#include "core/data/game_data.h"
#include "core/message_center.h"
#include "core/sys.h"
#include "platform/scene/markup.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/scroll.h"
#include "platform/widgets/image.h"
#include "platform/widgets/label.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/rect.h"
#include "player/items/item.h"
#include "player/player.h"
#include "ui/widgets/ui_equip_detailed.h"
#include "ui/widgets/ui_icon_manager.h"
#include "ui/widgets/ui_item_detailed.h"

namespace dw {
namespace {

/// The timer of `fill_in_sight`.
constexpr std::string_view k_fill_timer = "fill_in_sight";

/// How a button looks: its box and its caption.
struct button_dress {
    shade m_back, m_border;
    color m_lip{0}, m_ink{0};
};

struct theme_colors : service {
    std::map<std::string, color, std::less<>> m_known;
    /// The colour that each price label was made with; a label that has gone gives its place to the next.
    std::vector<std::pair<ref<label>, color>> m_price_inks;
    /// The same for the dress of each button that `ready` has changed.
    std::vector<std::pair<ref<node>, button_dress>> m_dresses;
    // Empty until a button is first dressed as disabled; the theme is expanded for it once and the
    // result kept.
    std::optional<button_dress> m_disabled;
};

/// The dress of the theme's "disabled" button, read from the theme itself.
const button_dress& disabled_dress() {
    std::optional<button_dress>& known = use<theme_colors>().m_disabled;
    if (known) return *known;
    const markup asked{"button", {{"style", "disabled"}}, {}, "the theme's disabled button"};
    const markup made = expand_markup(asked);
    const auto part = [&](std::string_view tag) -> const markup& {
        const auto found = std::ranges::find(made.m_children, tag, &markup::m_tag);
        if (found == made.m_children.end()) fail("the theme's disabled button has no <{}>", tag);
        return *found;
    };
    // What the style sets on the button itself overrides what its box was given.
    const markup& box = part("image");
    // The second argument only tells which type to read. Its value is ignored, so `shade{}` below
    // is no fallback.
    const auto box_field = [&]<class T>(std::string_view name, T) {
        return made.find(name) ? made.get<T>(name) : box.get<T>(name);
    };
    return known.emplace(button_dress{box_field("back", shade{}), box_field("border", shade{}),
                                      box_field("lip", color{0}), part("label").get<color>("color")});
}

/// The messages that say that the player's belongings changed.
bool is_purse_change(std::string_view message) {
    // Marks answer to these two messages alone, so code that changes what the player owns has to
    // send one of them for open prices to follow.
    return message == "updata_res" || message == "restart_ui_player_bag_item";
}

/// What `mark_by_purse` leaves on a node.
class purse_mark : public component, public IMessage {
public:
    void on_create() override { bus().add_handle(this); }
    void message(const s_message& message) override {
        // A message that comes while the node is not live is passed over, not saved up for when it
        // is shown again.
        if (m_mark && is_live() && is_purse_change(message.m_type)) m_mark();
    }

    callback m_mark;
};

const s_t_attr_show& display_row(e_unit_attribute attribute) {
    return need(config().get_t_attr_show(attribute), "an attribute's display row");
}

}  // namespace

view view::show(bool shown) const {
    m_node->set_active(shown);
    return *this;
}

view view::text(std::string value) const {
    const ref<label> found = m_node->get_below<label>();
    (found ? *found : as<label>()).set_text(std::move(value));
    return *this;
}

// The colour is noted at the first call for a label, before this method has touched it. A `tint`
// made after that is not noted, so the next affordable call puts the older colour back.
view view::price_ink(bool affordable) const {
    ref<label> found = m_node->get<label>();
    if (!found) found = m_node->get_below<label>();
    label& price = found ? *found : as<label>();
    auto& inks = use<theme_colors>().m_price_inks;
    std::erase_if(inks, [](const auto& each) { return !each.first; });
    auto known = std::ranges::find_if(inks, [&](const auto& each) { return each.first == &price; });
    if (known == inks.end()) known = inks.insert(inks.end(), {ref<label>(price), price.m_color});
    price.m_color = affordable ? known->second : theme_color("bad");
    return *this;
}

view view::price_ink(int item_id, int amount) const {
    // The mark may run long after this call, so it keeps a ref, which tells when the node has
    // gone; a view is a bare pointer and could not.
    const ref<node> price(*m_node);
    mark_by_purse(*this, [price, item_id, amount] {
        if (price) view(price).price_ink(profile().has_item(item_id, amount));
    });
    return *this;
}

view view::ready(bool can) const {
    const ref<image> box = m_node->get<image>();
    const ref<label> caption = m_node->get_below<label>();
    auto& dresses = use<theme_colors>().m_dresses;
    std::erase_if(dresses, [](const auto& each) { return !each.first; });
    auto known = std::ranges::find_if(dresses, [&](const auto& each) { return each.first == m_node; });
    // Only the first call notes the look. After `ready(false)` twice, `ready(true)` still restores
    // what the button wore before the first of them.
    if (known == dresses.end()) {
        button_dress made;
        if (box) made = {box->m_back, box->m_border, box->m_lip};
        if (caption) made.m_ink = caption->m_color;
        known = dresses.insert(dresses.end(), {ref<node>(*m_node), made});
    }
    const button_dress& dress = can ? known->second : disabled_dress();
    if (box) {
        box->m_back = dress.m_back;
        box->m_border = dress.m_border;
        box->m_lip = dress.m_lip;
    }
    if (caption) caption->m_color = dress.m_ink;
    return *this;
}

view view::tint(color value) const {
    const ref<label> text = m_node->get<label>();
    (text ? *text : as<graphic>()).m_color = value;
    return *this;
}

view view::picture(std::string_view path) const {
    as<image>().set_picture(is_blank(path) ? "" : path);
    return *this;
}

view view::grey(bool greyed) const {
    as<graphic>().m_grey = greyed;
    return *this;
}

view view::fill(float share) const {
    as<image>().m_fill = share;
    return *this;
}

view view::on_click(callback handler) const {
    event<>& clicks = as<button>().m_on_click;
    // The node itself is the key of the handler, so this drops just the one added here before. An
    // empty `handler` therefore leaves the button without one.
    clicks.remove(m_node);
    if (handler) clicks.add(m_node, std::move(handler));
    return *this;
}

view view::clear() const {
    // Waiting fills were meant for the rows that are about to go.
    m_node->cancel(k_fill_timer);
    // Before the loop, or icons that belong to the factory would be destroyed along with the rows.
    ui_icons().remove_child_icon(*m_node);
    for (node* each : m_node->children()) {
        if (each->is_active()) each->destroy();
    }
    return *this;
}

// The copy is switched on even when the pattern is inactive, and being active is what lets `clear`
// tell a row from a pattern.
view view::add_row(view pattern) const { return view(pattern->clone(m_node)).show(); }

view view::add_icon(node& icon) const {
    icon.set_parent(m_node);
    icon.reset_local();
    icon.set_active(true);
    const ref<grid> cells = m_node->get<grid>();
    const vec2 room = (cells ? cells->m_cell : as<rect>().size()) / icon.at<rect>(".").size();
    // The smaller ratio keeps the icon's proportions and fits it both ways: a 50 by 50 icon in a
    // 100 by 80 cell gets min(2, 1.6) = 1.6.
    icon.set_local_scale(std::min(room.x, room.y));
    return icon;
}

view view::add_item(const item_ptr& citem, bool frame) const {
    return add_icon(ui_icons().create_item_icon(citem, frame));
}

// Unlike `clear`, this leaves the node's other children alone.
view view::show_item(const item_ptr& citem, bool frame) const {
    ui_icons().remove_child_icon(*m_node);
    return add_item(citem, frame);
}

view view::cost(int item_id, int amount) const {
    (*this)["icon"].picture(need(config().get_t_item(item_id), "the item of a price").m_icon);
    const view shown = (*this)["num"].text(amount);
    const ref<node> number(*shown);
    // An affordable cost takes the theme's "good" colour here, whereas `price_ink` goes back to
    // the label's own.
    mark_by_purse(*this, [number, item_id, amount] {
        if (number) view(number).tint(good_or_bad(profile().has_item(item_id, amount)));
    });
    return show(amount > 0);
}

namespace {

/// Once a frame has been drawn. The frame in which the list was filled may still be ahead, when that happened between
/// frames.
void fill_later(node& list, std::vector<callback> fills) {
    if (fills.empty()) return;
    list.after(k_fill_timer, 0, [&list, fills = std::move(fills)]() mutable {
        // The second wait bears the same name as the first, so a single cancel stops the fills at
        // either stage. The lambda around it is mutable so that the fills can be moved on rather
        // than copied.
        list.after(k_fill_timer, 0, [fills = std::move(fills)] {
            for (const callback& fill : fills) fill();
        });
    });
}

}  // namespace

void fill_in_sight(view list, const std::vector<std::pair<ref<node>, callback>>& fills) {
    list->cancel(k_fill_timer);  // clearing does, but not every list is cleared
    // The rows may have just been added; without a rebuild their boxes would not yet show where
    // the layout puts them.
    rect::of(*list)->rebuild();
    const area sight = rect::of(*list->parent())->world_box();
    std::vector<callback> later;
    for (const auto& [cell, fill] : fills) {
        const area box = rect::of(*cell)->world_box();
        // Only the vertical span counts, and touching is enough: with sight from 0 to 100, a cell
        // from 100 to 140 is filled now and one from 101 to 141 waits.
        if (box.max.y >= sight.min.y && box.min.y <= sight.max.y)
            fill();
        else
            later.emplace_back([cell, fill] {
                // The row may have been destroyed by itself while its fill waited.
                if (cell) fill();
            });
    }
    fill_later(*list, std::move(later));
}

void fill_in_sight(view cells, const std::vector<callback>& fills) {
    cells->cancel(k_fill_timer);
    const grid& layout = cells.as<grid>();
    const vec2 sight = rect::of(*cells->parent())->size();
    // Further down, a grid that is short of its cells for a frame would pull the view up.
    const ref<scroll> view = cells->parent()->get<scroll>();
    // With 4 columns and 5 rows in sight, 20 of 50 fills run now and 30 wait. A grid without a
    // scroll view above it is treated as being at the top.
    const size_t at_once = view && !view->is_at_top()
                               ? fills.size()
                               : size_t(layout.columns_in(sight.x)) * size_t(layout.rows_in(sight.y));
    for (size_t i = 0; i < std::min(at_once, fills.size()); ++i) fills[i]();
    // The rest is copied, since the caller's vector may be gone when the timer fires, and stays in
    // order, as each fill appends its cell after the last.
    if (fills.size() > at_once) fill_later(*cells, {fills.begin() + std::ptrdiff_t(at_once), fills.end()});
}

void mark_by_purse(view where, callback mark) {
    // A node has one mark at most, so `cost` and `price_ink` on the same node would replace each
    // other's. An empty callback ends the marking.
    purse_mark& kept = where->get_or_add<purse_mark>();
    kept.m_mark = std::move(mark);
    if (kept.m_mark) kept.m_mark();
}

color theme_color(std::string_view name) {
    auto& known = use<theme_colors>().m_known;
    if (const auto found = known.find(name); found != known.end()) return found->second;
    const markup asked{"color", {{"value", fmt::format("@{}", name)}}, {}, "a theme colour"};
    // The right side is evaluated before the map is touched, so a name that fails to expand leaves
    // no entry behind.
    return known[std::string(name)] = expand_markup(asked).get<color>("value");
}

void refuse(std::string_view key) { game().show_tip(tr(key)); }

void count_down_while_shown(component& panel, const callback& tick) {
    constexpr std::string_view k_timer = "count_down";
    panel.cancel(k_timer);
    // Nothing stops the timer at the moment of hiding; the first beat after it finds the panel not
    // live and cancels. `tick` is captured by copy, because the caller's may be gone by then.
    panel.every(k_timer, 1, 1, [&panel, tick, k_timer] { panel.is_live() ? tick() : panel.cancel(k_timer); });
    tick();
}

// The flags are set, not counted: one release ends the hold, however many asked for it.
void pause_play(bool paused) { game().m_game_pause = game().m_time_event_pause = paused; }

// The item must not be null, as its type is read straight away.
void show_item_detail(const item_ptr& citem) {
    if (citem->type() == e_item_equip) {
        game().m_equip_detailed->show_alone(citem);
    } else {
        game().m_item_detailed->show(citem, nullptr, false);
    }
}

const std::string& attribute_name(e_unit_attribute attribute) { return display_row(attribute).m_text; }

std::string attribute_text(e_unit_attribute attribute, float value) {
    return number_text(value, display_row(attribute).m_form);
}

// Uses the same display form as `attribute_text`, so that number and text agree.
double attribute_shown(e_unit_attribute attribute, float value) {
    return shown_number(value, display_row(attribute).m_form);
}

}  // namespace dw
