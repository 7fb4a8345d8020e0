#pragma once

#include "platform/scene/node.h"

namespace dw {

/// The overlay "ui_net_error", which covers the screen while the game waits for a server. When the waiting has failed
/// it offers a way out; whatever hides it takes the offer back. The offers do nothing while it is hidden.
class network_overlay : public component {
public:
    static inline ref<network_overlay> _instance;

    /// Close: the game can go on without the answer.
    static void offer_close();
    /// Retry and Quit: it cannot. Retry hides the overlay and runs `retry`.
    static void offer_retry(callback retry);
    /// Back to plain waiting.
    static void withdraw_offer();

    /// The breather between the attempts of a request that is repeated without limit. The player may cut it short.
    static task<> pause_before_retry();

    void on_create() override { _instance = this; }
    void on_first_enable() override;
    void on_enable() override { present(e_offer::none); }

private:
    enum class e_offer { none, close, retry };

    void present(e_offer offer, callback retry = nullptr);

    callback m_retry;
};

}  // namespace dw
