// The user server: phone numbers, their SMS codes and their tokens.

#include <fmt/format.h>

#include "local_server/services.h"
#include "platform/store/secrets.h"

namespace dw::server {
namespace {

constexpr double k_seconds_between_codes = 50;
constexpr double k_code_lifetime_seconds = 600;
constexpr int k_most_guesses = 5;
constexpr std::size_t k_phone_digits = 11;

bool is_phone_number(std::string_view text) {
    return text.size() == k_phone_digits && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The remainder lies between 0 and 999999, and zero padding keeps it at six digits, so 42 becomes
// "000042".
std::string six_random_digits() {
    return fmt::format("{:06}", std::stoull(secure_random_hex(12), nullptr, 16) % 1'000'000);
}

}  // namespace

json services::send_code(const request& asked) {
    m_codes.forget_sent_before(asked.m_now.add_seconds(-k_code_lifetime_seconds));
    const std::string& phone = asked["phone"];
    refuse_unless(is_phone_number(phone), e_status::bad_request);
    const code_store::code* sent = m_codes.find(phone);
    // With a code sent 49 seconds ago this refuses; at 50 seconds, or with no code on record, a
    // new one is made.
    refuse_unless(!sent || (asked.m_now - sent->m_sent).total_seconds() >= k_seconds_between_codes,
                  e_status::code_already_sent);

    m_outbox.push_back({phone, m_codes.add(phone, asked.m_caller, six_random_digits(), asked.m_now).m_digits});
    return json::object();
}

void services::use_code(const std::string& phone, const std::string& code, date_time now) {
    code_store::code* sent = m_codes.find(phone);
    refuse_unless(sent != nullptr, e_status::expired_code);
    // The guess is counted before the digits are compared, so wrong guesses use up the code: a
    // count of 5 passes, while 6 is refused even with the right digits. For a code past its
    // lifetime, && stops before counting.
    const bool fresh =
        (now - sent->m_sent).total_seconds() <= k_code_lifetime_seconds && ++sent->m_guesses <= k_most_guesses;
    refuse_unless(fresh, e_status::expired_code);
    refuse_unless(secrets_equal(sent->m_digits, code), e_status::wrong_code);
    // Erased on success alone, so a code opens one session, while a mistyped one can be tried
    // again.
    m_codes.erase(phone);
}

// A known phone keeps its row and id but gets a new token, which makes the earlier token stale.
// The table holds just the hash; the plain token leaves in this reply.
json services::open_user_session(const std::string& phone) {
    const std::string token = secure_random_hex(32);
    const auto uid = look_up(
        "INSERT INTO user (phone, token) VALUES (?1, ?2) ON CONFLICT (phone) DO UPDATE SET token = ?2 RETURNING id",
        {phone, hash_token(token)});
    return {{"uid", uid.value()}, {"token", token}};
}

// The "password" of this request is a placeholder that every copy of the game shares, so it must never open an account.
json services::register_phone(const request& asked) {
    use_code(asked["phone"], asked["code"], asked.m_now);
    return open_user_session(asked["phone"]);
}

json services::user_login(const request& asked) {
    // The password field carries the SMS code here. Another way is refused before a guess is
    // counted.
    refuse_unless(asked["way"] == "phonecode", e_status::wrong_code);
    use_code(asked["username"], asked["password"], asked.m_now);
    return open_user_session(asked["username"]);
}

bool services::is_user_token(const std::string& uid, const std::string& token) {
    return is_id(uid) &&
           secrets_equal(look_up("SELECT token FROM user WHERE id = ?", {uid}).value_or(""), hash_token(token));
}

json services::check_token(const request& asked) {
    refuse_unless(is_user_token(asked["uid"], asked["token"]), e_status::stale_token);
    return json::object();
}

}  // namespace dw::server
