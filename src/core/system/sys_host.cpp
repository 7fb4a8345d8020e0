// What passes between the game and its host: callbacks, store pages and rewarded ads.

#include "core/data/game_data.h"
#include "core/run_options.h"
#include "core/sys.h"
#include "online/ads/google_ads.h"
#include "online/ads/taptap_ads.h"
#include "online/login/ui_login.h"
#include "online/recharge_manager.h"
#include "platform/host/host.h"
#include "ui/framework/ui_manager.h"

namespace dw {

void sys::AndroidMessage(const std::string& text) { bus().add_message(text); }

void sys::googleLogin(const std::string& text) {
    ui_login& login = ui().find("ui_login")->at<ui_login>(".");
    const std::vector<std::string> parts = split(text, ' ');
    if (parts.size() < 2) {
        show_error_tip(e_errorcode::C_GoogleLoginCallBack);
        login.download_notice();
    }
    // The short-text path above comes here too, hence the empty fallback: "abc" passes "abc" and
    // "", while "abc xyz" passes both halves.
    login.GoogleLoginCallBack(parts[0], parts.size() < 2 ? "" : parts[1]);
}

void sys::googlePayparam(const std::string& text) { recharge_manager::_instance().payment_reported(text); }

// Only the exact text "true" shows the loading screen; anything else hides it.
void sys::wait(const std::string& text) { ui_loading(text == "true"); }

bool sys::JudgeHaveApp(const std::string& package) const { return use<host>().is_installed(package); }

void sys::JumpMarketShop(const std::string& app_package, const std::string& market_package,
                         const std::string& url) const {
    if (use<run_options>().m_dev) return;
    if (!JudgeHaveApp(market_package)) return use<host>().open_url(url);
    use<host>().open_in(market_package, "market://details?id=" + app_package);
}

void sys::RewardAd(callback action) {
    config().custon_event("ad_click");
    if (use<run_options>().m_dev) {
        log_info("a development run grants an ad's reward at once");
        return action();
    }
    // Loading has to come first: on TapTap, SetRewardAd() puts the callback on
    // m_ad_manager->rewardAd, which must exist by then.
    LoadRewardAd();
    SetRewardAd(std::move(action));
    ui_loading(true);
}

void sys::LoadRewardAd() {
    if (m_platform == e_platform::TapTap)
        return m_ad_manager->LoadRewardAd("1", config().settings().m_ad_slot_id, "抽卡广告");
    m_ad_manager_google->RequestAndLoadRewardedAd();
}

void sys::SetRewardAd(callback action) {
    // A reference to the chosen platform's slot, so the one assignment below serves both and
    // replaces the callback set before.
    callback& reward = m_platform == e_platform::TapTap ? need(m_ad_manager->rewardAd, "the ad").giveReward
                                                        : m_ad_manager_google->giveReward;
    // The wrapper owns the action, since it is called after this function has returned. It also
    // takes down the loading screen that RewardAd() put up.
    reward = [action = std::move(action)] {
        guarded("an ad's reward", action);
        game().ui_loading(false);
    };
}

// A null manager counts as not ready, so from here ShowRewardAd(), which does not test for null,
// is reached only with one that is set.
void sys::CheckRewardAd() {
    const bool ready = m_platform == e_platform::TapTap
                           ? m_ad_manager && m_ad_manager->is_ready()
                           : m_ad_manager_google && m_ad_manager_google->IsReadytoShowRewardAd();
    if (ready) ShowRewardAd();
}

void sys::ShowRewardAd() {
    m_platform == e_platform::TapTap ? m_ad_manager->ShowRewardAd() : m_ad_manager_google->ShowRewardedAd();
}

}  // namespace dw
