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

/// When a drag ends over a node below it, that node becomes its child and moves to its middle.
class drop_slot : public component, public pointer_target {
public:
    using implies = rect;

    bool on_drop(const pointer_event& happening) override;

    static void SetPos_Parent(node& targetods, node& parent);
};

}  // namespace dw
