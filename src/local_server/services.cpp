#include "local_server/services.h"

#include "platform/formats/encoding.h"
#include "platform/formats/text.h"
#include "platform/store/secrets.h"

namespace dw::server {
namespace {

constexpr const char* k_tables[] = {
    "CREATE TABLE IF NOT EXISTS setting (name TEXT PRIMARY KEY, value TEXT)",
    "CREATE TABLE IF NOT EXISTS account (id INTEGER PRIMARY KEY AUTOINCREMENT, sdk_token TEXT, login_token TEXT)",
    "CREATE TABLE IF NOT EXISTS credential (platform TEXT, name TEXT, secret TEXT, account INTEGER,"
    " PRIMARY KEY (platform, name))",
    "CREATE TABLE IF NOT EXISTS user (id INTEGER PRIMARY KEY AUTOINCREMENT, phone TEXT UNIQUE, token TEXT)",
    "CREATE TABLE IF NOT EXISTS save (code INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER UNIQUE, data TEXT)",
    "CREATE TABLE IF NOT EXISTS purchase (id INTEGER PRIMARY KEY AUTOINCREMENT, account INTEGER, product TEXT,"
    " price INTEGER)",
    // Records of the table "device", which were kept without an owner, are not taken: their devices are checked anew.
    "CREATE TABLE IF NOT EXISTS verified_device (device TEXT, account INTEGER, birth TEXT, PRIMARY KEY (device, "
    "account))",
};

/// The database holds the signing keys, so only the user may look into its folder.
std::filesystem::path database_in(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    return folder / "server.db";
}

/// What a request of the game holds, far below what would cost the server: its ids, tokens, codes, names and
/// signatures are short, the credentials of a login carry at most a sign-in token and an address, and only an upload
/// carries a save.
constexpr std::size_t k_longest_field = 512;
constexpr std::size_t k_longest_credentials = 8u << 10;
constexpr std::size_t k_largest_form = 32u << 10;
constexpr std::size_t k_largest_save = 4u << 20;

/// A caller asks a code for a number or two; a store of many callers' codes is still small.
constexpr std::size_t k_codes_for_a_caller = 100;
constexpr std::size_t k_most_open_codes = 10'000;
/// Addresses whose failed logins are remembered.
constexpr std::size_t k_most_login_callers = 10'000;

}  // namespace

services::services(const std::filesystem::path& folder)
    : m_database(database_in(folder)),
      m_codes(k_codes_for_a_caller, k_most_open_codes),
      m_logins(k_most_login_callers) {
    m_database.transaction([&] {
        for (const char* table : k_tables) m_database.query(table);
        m_ids = {.m_app_id = setting("app_id", 16),
                 .m_google_channel = setting("google_channel", 16),
                 .m_taptap_channel = setting("taptap_channel", 16),
                 .m_app_key = setting("app_key", 32),
                 .m_user_key = setting("user_key", 32),
                 .m_pay_key = setting("pay_key", 32),
                 .m_time_code = setting("time_code", 16),
                 .m_time_key = setting("time_key", 32),
                 .m_identity_key = setting("identity_key", 32)};
    });
}

std::string services::setting(const std::string& name, int digits) {
    m_database.query("INSERT OR IGNORE INTO setting VALUES (?, ?)", {name, secure_random_hex(digits)});
    return look_up("SELECT value FROM setting WHERE name = ?", {name}).value();
}

std::optional<std::string> services::look_up(const char* sql, std::initializer_list<database::value> values) {
    const auto rows = m_database.query(sql, values);
    return rows.empty() ? std::nullopt : std::optional(rows.front().front());
}

struct services::endpoint {
    std::string_view m_method;
    std::string_view m_path;
    json (services::*m_handler)(const request&);
    std::string identity::*m_key = nullptr;  ///< what its requests are signed with
    bool m_dated = false;                    ///< its requests carry the time at which they were signed
    e_status m_forged = e_status::bad_signature;
    bool m_stores = true;                     ///< it reads or writes the store
    std::string_view m_long_field = {};       ///< the one field that may be longer than the rest
    std::size_t m_longest = k_longest_field;  ///< of that field
    std::size_t m_largest_body = k_largest_form;
    bool m_summed = false;  ///< its "data" comes with its MD5 in "sum"
    bool m_heavy = false;   ///< it moves a whole save to or from the store
};

const services::endpoint* services::endpoint_at(std::string_view path) {
    static constexpr endpoint k_endpoints[] = {
        {.m_method = "GET",
         .m_path = "/v2/time/get",
         .m_handler = &services::tell_time,
         .m_key = &identity::m_time_key,
         .m_stores = false},
        // These two work out a password's slow digest before they come to the store, so they take it themselves.
        {.m_method = "POST",
         .m_path = "/v2/sdk/create/youke",
         .m_handler = &services::create_guest,
         .m_key = &identity::m_app_key,
         .m_dated = true,
         .m_stores = false},
        {.m_method = "POST",
         .m_path = "/v2/sdk/login",
         .m_handler = &services::sdk_login,
         .m_key = &identity::m_app_key,
         .m_dated = true,
         .m_stores = false,
         .m_long_field = "authdata",
         .m_longest = k_longest_credentials},
        {.m_method = "POST",
         .m_path = "/v2/sdk/bind",
         .m_handler = &services::bind_phone,
         .m_key = &identity::m_app_key,
         .m_dated = true,
         .m_long_field = "authdata",
         .m_longest = k_longest_credentials},
        {"POST", "/v2/sdk/getorder", &services::create_order, &identity::m_pay_key, true,
         e_status::bad_payment_signature},
        {"POST", "/v2/user/sms", &services::send_code, &identity::m_user_key, true},
        {"POST", "/v2/user/createlogin/phone", &services::register_phone, &identity::m_user_key, true},
        {"GET", "/v2/user/login", &services::user_login, &identity::m_user_key, true},
        {"GET", "/v2/user/token", &services::check_token, &identity::m_user_key, true},
        {"GET", "/v2/account/login", &services::account_login},
        {.m_method = "POST",
         .m_path = "/v2/account/op/storage/download",
         .m_handler = &services::download_save,
         .m_heavy = true},
        {.m_method = "POST",
         .m_path = "/v2/account/op/storage/upload",
         .m_handler = &services::upload_save,
         .m_long_field = "data",
         .m_longest = k_largest_save,
         .m_largest_body = k_largest_save,
         .m_summed = true,
         .m_heavy = true},
        {"POST", "/v2/account/op/storage/delete", &services::delete_save},
        {"POST", "/auth/check/auth_login", &services::look_up_device, &identity::m_identity_key},
        {"POST", "/auth/check/id_card_query", &services::look_up_device, &identity::m_identity_key},
        {"POST", "/auth/check/id_card_again", &services::look_up_device, &identity::m_identity_key},
        {"POST", "/auth/check/id_card", &services::verify_person, &identity::m_identity_key},
    };
    const auto* found = std::ranges::find(k_endpoints, path, &endpoint::m_path);
    return found == std::end(k_endpoints) ? nullptr : found;
}

std::size_t services::largest_body(std::string_view path) {
    const endpoint* called = endpoint_at(path);
    return called ? called->m_largest_body : k_largest_form;
}

void services::queue_lock::lock() {
    std::unique_lock guard(m_mutex);
    const std::uint64_t ticket = m_next++;
    m_turn.wait(guard, [&] { return m_serving == ticket; });
}

void services::queue_lock::unlock() {
    {
        const std::lock_guard guard(m_mutex);
        ++m_serving;
    }
    m_turn.notify_all();
}

std::vector<text_message> services::take_messages() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_outbox, {});
}

std::optional<json> services::answer(std::string_view method, std::string_view path, const request& asked) {
    const endpoint* called = endpoint_at(path);
    if (!called || called->m_method != method) return std::nullopt;
    json reply = {{"status", e_status::ok}, {"data", json::object()}};
    try {
        check(*called, asked);
        reply["data"] = handle(*called, asked);
    } catch (const refusal& refused) {
        reply["status"] = refused.m_status;
    }
    return reply;
}

void services::check(const endpoint& called, const request& asked) const {
    const auto fits = [&](const auto& field) {
        return field.second.size() <= (field.first == called.m_long_field ? called.m_longest : k_longest_field);
    };
    refuse_unless(std::ranges::all_of(asked.m_fields, fits), e_status::bad_request);
    if (called.m_key) asked.check_signature(m_ids.*called.m_key, called.m_forged);
    if (called.m_dated) asked.check_time();
    refuse_unless(!asked.m_fields.contains("appid") || asked["appid"] == m_ids.m_app_id, e_status::bad_request);
    if (called.m_summed)
        refuse_unless(!asked["data"].empty() && asked["sum"] == md5_hex(asked["data"]), e_status::bad_checksum);
}

json services::handle(const endpoint& called, const request& asked) {
    if (!called.m_stores) return (this->*called.m_handler)(asked);
    // Heavy requests come to the store one at a time, so that any other waits behind one of them at most.
    std::unique_lock heavy(m_heavy_mutex, std::defer_lock);
    if (called.m_heavy) heavy.lock();
    return in_store([&] { return (this->*called.m_handler)(asked); });
}

json services::in_store(const std::function<json()>& work) {
    const std::lock_guard lock(m_mutex);
    json data;
    m_database.transaction([&] { data = work(); });
    return data;
}

json services::tell_time(const request& asked) {
    constexpr int k_zone_offset = 8 * 3600;
    refuse_unless(asked["code"] == m_ids.m_time_code, e_status::bad_request);
    return {{"time_second", asked.m_now.unix_seconds()},
            {"time_string", asked.m_now.add_seconds(k_zone_offset).format("yyyy-MM-dd HH:mm:ss")},
            {"time_zone", "CST"},
            {"time_zone_second_offset", k_zone_offset}};
}

}  // namespace dw::server
