#pragma once

#include "ui/framework/ui_manager.h"
#include "ui/framework/view.h"

namespace dw {

class ui_charactor;
class ui_player_bag_gune;
class ui_player_bag_skill;

/// The hero's panel: the character sheet beside the bag, the skills or the set talents, and the crafting and handbook
/// pages. Closing it saves.
class ui_player_bag : public component, public INpcTalk, public IMessage {
public:
    void fields(field_list& f) override;
    void methods(method_list& m) override { m("click", this, &ui_player_bag::click); }
    void on_first_enable() override;
    void on_enable() override { init(); }
    void message(const s_message& message) override;

    /// 0 the bag, 1 skills, 2 crafting, 3 set talents, 4 the handbook. A locked page leaves the last one showing.
    bool show_tab(int index) override;
    bool select_page(int index);
    /// "close", "stones" for the loadout panel, or what the character sheet understands.
    void click(std::string_view value);

private:
    void select_page(std::string_view name);
    void init();
    /// Fills the page if it has changed since it was last filled.
    void refresh_page(std::string_view name);
    void update_badges() const;
    void show_items();
    void add_item(const item_ptr& citem, view cell);
    void close();

    // What a click on an item opens (ui_player_bag_items.cpp)
    void item_des(const item_ptr& citem, view icon);
    void offer_action(const item_ptr& citem, bool may_drop, std::string_view caption_key, callback action);
    void equip_des(const item_ptr& citem, vec3 from);
    void put_on(const item_ptr& citem, vec3 from);
    void identify(const item_ptr& citem, vec3 from);
    void use_item(const item_ptr& citem);
    void build(const item_ptr& citem);
    void pour_oil(const item_ptr& citem);
    void open(const item_ptr& citem, const item_list& contents);
    void compose(const item_ptr& fragments, vec3 from);

    ref<ui_charactor> m_sheet;
    std::vector<ref<node>> m_pages;   ///< Those beside the character sheet.
    std::vector<ref<node>> m_pages2;  ///< Those that take its place too.
    ref<node> m_item;                 ///< Holds the bag's cells.
    ref<ui_player_bag_skill> m_skill_page;
    ref<ui_player_bag_gune> m_gune;
    int m_select_page = 0;
    /// The pages beside the sheet that have changed while hidden, to be filled when next shown.
    bool m_items_stale = false, m_skills_stale = false, m_gunes_stale = false;
};

}  // namespace dw
