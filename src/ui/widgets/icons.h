#pragma once

#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

// The five kinds of icon that `ui_icon_manager` makes.

namespace dw {

class skill;
class unit_data;
struct s_t_gune;
struct s_t_skill_book;

/// An item on the glow of its quality, with its count and marks. Panels switch its children "selected" and "equiped".
class ui_item_icon : public component {
public:
    void fields(field_list& f) override;

    void init(const item_ptr& citem);
    /// Draws the item's present state, without any mark that a panel has set.
    void restart();

    void set_frame(bool frame);
    void set_unavailable(bool unavailable);
    void set_lock(bool islock);
    void set_create(bool canCreate);
    /// A count of 1 is not shown.
    void SetNum(int num);
    void SetNum(int has, int need);
    /// The piece's own level, and the enhancement of the slot that it is worn in.
    void SetEquip(bool show_level, bool show_enhance);

    item_ptr m_item;

private:
    void SetStatus();
    void SetColor();
    void set_title();

    std::vector<std::string> m_fragments;  ///< The marks of fragments, from quality 2 up.
};

/// A skill with its cooldown; dimmed while the hero is short of mana, locked while skills are blocked.
class ui_skill_icon : public component {
public:
    void update() override { SetCool(); }

    void init();
    void SetCool();

    std::shared_ptr<skill> m_skill;
};

class ui_stone_icon : public component {
public:
    void init();

    std::shared_ptr<stone> m_stone;
};

/// A set talent with the count of worn pieces that carry it.
class ui_gune_icon : public component {
public:
    void fields(field_list& f) override { f("lock", m_lock); }

    void init();

    const s_t_gune* m_gune = nullptr;
    std::shared_ptr<unit_data> m_unit;
    color m_lock = k_white;  ///< The tint while too few are worn.
};

/// A node of the talent tree: dark until it is learned.
class ui_skill_book_icon : public component {
public:
    void init();

    const s_t_skill_book* m_skill_book = nullptr;
};

}  // namespace dw
