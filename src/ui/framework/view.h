#pragma once

#include "core/game.h"
#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

// What panels are written with; docs/interface.md shows them at work.

namespace dw {

class ui_item_icon;
enum e_unit_attribute : int;

/// A node of a panel, with the things that panels do to nodes. It is a plain reference: make one where it is used.
/// A path that the template lacks, or a node without the widget asked for, is a `fault`.
///
///     view(this, "frame/title").text(tr("t_gold_01"));
///     view(this, "frame/ok").show(affordable).on_click([this] { buy(); });
class view {
public:
    view(node& target) : m_node(&target) {}
    view(const ref<node>& target) : m_node(&*target) {}
    view(const component* owner) : m_node(&owner->owner()) {}
    view(view root, std::string_view path) : view(root[path]) {}

    view operator[](std::string_view path) const { return m_node->at(path); }
    /// The child named by that number.
    view operator[](int name) const { return m_node->at(std::to_string(name)); }
    node& operator*() const { return *m_node; }
    node* operator->() const { return m_node; }
    template <class T>
    T& as() const {
        return m_node->at<T>(".");
    }

    view show(bool shown = true) const;
    view hide() const { return show(false); }

    /// Sets its label, or else the first one below it, such as a button's caption.
    view text(std::string value) const;
    view text(std::int64_t number) const { return text(std::to_string(number)); }
    /// Colours its label or image.
    view tint(color value) const;
    /// Colours a price, its label or the first one below it: red while the player cannot pay it, else as it was made.
    view price_ink(bool affordable) const;
    /// The same for a price of `amount` of an item, marked again whenever the player's belongings change.
    view price_ink(int item_id, int amount) const;
    /// Dresses a button as the theme's "disabled" one while it cannot act, and as it was made while it can. It still
    /// takes clicks, so that its handler can say why not.
    view ready(bool can) const;
    view picture(std::string_view path) const;
    view grey(bool greyed) const;
    view fill(float share) const;

    /// Gives its button this handler in place of the last one given this way. It may capture the panel.
    view on_click(callback handler) const;

    /// Hands the icons below it back and destroys its rows. Inactive children, such as row patterns, stay.
    view clear() const;
    /// Appends an active copy of `pattern` and answers it.
    view add_row(view pattern) const;
    /// Rebuilds a list: `fill_row(row, entry)` for a copy of `pattern` for each entry.
    template <class Entries, class Fill>
    void list(view pattern, Entries&& entries, Fill fill_row) const {
        clear();
        for (auto&& entry : entries) fill_row(add_row(pattern), entry);
    }

    /// Puts an icon from the icon factory in it, scaled to fill it or, in a grid, one of its cells. Answers the icon.
    view add_icon(node& icon) const;
    view add_item(const item_ptr& citem, bool frame = true) const;
    /// The same in place of the icons that it holds.
    view show_item(const item_ptr& citem, bool frame = true) const;

    /// Fills a cost row ("icon" and "num") with a price, in red when the player is short, and marked again whenever
    /// the player's belongings change. Hides it for a price of 0.
    view cost(int item_id, int amount) const;

private:
    node* m_node;
};

/// Runs the fills of the cells of a scrolled list: at once for those in sight of the scroll view above `list`, and
/// once a frame has been drawn for the others, so that a long list opens at once. Filling the list again drops what
/// waits; so does destroying it.
void fill_in_sight(view list, const std::vector<std::pair<ref<node>, callback>>& fills);
/// The same for a scrolled grid whose fills each add a cell, in order: those that the top rows hold run at once, and
/// all when the view is not at the top.
void fill_in_sight(view cells, const std::vector<callback>& fills);

/// Runs `mark` now, and again whenever the player's resources or bag change while `where` is shown, whichever panel
/// changed them, until `where` is destroyed or given another mark. Costs, and the looks of the buttons that pay them,
/// are drawn this way, so that every open panel shows what the purse can pay.
void mark_by_purse(view where, callback mark);

/// A colour of the theme: "good", "bad", "text", "quiet", "off", "gold"...
color theme_color(std::string_view name);
inline color good_or_bad(bool good) { return theme_color(good ? "good" : "bad"); }

/// Tells the player why not, by text key.
void refuse(std::string_view key);

/// Calls `tick` now and then every second, until the panel is hidden. A second call replaces the first.
void count_down_while_shown(component& panel, const callback& tick);

/// Holds or releases both play and the map's time events.
void pause_play(bool paused);

/// Opens the pop-up that fits the item, without actions.
void show_item_detail(const item_ptr& citem);

const std::string& attribute_name(e_unit_attribute attribute);
/// A value in the attribute's display form.
std::string attribute_text(e_unit_attribute attribute, float value);
/// The value as that form shows it. A change that the player is told of is a difference of these.
double attribute_shown(e_unit_attribute attribute, float value);

}  // namespace dw
