// The account overlay's requests. They show no numbered tips of their own.

#include "core/data/game_data.h"
#include "online/account/ui_account.h"
#include "online/login/ui_login.h"
#include "online/server_call.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"

namespace dw {
namespace {

constexpr int k_status_wrong_code = 10002;
constexpr int k_status_expired_code = 10003;
constexpr int k_status_code_already_sent = 10010;

/// The user server's own numbers for the languages.
const char* user_language() {
    return game().m_language == e_language::Simplified     ? "1"
           : game().m_language == e_language::Tranditional ? "2"
                                                           : "3";
}

http_fields signed_for_user_server(const http_fields& fields) { return with_signature(fields, config().userkey()); }

/// A request that trades an SMS code for the phone account's credentials.
task<bool> redeem_code(std::function<http_request()> build, const callback& on_refusal) {
    // on_refusal is copied into the judge, because this function hands back a task and may be over
    // before the reply comes.
    const auto judge = [on_refusal](int status) {
        // Wrong and expired codes are the two cases that the player can mend by typing again or
        // asking for another code; other statuses count as failed.
        if (status != k_status_wrong_code && status != k_status_expired_code) return e_attempt::failed;
        on_refusal();
        return e_attempt::refused;
    };
    const auto accept = [](const server_reply& reply) { adopt_credentials(reply, "uid", "token"); };
    return call_server({.m_build = std::move(build), .m_accept = accept, .m_judge = judge});
}

task<bool> request_binding() {
    // The lambda reads the profile and the clock when the request is built, not when the task is
    // made, so the credentials and the time are those of that moment.
    const auto build = [] {
        const http_fields fields = {{"authdata", profile().m_authdata()},
                                    {"platform", "tesvan"},
                                    {"time", game().DateTimepNow()},
                                    {"uid", std::to_string(profile().m_sdk_uid)},
                                    // Proves that the account being bound is the caller's own.
                                    {"token", profile().m_sdk_token}};
        return http_request::post(config().url_sdk() + "/v2/sdk/bind", with_signature(fields, config().appkey()));
    };
    return call_server({.m_build = build});
}

}  // namespace

// The lambda refers to phone and action, which are taken by value and so live in the coroutine's
// frame until the call has ended.
task<> ui_account::get_verify_code(std::string phone, std::string action) {
    const server_call call{
        .m_build =
            [&] {
                const http_fields fields = {
                    {"action", action}, {"appid", config().appid()}, {"phone", phone}, {"time", game().DateTimepNow()}};
                return http_request::post(config().url_user() + "/v2/user/sms", signed_for_user_server(fields));
            },
        .m_judge =
            [](int status) {
                // A code already sent counts as success after a tip: the user server answers so
                // within 50 seconds of sending, and a code lives for 600, so the player can go on
                // with the earlier one.
                if (status != k_status_code_already_sent) return e_attempt::failed;
                game().show_tip(tr("100371"));
                return e_attempt::succeeded;
            }};
    co_await call_server(call);
}

// Two steps in a fixed order: the user server trades the code for credentials, then bind makes its
// request to the SDK server. If the first step fails, the verify page is left as it is for another
// try.
task<> ui_account::verify_code_bind(std::string phone, std::string code) {
    const std::function build = [&] {
        const http_fields fields = {{"appid", config().appid()},
                                    {"code", code},
                                    {"lang", user_language()},
                                    {"param", std::to_string(profile().m_sdk_uid)},
                                    {"password", config().settings().m_phone_password},
                                    {"phone", phone},
                                    {"source", "register-login"},
                                    {"time", game().DateTimepNow()}};
        return http_request::post(config().url_user() + "/v2/user/createlogin/phone", signed_for_user_server(fields));
    };
    const callback on_refusal = [this] { refuse_code(); };
    const bool verified = co_await redeem_code(build, on_refusal);
    if (!verified) co_return;
    m_verify->set_active(false);
    co_await bind();
}

task<> ui_account::bind() {
    const bool bound = co_await request_binding();
    // Reopens the overlay at the page it was opened for, since the verify page is hidden by now.
    if (!bound) co_return Init(m_type);

    // The number may lead to an older cloud save, which must not be overwritten unseen.
    profile().m_hold_uploads = true;
    profile().hasbind = true;
    profile().save_account();
    // The account login runs only after the SDK login has succeeded. The overlay closes in either
    // case, and after a failure this function leaves uploads on hold.
    bool logged_in = co_await ui_login::LoginSDK();
    if (logged_in) logged_in = co_await ui_login::LoginAccount();
    owner().set_active(false);
    if (!logged_in) co_return;

    game().show_tip(tr("100315"));
    ui().show_main_gui();
    config().custon_event("mobile_complete");
    // Without a conflict the local save goes up and the hold ends. Otherwise the hold is left on;
    // choose_save lifts it when the player keeps the local save in a running game.
    const bool no_conflict = co_await ui_login::load_data();
    if (no_conflict) upload_local_save();
}

// The SMS code travels in the password field, and the way tells the server how to read it.
task<> ui_account::verify_code_login(std::string phone, std::string code) {
    return login_with(std::move(phone), std::move(code), "phonecode");
}

task<> ui_account::password_login(std::string username, std::string password) {
    return login_with(std::move(username), std::move(password), "password");
}

task<> ui_account::login_with(std::string username, std::string password, std::string way) {
    const std::function build = [&] {
        const http_fields fields = {{"appid", config().appid()},     {"password", password}, k_sign_here,
                                    {"time", game().DateTimepNow()}, {"username", username}, {"way", way}};
        return http_request::get(config().url_user() + "/v2/user/login", signed_for_user_server(fields)).as_form();
    };
    const callback on_refusal = [this] { refuse_code(); };
    const bool verified = co_await redeem_code(build, on_refusal);
    if (!verified) co_return;
    // redeem_code has put new credentials into the profile, so they are saved before Login starts.
    profile().save_account();
    m_verify->set_active(false);
    owner().set_active(false);
    m_ui_login->Login();
}

task<bool> ui_account::delete_storage() {
    const auto judge = [](int status) {
        // Both outcomes reload the game; they differ in the message shown and in the attempt
        // reported.
        const bool elsewhere = status == k_status_logged_in_elsewhere;
        game().reload_game(tr(elsewhere ? "t_localization_463" : "t_localization_457"));
        return elsewhere ? e_attempt::succeeded : e_attempt::failed;
    };
    return call_server({.m_build = [] { return storage_request("delete"); }, .m_judge = judge});
}

}  // namespace dw
