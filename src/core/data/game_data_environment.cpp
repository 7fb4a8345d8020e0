/*
 * Picks servers, identity, content address and save prefix from the settings and the run options
 * at each call. Nothing is cached, so the answers follow m_link_times and sys as these change. A
 * platform other than TapTap is treated as Google, in the event methods too.
 */
#include "core/data/game_data.h"

#include "core/run_options.h"
#include "core/sys.h"
#include "platform/host/analytics.h"
#include "platform/host/host.h"

namespace dw {
namespace {

constexpr int k_failures_before_backup_host = 10;

// A Google run turns "login" into "Google_0803_login".
std::string full_event_name(e_platform platform, const std::string& name) {
    return (platform == e_platform::TapTap ? "TapTap" : "Google") + ("_0803_" + name);
}

}  // namespace

e_platform game_data::platform() const { return use<run_options>().m_platform; }

bool game_data::test_mode() const { return use<run_options>().m_dev && sys::_instance && sys::_instance->m_intranet; }

const server_bases& game_data::servers() const {
    // Test mode goes first, so a test run uses the same servers on either platform.
    if (test_mode()) return m_settings.m_test;
    return platform() == e_platform::TapTap ? m_settings.m_taptap : m_settings.m_google;
}

const signing_identity& game_data::identity() const {
    return test_mode() ? m_settings.m_test_identity : m_settings.m_identity;
}

std::string game_data::m_down_url() const {
    // TapTap has no backup host; for Google the tenth failed download, with m_link_times at 10,
    // switches to it.
    const std::string& base = platform() == e_platform::TapTap               ? m_settings.m_taptap_content
                              : m_link_times < k_failures_before_backup_host ? m_settings.m_google_content
                                                                             : m_settings.m_backup_content;
    return base.ends_with('/') ? base : base + '/';
}

std::string game_data::phone_uid() const { return use<host>().device_id(); }

std::string game_data::m_save_id() const { return platform() == e_platform::TapTap ? "TS1" : "save1"; }

void game_data::custon_event(const std::string& event_name, std::string_view event_keys,
                             std::string_view event_values) const {
    const std::vector<std::string> keys = split(event_keys, '_');
    std::vector<std::string> values = split(event_values, '_');
    // Gives every key a value: "a_b" with "1" sends a as "1" and b as empty, and surplus values
    // are dropped.
    values.resize(keys.size());

    analytics::parameters parameters;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].empty()) parameters[keys[i]] = values[i];
    }
    use<analytics>().send(full_event_name(platform(), event_name), parameters);
}

void game_data::income_event(const std::string& event_name, int num) const {
    // The cast to float keeps the hundredths: 499 becomes 4.99, where integer division would give
    // 4.
    use<analytics>().send(full_event_name(platform(), event_name),
                          {{"af_currency", platform() == e_platform::TapTap ? "CNY" : "USD"},
                           {"af_revenue", float_text(static_cast<float>(num) / 100)},
                           {"af_quantity", "1"}});
}

}  // namespace dw
