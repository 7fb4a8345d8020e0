#pragma once

#include "platform/scene/node.h"

namespace dw {

/// The overlay that celebrates a new VIP level.
class ui_vip_levelup : public component {
public:
    void init(int pre, int now);
};

}  // namespace dw
