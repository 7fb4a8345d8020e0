// The account that the save is bound to, and the upload to its server.

#include "core/data/game_data.h"
#include "core/sys.h"
#include "online/network_overlay.h"
#include "platform/formats/json.h"
#include "platform/net/http.h"
#include "platform/store/store.h"
#include "player/local_flags.h"
#include "player/player.h"

namespace dw {
namespace {

constexpr int k_status_ok = 0;
constexpr int k_status_logged_in_elsewhere = 108;
/// A save may weigh up to 4 MiB, far more than the few fields of other requests.
constexpr double k_upload_deadline_seconds = 60;

http_request upload_request(const account_state& account, const std::string& data) {
    // The sum is the MD5 of the very text sent as "data", so both fields must be built from the
    // same string.
    const http_fields form{{"data", data}, {"kind", "server"}, {"sum", sys::md5(data)}};
    return http_request::post(config().url_account() + "/v2/account/op/storage/upload", form)
        .header("tqtoken", account.m_login_token)
        .header("tquid", std::to_string(account.m_login_uid))
        .within(k_upload_deadline_seconds);
}

/// Acts on the server's answer; false when the upload is worth another try.
bool settle_upload(account_state& account, const http_response& response) {
    if (!response.ok()) return false;
    const std::optional<json> parsed = parse_json(response.m_body);
    if (!parsed) {
        log_warning("The answer to the save's upload is not the expected JSON");
        return false;
    }
    const json& reply = *parsed;
    const std::optional<std::int64_t> status = json_integer(reply, "status");
    if (!status) {
        log_error("The answer to the save's upload has no status");
    } else if (*status == k_status_ok) {
        // Only this status renews m_login_stroage, and a reply without a storage_code sets it to
        // 0.
        account.m_login_stroage = json_integer(json_member(reply, "data"), "storage_code").value_or(0);
    } else if (*status == k_status_logged_in_elsewhere) {
        // This answer counts as settled: the function goes on to return true, and upload sends
        // nothing more.
        game().reload_game(tr("t_localization_463"));
    } else {
        game().reload_game(tr("t_localization_457"));
        return false;
    }
    return true;
}

// load_account reads these words back through parse_bool, so a new spelling must be one that it
// accepts.
const char* truth_text(bool value) { return value ? "True" : "False"; }

}  // namespace

// Each upload takes the next number and compares it with m_uploads_started to learn whether a
// newer one has begun. Once number 5 has started, number 4 stops after its current answer,
// whatever that says.
void player::save_cloud(std::string data) { run(upload(std::move(data), ++m_uploads_started)); }

// data is taken by value because the coroutine can outlive the call in save_cloud, and a reference
// would dangle by the next try.
task<> player::upload(std::string data, int number) {
    for (int tries = 0; tries < config().m_connect_times; ++tries) {
        const http_request request = upload_request(*this, data);
        const http_response response = co_await use<http_client>().send(request);
        // Turned on only after an answer has come, so the first request does not bring up the
        // loading screen here; it then stays on through the repeats.
        game().ui_loading(true);
        // Trying an overtaken upload again could put the older save over the newer one.
        if (settle_upload(*this, response) || number != m_uploads_started) {
            game().ui_loading(false);
            co_return;
        }
    }
    game().show_error_tip(e_errorcode::C_SaveData);
    network_overlay::offer_close();
}

// The flush comes last so that it covers all four values.
void player::save_account() {
    use<store>().set_secret(config().m_save_id() + "uid", m_uid);
    use<store>().set_secret(config().m_save_id() + "password", m_password);
    set_flag("bind", truth_text(hasbind));
    set_flag("changeaccount", truth_text(changeaccount));
    use<store>().flush();
}

// A missing entry leaves its member as it was, and so does a truth value that cannot be parsed.
void player::load_account() {
    m_uid = flag_text("uid").value_or(m_uid);
    m_password = flag_text("password").value_or(m_password);
    hasbind = parse_bool(flag_text("bind").value_or("")).value_or(hasbind);
    changeaccount = parse_bool(flag_text("changeaccount").value_or("")).value_or(changeaccount);
}

void player::delete_account() {
    m_data_temp.clear();
    m_uid.clear();
    m_password.clear();
    hasbind = false;
    changeaccount = false;
    // Saving the emptied members overwrites the stored ones; without it the next load_account
    // would bring the old account back.
    save_account();
}

// m_uid is sent as "uid" on TapTap and as "email" elsewhere. m_authplat branches on the same test,
// so a new platform must be added to both.
std::string player::m_authdata() const {
    if (config().platform() == e_platform::TapTap) return json_text({{"uid", m_uid}, {"token", m_password}});
    return json_text({{"token", m_password}, {"email", m_uid}});
}

std::string player::m_authplat() const { return config().platform() == e_platform::TapTap ? "tesvan" : "google"; }

}  // namespace dw
