/*
 * Turns the JSON text of the settings into an environment_settings. The parser first makes sure
 * that the root is an object, then reads the nested groups of servers and identities through one
 * reader for each kind, and at last the single texts through a table that pairs names with fields.
 * The same path serves the embedded server's settings and those from a file, so both must use the
 * same names.
 */
#include "core/data/environment_settings.h"

#include "platform/formats/format_error.h"
#include "platform/formats/json.h"

namespace dw {
namespace {

// Reads the "google", "taptap" and "test" groups alike, so a name added here is looked for in all
// three. The initializers must stand in the order in which the struct declares its members.
server_bases read_servers(const json& object) {
    return {.m_user = json_string(object, "user"),
            .m_sdk = json_string(object, "sdk"),
            .m_account = json_string(object, "account"),
            .m_time = json_string(object, "time"),
            .m_channel_id = json_string(object, "channel_id")};
}

// Serves both "identity" and "test_identity", which therefore have the same four names.
signing_identity read_identity(const json& object) {
    return {.m_app_id = json_string(object, "app_id"),
            .m_user_key = json_string(object, "user_key"),
            .m_app_key = json_string(object, "app_key"),
            .m_pay_key = json_string(object, "pay_key")};
}

// Pairs a name at the top level of the JSON with the field that receives its text. A new text
// needs its field in the struct and a row here; without the row the field keeps its default. The
// type admits only std::string members, so a number or a nested group must be read separately.
constexpr std::pair<std::string_view, std::string environment_settings::*> k_texts[] = {
    {"google_content", &environment_settings::m_google_content},
    {"taptap_content", &environment_settings::m_taptap_content},
    {"backup_content", &environment_settings::m_backup_content},
    {"time_code", &environment_settings::m_time_code},
    {"time_key", &environment_settings::m_time_key},
    {"login_client_id", &environment_settings::m_login_client_id},
    {"login_client_token", &environment_settings::m_login_client_token},
    {"login_url", &environment_settings::m_login_url},
    {"phone_password", &environment_settings::m_phone_password},
    {"identity_check_url", &environment_settings::m_identity_check_url},
    {"identity_check_key", &environment_settings::m_identity_check_key},
    {"ad_game_id_android", &environment_settings::m_ad_game_id_android},
    {"ad_game_id_iphone", &environment_settings::m_ad_game_id_iphone},
    {"ad_slot_id", &environment_settings::m_ad_slot_id},
    {"app_package", &environment_settings::m_app_package},
    {"store_package", &environment_settings::m_store_package},
    {"store_page_url", &environment_settings::m_store_page_url},
    {"attribution_dev_key", &environment_settings::m_attribution_dev_key},
    {"attribution_app_id", &environment_settings::m_attribution_app_id},
};

}  // namespace

environment_settings parse_environment_settings(std::string_view text) {
    const std::optional<json> root = parse_json(text);
    // The empty result is tested first, since an optional without a value must not be
    // dereferenced. Valid JSON of another kind, such as [1] or 42, is refused too, because what
    // follows looks up members by name.
    if (!root || !root->is_object()) throw format_error("the settings are not a JSON object");

    environment_settings settings;
    settings.m_google = read_servers(json_member(*root, "google"));
    settings.m_taptap = read_servers(json_member(*root, "taptap"));
    settings.m_test = read_servers(json_member(*root, "test"));
    settings.m_identity = read_identity(json_member(*root, "identity"));
    settings.m_test_identity = read_identity(json_member(*root, "test_identity"));
    // The member pointer picks the field to fill: the row "time_code" writes the text of that name
    // into m_time_code of this settings object.
    for (const auto& [name, field] : k_texts) settings.*field = json_string(*root, name);
    return settings;
}

}  // namespace dw
