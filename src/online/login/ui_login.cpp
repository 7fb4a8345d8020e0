/*
 * Takes the player from a cold start of the login scene to the start button, one step after
 * another. The steps run as tasks under walk, which turns an exception into a stopped road; a
 * login request that gives up ends in road_stopped too, and the retry offered there starts again
 * at begin. Until the tables are loaded, begin goes through the version check, the terms and Init;
 * afterwards it goes straight to Login. TapTap and the other distribution part ways in Login and
 * meet again in AfterLoadData, which leads on to the notice.
 */
#include "online/login/ui_login.h"

#include "core/data/constants.h"
#include "core/data/game_data.h"
#include "core/run_options.h"
#include "online/account/ui_account.h"
#include "online/ads/google_ads.h"
#include "online/ads/taptap_ads.h"
#include "online/android_tool.h"
#include "online/network_overlay.h"
#include "online/server_call.h"
#include "platform/formats/xml.h"
#include "platform/host/analytics.h"
#include "platform/host/device_clock.h"
#include "platform/store/store.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/slider.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/label.h"
#include "player/local_flags.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"
#include "world/scene_manager.h"
#include "world/story/story_manager.h"

namespace dw {
namespace {

constexpr int k_sound_close_notice = 34;
constexpr int k_sound_start = 35;
constexpr int k_sound_open_form = 41;
constexpr int k_sound_typing = 42;

constexpr const char* k_terms_accepted = "show_condition";
constexpr std::string_view k_sign_in_timer = "sign_in";
constexpr double k_sign_in_patience = 20;

bool is_taptap() { return game().m_platform == e_platform::TapTap; }

// The result has no spaces at which a line could break. An element that is not there gives an
// empty string, since pugixml answers child_value on a null node that way.
std::string with_unbreakable_spaces(pugi::xml_node element) {
    return replace_all(element.child_value(), " ", "\u00A0");
}

}  // namespace

DW_COMPONENT(ui_login);

void ui_login::fields(field_list& f) {
    f("root", m_root);
    f("progress_bar", m_progress_bar);
}

void ui_login::methods(method_list& m) {
    m("click", this, &ui_login::click);
    m("OnValueChanged", this, &ui_login::OnValueChanged);
}

void ui_login::on_first_enable() {
    url_identify = config().settings().m_identity_check_url;
    for (const char* path : {"agetip", "agetip1", "Text"}) at(path).set_active(is_taptap());
    for (const char* path : {"condition", "condition_detail"}) at(path).set_active(false);
    at<image>("login_icon").set_picture(config().get_language_texture("logo"));
    at<label>("version").set_text(config().version);
    if (config().take_set_aside_news()) tell_of_refused_update();
    bus().add_handle(this);

    at<button>("start_game").m_on_click.add(this, [this] { enter_game(); });
    at<button>("notice/frame/close").m_on_click.add(this, [this] {
        // On the online road this is where the start button appears: Init hid it, and show_notice
        // leaves it hidden.
        at("start_game").set_active(true);
        at("notice").set_active(false);
        game().play_sound(k_sound_close_notice);
    });
    for (const char* path : {"identity_form/name/InputField", "identity_form/ID/InputField"}) {
        at<text_input>(path).m_on_change.add(this, [this](const std::string&) { OnValueChanged(); });
    }
    walk(begin());
}

void ui_login::on_enable() { game().play_mus("music/login", true); }

void ui_login::walk(task<> step) {
    // The lambda captures nothing and takes its values as parameters, because a coroutine's frame
    // keeps its parameters but not the captures of a lambda, which may be gone after the first
    // suspension.
    run([](ui_login& self, task<> step) -> task<> {
        try {
            co_await step;
        } catch (const std::exception& error) {
            log_error("The login stopped: {}", error.what());
            // The overlay has to be up before road_stopped makes its offer: when it is enabled it
            // goes back to plain waiting, which would wipe out an earlier offer.
            neterror(true);
            self.road_stopped();
        }
    }(*this, std::move(step)));
}

void ui_login::road_stopped() {
    network_overlay::offer_retry([self = ref(this)] { self->walk(self->begin()); });
}

task<> ui_login::begin() {
    if (use<run_options>().m_dev && !game().m_test_time) {
        game().m_systime = use<device_clock>().utc_now();
    } else {
        co_await game().check_datetime();
        network_overlay::withdraw_offer();
    }

    // Offline there is no version check and no login: the tables are loaded at once, and the start
    // button shows only if that worked.
    if (game().Offline()) {
        config().Init_mainAB();
        at("start_game").set_active(config().load_txt());
    } else if (config().tables_loaded()) {
        Login();  // A retry: the steps before this are done.
    } else {
        download_config();
    }
}

void ui_login::Init_condition() {
    // The version check comes here when it found nothing new, met an update refused earlier, or
    // has dealt with packages, even ones that did not install. The terms hold up TapTap alone,
    // until the flag is set.
    if (is_taptap() && !has_flag(k_terms_accepted)) return walk(show_terms());
    Init();
}

task<> ui_login::show_terms() {
    std::unique_ptr<xml_file> terms;
    // The config and the notice are tried until they arrive, but the terms get a limited number of
    // attempts. With m_connect_times at 3, the third failure ends the loop, the overlay offers
    // Close, and the panel opens with an empty text.
    for (int attempt = 0; attempt < config().m_connect_times && !terms; ++attempt) {
        const http_response response = co_await download(config().m_condition_url());
        terms = read_document(response, "condition.xml");
        neterror(!terms);
    }
    if (!terms) network_overlay::offer_close();

    fill({{"condition/title/title", "t_localization_480"},
          {"condition/button1/text", "t_localization_482"},
          {"condition/button2/text", "t_localization_481"}});
    at<label>("condition/scroll/content/des")
        .set_text(terms ? with_unbreakable_spaces(terms->root().child("des")) : "");
    at<button>("condition/button1").m_on_click.set(this, [this] { show_terms_detail(); });
    at<button>("condition/button2").m_on_click.set(this, [this] {
        at("condition").set_active(false);
        set_flag(k_terms_accepted, "1");
        Init();
    });
    at("condition").set_active(true);
}

void ui_login::show_terms_detail() {
    fill({{"condition_detail/title", "t_localization_477"},
          {"condition_detail/des", "t_localization_478"},
          {"condition_detail/button1/text", "t_localization_483"},
          {"condition_detail/button2/text", "t_localization_481"}});
    at<button>("condition_detail/button1").m_on_click.set(this, [] { game().quit_game(); });
    at<button>("condition_detail/button2").m_on_click.set(this, [this] { at("condition_detail").set_active(false); });
    at("condition_detail").set_active(true);
}

void ui_login::Init() {
    use<analytics>().start(config().settings().m_attribution_dev_key, config().settings().m_attribution_app_id);
    if (is_taptap()) {
        game().m_ad_manager->InitSDK();
    } else {
        game().m_ad_manager_google->InitSDK();
    }
    profile().load_account();
    m_progress_bar->owner().set_active(false);
    // While this is null update() returns at once, so it stops driving the progress bar hidden
    // above.
    m_update_version = nullptr;

    config().Init_mainAB();
    const bool loaded = config().load_txt();
    if (config().take_set_aside_news()) tell_of_refused_update();
    // Comes after the tip, so that a set-aside update is told of even when the tables do not load.
    // Without tables there is neither registration nor login.
    if (!loaded) return;
    at("Text").set_active(is_taptap());
    at("start_game").set_active(false);
    Register();
    Login();
}

void ui_login::tell_of_refused_update() { game().show_tip(config().get_t_language_update("update_refused")); }

void ui_login::Register() {
    // The key has no prefix: the two distributions share it.
    if (use<store>().has("register")) return;
    use<store>().set("register", "");
    config().custon_event("register");
}

void ui_login::Login() {
    at("Button").set_active(false);
    // Let go in AfterLoadData, so a login that stops halfway, or waits for the player to choose a
    // save, keeps uploads held.
    profile().m_hold_uploads = true;
    if (is_taptap()) return walk(login_taptap());

    neterror(true);
    // A host that fails says nothing, so silence is the only sign of it.
    after(k_sign_in_timer, k_sign_in_patience, [this] { road_stopped(); });
    // If the call cannot be made the tip shows at once, while the timer above keeps running and
    // later brings the offer to retry.
    if (!guarded("starting the sign-in", [] { need(game().androidTool).toGoogleLogin(); })) {
        game().show_error_tip(e_errorcode::C_GoogleLoginCall);
    }
}

task<> ui_login::login_taptap() {
    // Reading the wish to change accounts also clears it, so the account window opens once and the
    // next Login takes the ordinary way.
    if (std::exchange(profile().changeaccount, false)) {
        ui().show_account(ui_account::k_login);
        co_return;
    }
    bool going = true;
    if (profile().m_uid.empty()) going = co_await CreateYouke();
    // Each request runs only if the one before it succeeded. A bound account needs all three, an
    // unbound one only LoginYouke.
    if (profile().hasbind) {
        if (going) going = co_await LoginToken();
        if (going) going = co_await LoginAccount();
        if (going) going = co_await load_data();
    } else if (going) {
        going = co_await LoginYouke();
    }
    // load_data is also false when the player must choose between two saves; the offer made then
    // shows nothing if the overlay is hidden.
    going ? AfterLoadData() : road_stopped();
}

void ui_login::GoogleLoginCallBack(const std::string& ggidtoken, const std::string& ggemail) {
    // Otherwise the timer could offer a retry in the middle of the requests that start below.
    cancel(k_sign_in_timer);
    profile().m_uid = ggemail;
    profile().m_password = ggidtoken;
    walk(login_google());
}

task<> ui_login::login_google() {
    bool going = co_await LoginSDK();
    if (going) going = co_await LoginAccount();
    if (going && profile().m_login_stroage != 0) going = co_await load_data();
    going ? AfterLoadData() : road_stopped();
}

void ui_login::AfterLoadData() {
    profile().changeaccount = false;
    profile().m_hold_uploads = false;
    if (!is_taptap()) profile().hasbind = true;
    config().custon_event("login");
    is_taptap() ? identify_check() : download_notice();
}

void ui_login::download_notice() { walk(fetch_notice()); }

task<> ui_login::fetch_notice() {
    for (;;) {
        const http_response response = co_await download(config().m_notice_url());
        // This one result is final and is taken to mean that the test is over. The overlay is
        // hidden first so that it does not cover the message. Other failures, an unreadable
        // document included, go round the loop again.
        if (response.m_result == e_http_result::protocol_error) {
            neterror(false);
            game().quit_game("公告", "测试结束，请期待下次测试开启");
            co_return;
        }
        const auto notice = read_document(response, "notice.xml");
        neterror(!notice);
        if (notice) co_return show_notice(*notice);
        co_await content_failed(e_errorcode::C_DonwloadNotice);
    }
}

void ui_login::show_notice(const xml_file& notice) {
    const pugi::xml_node own = notice.root().child(game().m_lang_path().c_str());
    m_root->at<label>("des").set_text(with_unbreakable_spaces(own ? own : notice.root().child("en")));
    at("notice").set_active(true);
}

void ui_login::enter_game() {
    if (is_taptap() && game().UnderAge() && !game().TeenCanPlay()) return game().check_play_time();
    story_manager::_instance->Init();
    game().create_unit(Constants::PlayerUnitId);
    owner().set_active(false);
    game().play_sound(k_sound_start);
    bus().add_message("login_success");
    world().go_home();
}

void ui_login::click(const std::string& value) {
    if (value == "close") {
        owner().set_active(false);
    } else if (value == "identity") {
        at("identity_tip").set_active(false);
        at("identity_form").set_active(true);
        game().play_sound(k_sound_open_form);
    } else if (value == "submit") {
        submit_identity();
    }
}

void ui_login::OnValueChanged() { game().play_sound(k_sound_typing); }

std::unique_ptr<xml_file> ui_login::read_document(const http_response& response, const std::string& name) {
    try {
        if (response.ok()) {
            auto document = std::make_unique<xml_file>(response.m_body, name);
            // The returned element is not needed: the call makes a well-formed page with another
            // root count as no document.
            document->root("root");
            return document;
        }
        log_warning("{}: {}", name, response.m_error);
    } catch (const format_error& error) {
        log_warning("{}", error.what());
    }
    return nullptr;
}

void ui_login::fill(std::initializer_list<std::pair<const char*, const char*>> texts) {
    for (const auto& [path, key] : texts) at<label>(path).set_text(config().get_t_language_update(key));
}

}  // namespace dw
