#pragma once

#include "player/items/item.h"
#include "ui/framework/view.h"

// What the character panels have in common.

namespace dw {

/// The rows of the sound table that several of them play.
namespace page_sound {
inline constexpr int k_tap = 0;
inline constexpr int k_click = 1;
inline constexpr int k_anvil = 12;
inline constexpr int k_placed = 17;
inline constexpr int k_detail = 28;
inline constexpr int k_page = 30;
inline constexpr int k_anvil_twice = 32;
}  // namespace page_sound

using item_action = std::function<void(const item_ptr& citem, view icon)>;

/// The middle of a widget, in the world.
vec3 centre_of(view widget);

/// Flies the item's icon over `page` from one widget to another, with input blocked until it lands.
void icon_move(view page, const item_ptr& citem, view from, view to, callback landed);
void icon_move(view page, const item_ptr& citem, vec3 start, view to, const callback& landed);

/// Has the button open a help text. With a `first_visit` flag, the text also opens by itself once.
void offer_help(view button, const std::string& title_key, const std::string& text_key,
                const std::string& first_visit = {});

/// Shows one of the pages and hides the others, with a sound when it was not the one on show.
void show_page(const std::vector<ref<node>>& pages, std::string_view name);

/// Lights one tab of a strip, through the children "effect" and "select" of each.
void light_tab(view menu, std::string_view name);

/// Shows a hidden effect, or plays a shown one from its beginning.
void replay(view effect);

/// Fills a list ("items/root", of copies of "grid") with the items and enough empty cells to fill its window.
void list_items(view list, const item_list& items, const item_action& on_click);

/// Opens a piece's pop-up with one button; the pop-up closes when that is pressed.
void offer_piece(component& page, const item_ptr& piece, std::string_view caption_key, const callback& action);

/// The same with the button that chooses it for the blacksmith, which a resonating piece refuses.
void offer_to_choose(component& page, const item_ptr& piece, callback choose);

/// Opens the item pop-up with one button; the pop-up closes when that is pressed.
void offer_item(component& page, const item_ptr& citem, std::string_view caption_key, const callback& action);

/// The six attributes that sheets and previews list.
inline constexpr e_unit_attribute k_sheet_attributes[] = {e_max_hp,       e_max_mp,       e_physical_attack,
                                                          e_magic_attack, e_physical_def, e_magic_def};

/// Writes one attribute with its value on the first hidden line, as "+12 Health". A value of 0 takes no line.
void set_att_value(const std::vector<ref<node>>& lines, e_unit_attribute att, float value);

}  // namespace dw
