/*
 * Fills one of two wheels with maps and describes the one that is selected. Init picks the wheel
 * by type, builds its entries the first time and refreshes their locks and marks each time, then
 * scrolls to the furthest unlocked map. The wheel reports its selection to show_title, which fills
 * the title, the text and the button shared by both wheels. The picture of an entry and that
 * button both end in choose.
 */
#include "panels/shop/adventure/ui_main_chapter.h"

#include "panels/shop/adventure/ui_challenge.h"
#include "panels/shop/shop_panel.h"
#include "platform/widgets/controls/scroll.h"
#include "player/missions/task_manager.h"

namespace dw {
namespace {

constexpr int k_sound_turn = 106;

// The wheel is the parent of the node that holds the entries.
carousel& wheel_of(const node& root) { return root.at<carousel>(".."); }

// A locked map only gives a tip. The number in it is one below the stored parameter: a parameter
// of 5 is told as 4.
void choose(const s_t_map& map) {
    map.m_unlock() ? ui().show_challenge(map) : game().show_tip(tr_with("100280", map.m_unlock_parm - 1));
}

}  // namespace

DW_COMPONENT(ui_main_chapter);

void ui_main_chapter::fields(field_list& f) {
    f("root", m_root);
    f("root_challenge", m_root_challenge);
    f("sub", m_sub);
}

void ui_main_chapter::on_first_enable() {
    view(this, "close").on_click(with_sound(ui_sound::k_button, [] { ui().hide(); }));
}

void ui_main_chapter::Init(int type) {
    view(m_root->parent()).show(type == k_story);
    view(m_root_challenge->parent()).show(type == k_challenges);
    if (type != k_story && type != k_challenges) return;

    std::vector<const s_t_map*> maps;
    if (type == k_story) {
        for (const s_t_map& map : config().m_main_chapter) {
            // The camp's chapters are no place to travel to from here, so with the limit at 2,
            // chapter 1 gets no entry.
            if (map.m_id >= k_first_dungeon_chapter) maps.push_back(&map);
        }
    } else {
        for (const s_t_map& map : config().m_chapter) maps.push_back(&map);
    }
    node& root = type == k_story ? *m_root : *m_root_challenge;
    entries& list = type == k_story ? m_main_chapters : m_challenges;
    // Entries are built once and kept for later openings. They hold pointers to the
    // configuration's rows, which must therefore stay in place as long as the panel does.
    if (list.empty()) build(root, list, maps);
    view(this, "heading/title").text(tr(type == k_story ? "adventure_chapters" : "adventure_challenges"));
    update_chapters(root, list);
}

void ui_main_chapter::build(node& root, entries& list, const std::vector<const s_t_map*>& maps) {
    for (const s_t_map* map : maps) {
        const view entry = view(root).add_row(m_sub);
        entry->set_name(std::to_string(map->m_id));
        entry["icon_sub"].picture(map->m_icon()).on_click(with_sound(ui_sound::k_button, [map] { choose(*map); }));
        list.emplace_back(*entry, map);
    }
    // Set before Init scrolls the wheel, so that a selection made by that scroll is already
    // handled. The list is captured by reference, which works because it is a member of this
    // panel.
    wheel_of(root).m_on_select.set(this, [this, &list](node& selected) { show_title(selected, list); });
}

void ui_main_chapter::update_chapters(node& root, const entries& list) {
    int unlocked = 0;
    for (const auto& [entry, map] : list) {
        const view icon = view(entry, "icon_sub").grey(!map->m_unlock());
        icon["lock"].show(!map->m_unlock());
        icon["complete"].show(game().m_task_manager->is_complete(*map));
        unlocked += map->m_unlock();
    }
    // Counts become an index here: with three maps unlocked the wheel turns to index 2, and with
    // none the max keeps it at 0. This relies on the unlocked maps standing first in the list.
    wheel_of(root).scroll_to(std::max(unlocked - 1, 0));
}

void ui_main_chapter::show_title(const node& selected, const entries& list) {
    // An arrow that would turn past either end of the wheel is not offered.
    const auto place = std::ranges::find(list, &selected, [](const auto& each) { return each.first.get(); });
    const view wheel = view(&wheel_of(*selected.parent()));
    wheel["previous"].show(place != list.begin());
    wheel["next"].show(place != list.end() && place + 1 != list.end());
    for (const auto& [entry, map] : list) {
        // Only the picture in front can be clicked; the ones beside it are for looking at.
        entry->at<button>("icon_sub").set_interactable(entry == &selected);
        if (entry != &selected) continue;
        view(this, "image/title").text(map->m_name);
        view(this, "des").text(map->m_des);
        // Only a locked chapter explains its lock here. A locked challenge shows neither this line
        // nor the button.
        view(this, "unlock")
            .text(tr_with("t_localization_369", map->m_unlock_parm - 1))
            .show(!map->m_unlock() && !map->is_challenge());
        view(this, "go").show(map->m_unlock()).on_click(with_sound(ui_sound::k_button, [map = map] { choose(*map); }));
        // The sound plays only when the map differs from the last one shown, so refreshing the
        // same entry is silent. Both wheels share current_main, so changing from one wheel to the
        // other sounds too.
        if (std::exchange(current_main, map) != map) game().play_sound(k_sound_turn);
    }
}

}  // namespace dw
