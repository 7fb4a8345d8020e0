#pragma once

#include <deque>

#include "platform/scene/node.h"

namespace dw {

/// What the two distributions' ad adapters share: earned rewards wait in a queue, and one runs each frame.
class ad_adapter : public component {
public:
    void update() override;

    /// Ends an ad that will pay nothing, so that the player is not left under the network overlay.
    static void give_up();

    std::deque<callback> rewards;
};

}  // namespace dw
