#pragma once

#include <map>

#include "platform/scene/node.h"

namespace dw {

/// Offers the usable items of the bag that are not on the quick bar yet.
class ui_select_item : public component {
public:
    void on_first_enable() override;

    /// `click_action` is given the chosen item id.
    void Init(const std::function<void(int)>& click_action);
    void close();

    /// What it would offer: the count in the bag, by item id.
    static std::map<int, int> candidates();
};

}  // namespace dw
