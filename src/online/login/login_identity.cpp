// The real-name check of the TapTap distribution.

#include "core/data/game_data.h"
#include "online/login/ui_login.h"
#include "online/network_overlay.h"
#include "online/server_call.h"
#include "platform/widgets/controls/text_input.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr int k_status_unknown_device = 40001;
constexpr int k_status_form_required = 40002;

/// The "status" inside a reply's data; `k_first_check` stands for having had no reply yet.
enum e_verification { k_first_check = -1, k_not_verified, k_verified, k_query_again, k_submit_again };

constexpr int k_sound_submit = 43;

/// The device, and the session of the account that asks: the service shows a device's record only to its own account.
http_fields device_fields() {
    return {{"appid", config().appid()},
            {"channelid", config().channelid()},
            {"uid", config().phone_uid()},
            {"account", std::to_string(profile().m_sdk_uid)},
            {"token", profile().m_sdk_token}};
}

/// A verified device's reply is of no use without the birthday that the age gate goes by.
bool is_complete(const server_reply& reply) {
    // Status 1 without a birthday that parse_int accepts is incomplete and takes the retry path.
    // Status 0 passes without one, since it leads to the form anyway.
    const bool verified = reply.has("status") && parse_int(reply.text("status")) == k_verified;
    return !verified || (reply.has("birth") && parse_int(reply.text("birth")));
}

}  // namespace

void ui_login::identify_check() { walk(post_login("/auth/check/auth_login", k_first_check)); }

// The path is taken by value because this coroutine suspends, and the caller's temporary string
// would be gone by the time it resumes.
task<> ui_login::post_login(std::string path, int status) {
    http_fields fields = with_signature(device_fields(), config().settings().m_identity_check_key);
    // Appended after signing, so the signature does not cover this field. Moving it above
    // with_signature would change what is signed.
    if (status == k_first_check) fields.emplace_back("isIdentify", "false");
    const auto request = http_request::post(url_identify + path, fields);
    // The service is still thinking; asking again at once would only spin.
    if (status != k_first_check) co_await real_seconds(1);
    const http_response response = co_await use<http_client>().send(request);
    // Transport failures are passed on too; getToken_SDK_result checks ok() itself and starts the
    // retry.
    co_await getToken_SDK_result(response);
}

void ui_login::submit_identity() {
    const std::string name = at<text_input>("identity_form/name/InputField").text();
    // A number typed with a final "x" is sent with "X".
    const std::string number = to_upper(at<text_input>("identity_form/ID/InputField").text());
    at("identity_form").set_active(false);
    walk(post_identify(name, number));
    // From now on identify_init and the verified case show a tip with the outcome. Before a form
    // has been submitted they stay silent.
    firstIdentify = true;
    game().play_sound(k_sound_submit);
}

task<> ui_login::post_identify(std::string name, std::string idNum) {
    http_fields fields = device_fields();
    fields.emplace_back("idNum", idNum);
    fields.emplace_back("name", name);
    // Unlike isIdentify in post_login, the name and number are added before signing, so they are
    // covered by the signature.
    const auto request = http_request::post(url_identify + "/auth/check/id_card",
                                            with_signature(fields, config().settings().m_identity_check_key));
    const http_response response = co_await use<http_client>().send(request);
    if (response.ok()) {
        co_await getToken_SDK_result(response);
    } else {
        // The form is already hidden and is not sent again by itself, so identity_tip comes up to
        // let the player go on.
        log_warning("The identity form could not be sent: {}", response.m_error);
        game().show_error_tip(e_errorcode::C_IdentyCheck);
        at("identity_tip").set_active(true);
    }
}

// Sorts a reply three ways: 40001 or 40002 asks for the form, 0 with complete data goes on to
// gettoken_sdk_status_0, and everything else is retried after a pause.
task<> ui_login::getToken_SDK_result(http_response response) {
    if (response.ok() && response.m_body.empty()) log_error("server data is null");
    const auto reply = response.ok() ? server_reply::parse(response.m_body) : std::nullopt;
    neterror(!reply);
    if (reply && (reply->status() == k_status_unknown_device || reply->status() == k_status_form_required)) {
        identify_init();
    } else if (reply && reply->status() == 0 && is_complete(*reply)) {
        gettoken_sdk_status_0(*reply);
    } else {
        game().show_error_tip(e_errorcode::C_IdentyCheck);
        co_await network_overlay::pause_before_retry();
        // The retry is a first check whichever request failed, so an unreadable answer to a
        // submitted form asks for the device's record and does not send the form twice.
        identify_check();
    }
}

void ui_login::gettoken_sdk_status_0(const server_reply& reply) {
    // A reply without a status counts as not verified and leads to the form.
    switch (reply.has("status") ? reply.integer("status") : k_not_verified) {
        case k_not_verified: return identify_init();
        case k_verified:
            if (firstIdentify) game().show_tip(tr("100039"));
            // Stored before download_notice moves the login on, as the age gate goes by it.
            game().m_player_birthday = reply.text("birth");
            return download_notice();
        // Passing a status other than k_first_check makes post_login wait a second, so repeated
        // answers of 2 poll at that pace at the fastest.
        case k_query_again: return walk(post_login("/auth/check/id_card_query", k_query_again));
        case k_submit_again: return walk(post_login("/auth/check/id_card_again", k_submit_again));
        // An unknown status, such as 4, stops the login here without a retry.
        default: neterror(true); return road_stopped();
    }
}

void ui_login::identify_init() {
    if (firstIdentify) game().show_tip(tr("100027"));
    at("identity_tip").set_active(true);
}

}  // namespace dw
