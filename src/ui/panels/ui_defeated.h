#pragma once

#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

enum class e_defeated_reason;

/// Ends a lost run: revive for an ad, try again, or go home, perhaps straight to a place that makes the hero stronger.
class ui_defeated : public component {
public:
    void on_first_enable() override;
    void on_enable() override;

    void Init(e_defeated_reason reason);

private:
    void record_defeat();
    void go_home();
    void restart_map();
    void revive();
    void show_bag();
    void show_detail(const item_ptr& citem);
    void hold(const item_ptr& citem);

    item_ptr m_hold_item;
};

/// A chapter is won: stay on the map, or go home.
class ui_win : public component {
public:
    void on_first_enable() override;
    void on_enable() override;
    void on_disable() override;
};

/// Asks whether to leave the dungeon; on yes the hero goes home between `leaving` and `left`, either of which may be
/// empty.
void confirm_leaving(const callback& leaving, const callback& left);

}  // namespace dw
