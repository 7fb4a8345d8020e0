// The requests of the login road.

#include "core/data/game_data.h"
#include "online/account/ui_account.h"
#include "online/login/ui_login.h"
#include "online/server_call.h"
#include "platform/formats/json.h"
#include "platform/host/host.h"
#include "player/player.h"
#include "ui/framework/ui_manager.h"

namespace dw {
namespace {

constexpr int k_status_stale_token = 10017;
constexpr int k_status_storage_unreadable = 50003;
constexpr const char* k_guest_platform = "youke";
/// The account server keeps a cloud save of up to 4 MiB; its reply wraps it in a few more fields.
constexpr std::size_t k_largest_save_reply = (4u << 20) + k_short_reply;
// A full 4 MiB save has to arrive at about 70 kB per second to meet this.
constexpr double k_save_download_deadline_seconds = 60;

// Shared by the guest and platform logins, which differ in authdata, platform name and error code.
// It fills the SDK uid and token that LoginAccount and the real-name check send, so it has to
// succeed before either of them.
task<bool> sdk_login(std::string authdata, std::string platform, e_errorcode error) {
    // Captured by copy because sdk_login is no coroutine: it returns the task, and its parameters
    // are gone if the builder runs after that.
    const auto build = [=] {
        const http_fields fields = {{"appid", config().appid()},
                                    {"authdata", authdata},
                                    {"channelid", config().channelid()},
                                    {"code", config().phone_uid()},
                                    {"device", use<host>().device_model()},
                                    {"platform", platform},
                                    {"time", game().DateTimepNow()}};
        return http_request::post(config().url_sdk() + "/v2/sdk/login", with_signature(fields, config().appkey()));
    };
    const auto accept = [](const server_reply& reply) {
        profile().m_sdk_uid = reply.integer("uid");
        profile().m_sdk_token = reply.text("token");
    };
    return call_server({.m_build = build, .m_accept = accept, .m_error = error});
}

/// The account server's own numbers for the languages.
const char* account_language() {
    // Any language other than the two Chinese ones is sent as "2".
    return game().m_language == e_language::Simplified     ? "3"
           : game().m_language == e_language::Tranditional ? "1"
                                                           : "2";
}

task<bool> download_save() {
    const auto accept = [](const server_reply& reply) {
        // This is the field that LoginAccount fills from "storage_code", so a download replaces
        // the value from the login.
        profile().m_login_stroage = reply.long_integer("link");
        // The save is only parked here; load_data has it checked afterwards.
        profile().m_data_temp = reply.text("data");
    };
    // Whatever status arrives here, the game is reloaded; only the message and the outcome differ.
    // A login elsewhere counts as succeeded, while 50003 and the rest count as failed.
    const auto judge = [](int status) {
        const bool elsewhere = status == k_status_logged_in_elsewhere;
        game().reload_game(tr(elsewhere                               ? "t_localization_463"
                              : status == k_status_storage_unreadable ? "t_localization_462"
                                                                      : "t_localization_457"));
        return elsewhere ? e_attempt::succeeded : e_attempt::failed;
    };
    const auto build = [] {
        return storage_request("download").up_to(k_largest_save_reply).within(k_save_download_deadline_seconds);
    };
    return call_server({.m_build = build, .m_accept = accept, .m_judge = judge, .m_error = e_errorcode::C_LoadData});
}

}  // namespace

void ui_login::neterror(bool error) { game().ui_loading(error); }

// Makes a guest account for this device. LoginYouke signs in with the user name and password in
// the profile, so on a new installation this has to come first.
task<bool> ui_login::CreateYouke() {
    const auto build = [] {
        const http_fields fields = {{"code", config().phone_uid()},      {"device", use<host>().device_model()},
                                    {"platform", k_guest_platform},      {"appid", config().appid()},
                                    {"channelid", config().channelid()}, {"time", game().DateTimepNow()}};
        return http_request::post(config().url_sdk() + "/v2/sdk/create/youke",
                                  with_signature(fields, config().appkey()));
    };
    const auto accept = [](const server_reply& reply) {
        adopt_credentials(reply, "username", "password");
        // Has to follow adopt_credentials, or the account would be saved as it was before this
        // reply.
        profile().save_account();
    };
    return call_server({.m_build = build, .m_accept = accept, .m_error = e_errorcode::C_CreateYouke});
}

task<bool> ui_login::LoginYouke() {
    // A guest's authdata is this pair written as JSON, whereas LoginSDK passes on what the profile
    // supplies.
    const json credentials = {{"username", profile().m_uid}, {"password", profile().m_password}};
    return sdk_login(json_text(credentials), k_guest_platform, e_errorcode::C_LoginYouke);
}

task<bool> ui_login::LoginSDK() {
    return sdk_login(profile().m_authdata(), profile().m_authplat(), e_errorcode::C_LoginSDK);
}

// Checks the stored user token and then goes on to LoginSDK through m_then, so a caller need not
// start the SDK login separately. The token sent is the profile's m_password.
task<bool> ui_login::LoginToken() {
    const auto build = [] {
        const http_fields fields = {{"appid", config().appid()},
                                    k_sign_here,
                                    {"time", game().DateTimepNow()},
                                    {"token", profile().m_password},
                                    {"uid", profile().m_uid}};
        return http_request::get(config().url_user() + "/v2/user/token", with_signature(fields, config().userkey()))
            .as_form();
    };
    // Only a stale token, 10017, opens the login screen and counts as refused, since the player
    // has to sign in again. Other statuses are plain failures and leave the screen alone.
    const auto judge = [](int status) {
        if (status != k_status_stale_token) return e_attempt::failed;
        ui().show_account(ui_account::k_login);
        return e_attempt::refused;
    };
    return call_server({.m_build = build, .m_judge = judge, .m_then = LoginSDK, .m_error = e_errorcode::C_LoginToken});
}

// Trades the SDK uid and token for the account server's own login, so it depends on sdk_login
// having stored both. Unlike the SDK and token logins, its fields go out without with_signature.
task<bool> ui_login::LoginAccount() {
    const auto build = [] {
        const http_fields fields = {{"channel", config().channelid()},
                                    {"lang", account_language()},
                                    {"token", profile().m_sdk_token},
                                    {"uid", std::to_string(profile().m_sdk_uid)},
                                    {"username", profile().m_uid}};
        return http_request::get(config().url_account() + "/v2/account/login", fields).as_form();
    };
    const auto accept = [](const server_reply& reply) {
        const int login_uid = reply.integer("login_uid");
        // Accounts are numbered from 1: any other number would come back with the save, and be told apart as
        // another device's login.
        if (login_uid <= 0) throw format_error(fmt::format("the reply's \"login_uid\" {} is no account", login_uid));
        // Written after the range check, so a login_uid of 0 or below leaves the uid, token and
        // storage code of the profile untouched.
        profile().m_login_uid = login_uid;
        profile().m_login_token = reply.text("login_token");
        profile().m_login_stroage = reply.long_integer("storage_code");
    };
    return call_server({.m_build = build, .m_accept = accept, .m_error = e_errorcode::C_LoginAccount});
}

task<bool> ui_login::load_data() {
    const bool downloaded = co_await download_save();
    // The check is skipped when the download failed, so it never judges data left from an earlier
    // attempt. The result is true only if both succeed.
    co_return downloaded&& profile().check_data();
}

}  // namespace dw
