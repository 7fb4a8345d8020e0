#pragma once

#include "platform/scene/node.h"

namespace dw {

/// The hub: the buttons over the camp that lead to its keepers, the adventures and the chests.
class ui_camp : public component {
public:
    void methods(method_list& m) override { m("click", this, &ui_camp::click); }
    void on_first_enable() override;

    void Init(bool show);
    /// Whether a keeper has a button. All of them are at the camp from the first day.
    static bool show_npc(int /*unit_id*/) { return true; }

private:
    void click();
};

}  // namespace dw
