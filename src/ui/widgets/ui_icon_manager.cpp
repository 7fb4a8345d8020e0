/*
 * Five pools, one for each kind of icon, are served by two templates: obtain takes a matching icon
 * out of its pool or instantiates one, and recover resets a returned icon and stores it. The key
 * is the object the icon shows, compared by pointer, so an equal but separate item gets an icon of
 * its own. The create functions fill the icon again even when it was reused, since the pool
 * vouches only for the object and not for its present state.
 */
#include "ui/widgets/ui_icon_manager.h"

#include "platform/scene/node_template.h"
#include "platform/tween/tween.h"
#include "platform/widgets/controls/button.h"
#include "ui/widgets/icons.h"

namespace dw {
namespace {

constexpr float k_large_side = 128;
constexpr float k_small_side = 90;

/// The pooled icon whose `bound` field is `wanted`, or else a new one bound to it.
template <class Icon, class Bound>
Icon& obtain(std::vector<ref<Icon>>& pool, Bound Icon::*bound, const Bound& wanted, std::string_view pattern) {
    // Emptied and doomed references go first, because the search below dereferences every entry
    // that is left.
    std::erase_if(pool, [](const ref<Icon>& each) { return !each || each->is_doomed(); });
    const auto found = std::ranges::find_if(pool, [&](const ref<Icon>& each) { return (*each).*bound == wanted; });
    if (found == pool.end()) {
        Icon& made = instantiate(pattern).at<Icon>(".");
        made.*bound = wanted;
        return made;
    }
    // The icon is reached through the iterator before the erase, which makes the iterator invalid.
    Icon& reused = **found;
    pool.erase(found);
    reused.owner().set_active(true);
    return reused;
}

}  // namespace

DW_COMPONENT(ui_icon_manager);

node& ui_icon_manager::create_item_icon(const item_ptr& citem, bool frame) {
    ui_item_icon& icon = obtain(m_item_recover, &ui_item_icon::m_item, citem, "ui/item_icon");
    icon.init(citem);
    icon.set_frame(frame);
    return icon.owner();
}

node& ui_icon_manager::create_skill_icon(const std::shared_ptr<skill>& cskill) {
    ui_skill_icon& icon = obtain(m_skill_recover, &ui_skill_icon::m_skill, cskill, "ui/skill_icon");
    icon.init();
    return icon.owner();
}

node& ui_icon_manager::create_stone_icon(const std::shared_ptr<stone>& cstone) {
    ui_stone_icon& icon = obtain(m_stone_recover, &ui_stone_icon::m_stone, cstone, "ui/stone_icon");
    icon.init();
    return icon.owner();
}

node& ui_icon_manager::create_gune_icon(const s_t_gune& gune, const std::shared_ptr<unit_data>& cunit) {
    ui_gune_icon& icon = obtain(m_gune_recover, &ui_gune_icon::m_gune, &gune, "ui/gune_icon");
    // The unit is no part of the key, so a reused icon may still hold the one from its last use.
    icon.m_unit = cunit;
    icon.init();
    return icon.owner();
}

node& ui_icon_manager::create_skill_book_icon(const s_t_skill_book& skill_book) {
    auto& icon = obtain(m_skill_book_recover, &ui_skill_book_icon::m_skill_book, &skill_book, "ui/skill_book_icon");
    icon.init();
    return icon.owner();
}

template <class Icon>
bool ui_icon_manager::recover(node& icon, std::vector<ref<Icon>>& pool, float side) {
    const ref<Icon> kind = icon.get<Icon>();
    if (!kind) return false;
    // A second return of the same icon changes nothing and still counts as handled. Without this
    // the pool could list one icon twice and give it to two panels.
    if (std::ranges::count(pool, kind) > 0) return true;

    if (const ref<button> clicks = icon.get<button>()) {
        clicks->m_on_click.clear();
        clicks->set_enabled(true);
        clicks->set_interactable(true);
    }
    if (const ref<pointer_events> drags = icon.get<pointer_events>()) drags->clear_drag();
    tween::kill(icon);
    icon.set_active(false);
    icon.set_parent(m_recover_root);
    icon.get<rect>()->set_size(vec2(side));

    // Most display items are never asked for again, so their icons would pile up for ever.
    if (pool.size() >= k_pool_size) {
        // New entries join at the back, so the front has waited longest; at 160 entries the next
        // return destroys it.
        if (pool.front()) pool.front()->owner().destroy();
        pool.erase(pool.begin());
    }
    pool.push_back(kind);
    return true;
}

void ui_icon_manager::remove_icon(node& icon) {
    if (icon.is_doomed()) return;
    // The chain stops at the first pool whose kind the node has; a node of no kind passes through
    // all five untouched.
    recover(icon, m_item_recover, k_large_side) || recover(icon, m_skill_recover, k_large_side) ||
        recover(icon, m_stone_recover, k_large_side) || recover(icon, m_gune_recover, k_small_side) ||
        recover(icon, m_skill_book_recover, k_small_side);
}

void ui_icon_manager::remove_child_icon(node& root) {
    for (node* each : root.children()) {
        // Only children are tested for being active: the node that the caller passes is handed
        // back even when it is hidden.
        if (each->is_active()) remove_child_icon(*each);
    }
    remove_icon(root);
}

}  // namespace dw
