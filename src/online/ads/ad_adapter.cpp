#include "online/ads/ad_adapter.h"

#include "core/sys.h"

namespace dw {

void ad_adapter::update() {
    if (rewards.empty()) return;
    const callback reward = std::move(rewards.front());
    rewards.pop_front();
    // A reward that breaks half way has not reached the step that hides the overlay.
    if (reward && !guarded("an ad's reward", reward)) give_up();
}

void ad_adapter::give_up() { game().ui_loading(false); }

}  // namespace dw
