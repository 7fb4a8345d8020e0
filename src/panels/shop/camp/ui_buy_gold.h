#pragma once

#include "platform/scene/node.h"

namespace dw {

/// The overlay that trades diamonds for gold, so many times a day.
class ui_buy_gold : public component {
public:
    void on_first_enable() override;

    /// Shows and fills it.
    void init();

private:
    bool buy_gold();
};

}  // namespace dw
