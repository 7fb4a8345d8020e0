#pragma once

#include <memory>
#include <string>

#include "online/ads/ad_adapter.h"
#include "platform/host/ad_network.h"

namespace dw {

/// One rewarded ad of the TapTap distribution, from its load to its end.
class RewardVideoAdExample : public std::enable_shared_from_this<RewardVideoAdExample> {
public:
    void LoadRewardAd(const std::string& num, const std::string& unitID, const std::string& unitname);
    /// Loaded, not yet shown, and the network can show it now.
    bool is_ready() const;
    /// The reward goes into the queue of `adapter`.
    void ShowRewardAd(ref<ad_adapter> adapter);

    bool rewardVideoAdLoadSuccess = false;
    std::string dictjson;  ///< Describes the request, for the log.
    callback giveReward;

private:
    void on_loaded(ad_handle ad, const std::string& error);
    void on_event(e_ad_event event, const ref<ad_adapter>& adapter);

    ad_handle m_ad = 0;
    bool m_rewarded = false;
};

/// The TapTap distribution's ads, over an ad-mediation service.
class chuanshanjiaAdManager : public ad_adapter {
public:
    void InitSDK();
    /// Makes a new `rewardAd`: `num` is the scenario, `unitID` the ad slot and `unitname` the reward's name.
    void LoadRewardAd(const std::string& num, const std::string& unitID, const std::string& unitname);
    bool is_ready() const { return rewardAd && rewardAd->is_ready(); }
    void ShowRewardAd();

    std::shared_ptr<RewardVideoAdExample> rewardAd;
};

}  // namespace dw
