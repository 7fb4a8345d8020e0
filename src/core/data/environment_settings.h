#pragma once

#include <string>
#include <string_view>

namespace dw {

/// The account-side servers of one region: scheme, host and port, without a trailing slash.
struct server_bases {
    std::string m_user;
    std::string m_sdk;
    std::string m_account;
    std::string m_time;
    std::string m_channel_id;
};

/// Who the game is to the account servers, and the keys that sign its requests.
struct signing_identity {
    std::string m_app_id;
    std::string m_user_key;
    std::string m_app_key;
    std::string m_pay_key;
};

/// Every host, id and key that the game uses. None is compiled in: they come from `--config` or from the local server.
struct environment_settings {
    server_bases m_google;
    server_bases m_taptap;
    server_bases m_test;
    signing_identity m_identity;
    signing_identity m_test_identity;

    /// Where the notice, the terms, the version list and update packages are.
    std::string m_google_content;
    std::string m_taptap_content;
    std::string m_backup_content;

    /// What the server-time request sends and is signed with.
    std::string m_time_code;
    std::string m_time_key;

    /// The TapTap distribution's login service.
    std::string m_login_client_id;
    std::string m_login_client_token;
    std::string m_login_url;

    /// Sent as the password of a phone account, which really signs in with SMS codes.
    std::string m_phone_password;

    std::string m_identity_check_url;
    std::string m_identity_check_key;

    std::string m_ad_game_id_android;
    std::string m_ad_game_id_iphone;
    std::string m_ad_slot_id;

    /// The package ids of this game and of the store app that shows its page.
    std::string m_app_package;
    std::string m_store_package;
    std::string m_store_page_url;

    std::string m_attribution_dev_key;
    std::string m_attribution_app_id;
};

/// Reads the JSON form (docs/content.md); what it leaves out stays empty. Throws `format_error` for a malformed text.
environment_settings parse_environment_settings(std::string_view text);

}  // namespace dw
