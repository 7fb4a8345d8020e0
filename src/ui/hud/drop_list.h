#pragma once

#include "platform/widgets/rect.h"

namespace dw {

class item_drop;

/// A row for each drop within the hero's reach that waits to be picked up by hand.
class drop_list : public component {
public:
    void fields(field_list& f) override { f("sub", m_sub); }
    void update() override;

private:
    struct entry {
        ref<item_drop> m_drop;
        ref<node> m_row;
    };

    node& create_drop(item_drop& drop);

    ref<node> m_sub;
    std::vector<entry> m_drops;
};

/// Takes in whatever lies under the pointer when a drag ends over it.
class drop_slot : public component, public pointer_target {
public:
    using implies = rect;

    void on_pointer_enter(const pointer_event&) override { is_in = true; }
    void on_pointer_exit(const pointer_event&) override { is_in = false; }
    bool on_drop(const pointer_event& happening) override;

    static void SetPos_Parent(node& targetods, node& parent);

private:
    bool is_in = false;
};

}  // namespace dw
