#pragma once

#include "platform/physics/collider.h"
#include "player/items/item_fwd.h"

namespace dw {

class unit_player;

/// An item lying in the world. It can be touched from a second after it appears, and flies to the hero once claimed.
class item_drop : public component, public trigger_listener {
public:
    void fields(field_list& f) override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void on_trigger_enter(collider& other) override;
    void on_trigger_exit(collider& other) override;

    /// Takes the row and count from an item, for a drop that has none of its own.
    void Init(const item& citem);
    /// Lets the hero touch it.
    void open();

    int m_item_id = 0;  ///< With the count, what a drop placed by a map gives.
    int m_item_num = 1;
    ref<node> m_ui_name_root;
    ref<node> m_ui_name;        ///< The name label; it starts hidden.
    ref<unit_player> m_player;  ///< Setting this claims the drop.
    item_ptr m_item;

private:
    void make_item();
    void make_label();
};

}  // namespace dw
