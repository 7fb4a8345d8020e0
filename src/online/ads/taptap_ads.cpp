/*
 * Holds one rewarded video and turns its outcome into either a queued reward or a call to give_up.
 * The manager makes a fresh RewardVideoAdExample for a load, and the network answers later through
 * on_loaded and on_event. Both callbacks hold a shared pointer, so an ad that has since been
 * replaced stays alive until they are released. A load has to succeed before a show can reach the
 * network, and one success serves one show.
 */
#include "online/ads/taptap_ads.h"

#include "core/data/game_data.h"
#include "core/run_options.h"
#include "core/sys.h"
#include "platform/formats/json.h"

namespace dw {

DW_COMPONENT(chuanshanjiaAdManager);

void RewardVideoAdExample::LoadRewardAd(const std::string& num, const std::string& unitID,
                                        const std::string& unitname) {
    const std::string extra = json_text({{"productid", num}});
    dictjson = fmt::format("extra {}, slot {}, reward {}, scenario {}", extra, unitID, unitname, num);
    const ad_request request{.m_unit = unitID,
                             .m_extras = {{"reward_name", unitname},
                                          {"reward_amount", "1"},
                                          {"user_id", "1234"},
                                          {"scenario", num},
                                          {"extra", extra}}};
    use<ad_network>().load(
        request, [self = shared_from_this()](ad_handle ad, const std::string& error) { self->on_loaded(ad, error); });
}

// Handle 0 means failure. Nothing is retried here, so another attempt needs a new load.
void RewardVideoAdExample::on_loaded(ad_handle ad, const std::string& error) {
    m_ad = ad;
    rewardVideoAdLoadSuccess = ad != 0;
    if (rewardVideoAdLoadSuccess) return;
    log_warning("The reward video failed to load: {}", error);
    ad_adapter::give_up();
}

bool RewardVideoAdExample::is_ready() const { return rewardVideoAdLoadSuccess && use<ad_network>().is_ready(m_ad); }

void RewardVideoAdExample::ShowRewardAd(ref<ad_adapter> adapter) {
    const bool ready = is_ready();
    // Cleared even when the ad turns out not to be ready, so a second call cannot show the same
    // handle again.
    rewardVideoAdLoadSuccess = false;
    if (!ready) {
        ad_adapter::give_up();
        return game().show_tip(tr("100373"));
    }
    use<ad_network>().show(m_ad,
                           [self = shared_from_this(), adapter](e_ad_event event) { self->on_event(event, adapter); });
}

void RewardVideoAdExample::on_event(e_ad_event event, const ref<ad_adapter>& adapter) {
    // Once the reward has come, later events are ignored: rewarded and then another event queues
    // one reward and does not give up.
    if (event == e_ad_event::opened || m_rewarded) return;
    m_rewarded = event == e_ad_event::rewarded;
    log_info("The reward video ended {} a reward", m_rewarded ? "with" : "without");
    if (m_rewarded) {
        // The callback is queued rather than run inside the network's event.
        adapter->rewards.push_back(giveReward);
    } else {
        ad_adapter::give_up();
    }
}

void chuanshanjiaAdManager::InitSDK() {
    use<ad_network>().start(config().settings().m_ad_game_id_android, "Deepwick_android");
}

void chuanshanjiaAdManager::LoadRewardAd(const std::string& num, const std::string& unitID,
                                         const std::string& unitname) {
    if (use<run_options>().m_dev) return log_info("A development run loads no ads");
    // The new object starts with an empty giveReward, so a caller has to set it after this call.
    rewardAd = std::make_shared<RewardVideoAdExample>();
    rewardAd->LoadRewardAd(num, unitID, unitname);
}

void chuanshanjiaAdManager::ShowRewardAd() {
    if (use<run_options>().m_dev) {
        log_info("A development run shows no ads");
        if (rewardAd && rewardAd->giveReward) rewardAd->giveReward();
        return;
    }
    if (!rewardAd || !rewardAd->rewardVideoAdLoadSuccess) return log_info("No reward video is loaded");
    log_info("{}", rewardAd->dictjson);
    rewardAd->ShowRewardAd(this);
}

}  // namespace dw
