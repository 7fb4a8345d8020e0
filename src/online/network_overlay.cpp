/*
 * Switches the overlay between plain waiting and a failure with a way out: Close, or Retry and
 * Quit. Each offer goes through present, which sets all the buttons and replaces the retry
 * callback. Without an instance the offers do nothing.
 */
#include "online/network_overlay.h"

#include "core/sys.h"
#include "platform/widgets/controls/button.h"

namespace dw {

DW_COMPONENT(network_overlay);

void network_overlay::offer_close() {
    if (_instance) _instance->present(e_offer::close);
}

void network_overlay::offer_retry(callback retry) {
    if (_instance) _instance->present(e_offer::retry, std::move(retry));
}

void network_overlay::withdraw_offer() {
    if (_instance) _instance->present(e_offer::none);
}

task<> network_overlay::pause_before_retry() {
    // Longer than a tip stays, so that they do not pile up.
    constexpr double k_pause_seconds = 3;
    const double end = real_time() + k_pause_seconds;
    // Shared, as m_retry may still hold the callback after this task has ended.
    const auto hurried = std::make_shared<bool>(false);
    offer_retry([hurried] { *hurried = true; });
    co_await until([&] { return *hurried || real_time() >= end; });
}

void network_overlay::on_first_enable() {
    at<button>("failed/buttons/close").m_on_click.add(this, [] { game().ui_loading(false); });
    at<button>("failed/buttons/quit").m_on_click.add(this, [] { game().quit_game(); });
    at<button>("failed/buttons/retry").m_on_click.add(this, [this] {
        // Taken out first: the callback may make a new offer, and that assigns m_retry, which
        // would destroy the function while it runs.
        const callback retry = std::move(m_retry);
        game().ui_loading(false);
        retry();
    });
}

void network_overlay::present(e_offer offer, callback retry) {
    m_retry = std::move(retry);
    at("waiting").set_active(offer == e_offer::none);
    at("failed").set_active(offer != e_offer::none);
    at("failed/buttons/close").set_active(offer == e_offer::close);
    at("failed/buttons/quit").set_active(offer == e_offer::retry);
    at("failed/buttons/retry").set_active(offer == e_offer::retry);
}

}  // namespace dw
