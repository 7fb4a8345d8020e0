#pragma once

#include "platform/scene/node.h"
#include "player/items/item_fwd.h"

namespace dw {

/// Congratulates on a new hero level, and grants and saves the rewards of every level gained as it opens.
class ui_levelup : public component {
public:
    void fields(field_list& f) override { f("level_text", m_level_text); }
    void on_first_enable() override;

    void init(int pre, int now);
    /// Merges a reward into a list: resources without limit, other goods stack by stack.
    static void add_item(item_list& items, const item_ptr& citem);

private:
    ref<node> m_level_text;
};

}  // namespace dw
