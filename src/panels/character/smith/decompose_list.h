#pragma once

#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

/// The overlay that lists what a decomposition returned, a row each frame.
class decompose_list : public component {
public:
    void fields(field_list& f) override { f("sub", m_sub); }
    void show(const item_list& items);

private:
    task<> add_rows(item_list items);
    void CreateSub(const item& drop);

    ref<node> m_sub;
    routine m_listing;
};

}  // namespace dw
