#pragma once

#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

class skill;
class ui_gune_icon;
class ui_item_icon;
class ui_skill_book_icon;
class ui_skill_icon;
class ui_stone_icon;
class unit_data;
struct s_t_gune;
struct s_t_skill_book;

/// Makes the icons of all panels. One that is handed back waits in a pool and is reused for the very same object.
/// The caller puts an icon in its place, most simply with `view::add_icon`.
class ui_icon_manager : public component {
public:
    /// Each pool keeps so many; the one that has waited longest makes room.
    static constexpr size_t k_pool_size = 160;
    static inline ref<ui_icon_manager> _instance;

    void fields(field_list& f) override { f("recover_root", m_recover_root); }
    void on_create() override { _instance = this; }

    node& create_item_icon(const item_ptr& citem, bool frame);
    node& create_skill_icon(const std::shared_ptr<skill>& cskill);
    node& create_stone_icon(const std::shared_ptr<stone>& cstone);
    node& create_gune_icon(const s_t_gune& gune, const std::shared_ptr<unit_data>& cunit);
    node& create_skill_book_icon(const s_t_skill_book& skill_book);

    /// Hands an icon back, without its listeners and tweens. A node that is no icon is left alone.
    void remove_icon(node& icon);
    /// Hands back every icon below `root` but those that their panel has hidden.
    void remove_child_icon(node& root);

private:
    template <class Icon>
    bool recover(node& icon, std::vector<ref<Icon>>& pool, float side);

    ref<node> m_recover_root;
    std::vector<ref<ui_item_icon>> m_item_recover;
    std::vector<ref<ui_skill_icon>> m_skill_recover;
    std::vector<ref<ui_stone_icon>> m_stone_recover;
    std::vector<ref<ui_gune_icon>> m_gune_recover;
    std::vector<ref<ui_skill_book_icon>> m_skill_book_recover;
};

inline ui_icon_manager& ui_icons() { return *ui_icon_manager::_instance; }

}  // namespace dw
