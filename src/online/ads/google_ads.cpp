/*
 * Loads, shows and discards ads, each kind in a slot of its own. request starts a load, on_loaded
 * stores the handle, show presents the ad, and on_event follows it until it closes or fails to
 * show, when destroy empties the slot. Slots are told apart by address, which gives the rewarded,
 * app-open and banner ads their extra steps. An earned reward is queued for ad_adapter's update
 * and not run inside the ad callback.
 */
#include "online/ads/google_ads.h"

#include "core/data/game_data.h"
#include "core/game.h"
#include "platform/host/device_clock.h"
#include "platform/scene/engine.h"

namespace dw {

DW_COMPONENT(GoogleAdMobController);

void GoogleAdMobController::InitSDK() {
    use<ad_network>().start(config().settings().m_ad_game_id_android, "Deepwick");
    log_info("Initialization complete.");
}

void GoogleAdMobController::request(slot& held) {
    log_info("Requesting {} ad.", held.m_name);
    destroy(held);
    const ad_request wanted{held.m_format, config().settings().m_ad_slot_id, {{"keyword", "game"}}};
    // held is captured by reference and belongs to this component, so self is checked before the
    // slot is touched.
    use<ad_network>().load(wanted, [self = ref(this), &held](ad_handle ad, const std::string& error) {
        if (self) self->on_loaded(held, ad, error);
    });
}

void GoogleAdMobController::on_loaded(slot& held, ad_handle ad, const std::string& error) {
    // Another request may have filled the slot in the meantime; that ad is discarded before the
    // new handle is stored.
    destroy(held);
    if (ad == 0) {
        log_warning("{} ad failed to load{}", held.m_name, error.empty() ? "." : " with error: " + error);
        if (&held == &rewardedAd) give_up();
        return OnAdFailedToLoadEvent();
    }
    log_info("{} ad loaded.", held.m_name);
    held.m_ad = ad;
    if (&held == &appOpenAd) appOpenExpireTime = use<device_clock>().utc_now() + APPOPEN_TIMEOUT;
    OnAdLoadedEvent();
    if (&held == &bannerView) show(held);
}

bool GoogleAdMobController::can_show(const slot& held) {
    return held.m_ad != 0 && use<ad_network>().is_ready(held.m_ad);
}

void GoogleAdMobController::show(slot& held) {
    if (!can_show(held)) return log_info("{} ad is not ready yet.", held.m_name);
    // Cleared at the start of a showing, so that closing can tell an earned reward from none.
    held.m_rewarded = false;
    use<ad_network>().show(held.m_ad, [self = ref(this), &held](e_ad_event event) {
        if (self) self->on_event(held, event);
    });
}

void GoogleAdMobController::on_event(slot& held, e_ad_event event) {
    if (event == e_ad_event::opened) {
        log_info("{} ad opening.", held.m_name);
        return OnAdOpeningEvent();
    }
    if (event == e_ad_event::rewarded) {
        log_info("{} ad granted a reward: 1", held.m_name);
        held.m_rewarded = true;
        // The exchange leaves giveReward empty, so a repeated event queues a null callback, which
        // update skips.
        if (&held == &rewardedAd) rewards.push_back(std::exchange(giveReward, nullptr));
        return OnUserEarnedRewardEvent();
    }
    const bool closed = event == e_ad_event::closed;
    log_info("{} ad {}.", held.m_name, closed ? "closed" : "failed to show");
    destroy(held);
    if (&held == &rewardedAd && !held.m_rewarded) give_up();
    (closed ? OnAdClosedEvent : OnAdFailedToShowEvent)();
}

void GoogleAdMobController::destroy(slot& held) {
    if (held.m_ad != 0) use<ad_network>().discard(std::exchange(held.m_ad, 0));
}

bool GoogleAdMobController::IsAppOpenAdAvailable() const {
    // A loaded ad also expires: the deadline is set when it arrives, and at the deadline itself it
    // no longer counts.
    return can_show(appOpenAd) && use<device_clock>().utc_now() < appOpenExpireTime;
}

void GoogleAdMobController::ShowAppOpenAd() {
    if (IsAppOpenAdAvailable()) show(appOpenAd);
}

void GoogleAdMobController::OnAppStateChanged(bool active) {
    log_info("App State is {}", active ? "Foreground" : "Background");
    if (active) after(0, [this] { ShowAppOpenAd(); });
}

void GoogleAdMobController::OpenAdInspector() {
    log_info("Opening Ad inspector.");
    use<ad_network>().inspect();
}

void GoogleAdMobController::LoadUmpScene() { engine::current().load_scene("GoogleUmpScene"); }

}  // namespace dw
