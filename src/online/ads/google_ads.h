#pragma once

#include "online/ads/ad_adapter.h"
#include "platform/formats/date_time.h"
#include "platform/host/ad_network.h"

namespace dw {

/// The Google distribution's ads. The game shows only rewarded ones; the other formats are on offer.
class GoogleAdMobController : public ad_adapter {
public:
    static constexpr time_span APPOPEN_TIMEOUT = time_span::from_milliseconds(std::int64_t{4} * 3'600'000);

    void InitSDK();

    void RequestAndLoadRewardedAd() { request(rewardedAd); }
    /// An ad is held and has not been shown yet.
    bool IsReadytoShowRewardAd() const { return can_show(rewardedAd); }
    void ShowRewardedAd() { show(rewardedAd); }

    /// A banner shows itself once it has loaded.
    void RequestBannerAd() { request(bannerView); }
    void DestroyBannerAd() { destroy(bannerView); }
    void RequestAndLoadInterstitialAd() { request(interstitialAd); }
    void ShowInterstitialAd() { show(interstitialAd); }
    void DestroyInterstitialAd() { destroy(interstitialAd); }
    void RequestAndLoadRewardedInterstitialAd() { request(rewardedInterstitialAd); }
    void ShowRewardedInterstitialAd() { show(rewardedInterstitialAd); }
    void RequestAndLoadAppOpenAd() { request(appOpenAd); }
    bool IsAppOpenAdAvailable() const;
    void ShowAppOpenAd();
    void DestroyAppOpenAd() { destroy(appOpenAd); }
    void OnAppStateChanged(bool active);

    void OpenAdInspector();
    /// Leaves for the scene in which the network asks for the player's consent.
    void LoadUmpScene();

    callback giveReward;  ///< Of the rewarded ad under way.

    event<> OnAdLoadedEvent;
    event<> OnAdFailedToLoadEvent;
    event<> OnAdOpeningEvent;
    event<> OnAdFailedToShowEvent;
    event<> OnUserEarnedRewardEvent;
    event<> OnAdClosedEvent;

private:
    /// The one ad of a format that may be held.
    struct slot {
        e_ad_format m_format;
        const char* m_name;
        ad_handle m_ad = 0;
        bool m_rewarded = false;
    };

    void request(slot& held);
    void on_loaded(slot& held, ad_handle ad, const std::string& error);
    static bool can_show(const slot& held);
    void show(slot& held);
    void on_event(slot& held, e_ad_event event);
    static void destroy(slot& held);

    slot rewardedAd{e_ad_format::rewarded, "Rewarded"};
    slot bannerView{e_ad_format::banner, "Banner"};
    slot interstitialAd{e_ad_format::interstitial, "Interstitial"};
    slot rewardedInterstitialAd{e_ad_format::rewarded_interstitial, "Rewarded interstitial"};
    slot appOpenAd{e_ad_format::app_open, "App open"};
    date_time appOpenExpireTime;
};

}  // namespace dw
