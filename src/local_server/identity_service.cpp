// The identity service. It asks no authority: any name with a well-formed number passes, and only the birthday is kept.
// A device id is no secret, so each record belongs to the account whose session proved it, and is reached only with
// that session.

#include "local_server/services.h"
#include "platform/formats/text.h"

namespace dw::server {
namespace {

constexpr int k_not_verified = 0;
constexpr int k_verified = 1;

/// An identity-card number is 17 digits and a check digit or 'X'; the 7th to the 14th are the birthday.
std::optional<date_time> birthday_in(std::string_view number) {
    const std::size_t digits = std::min(number.find_first_not_of("0123456789"), number.size());
    if (number.size() != 18 || !(digits == 18 || (digits == 17 && number.back() == 'X'))) return std::nullopt;
    return date_time::from_date_number(to_int(number.substr(6, 8)));
}

}  // namespace

json services::look_up_device(const request& asked) {
    check_sdk_session(asked["account"], asked["token"]);
    const auto birth =
        look_up("SELECT birth FROM verified_device WHERE device = ? AND account = ?", {asked["uid"], asked["account"]});
    refuse_unless(birth.has_value(), e_status::unknown_device);
    return {{"status", k_verified}, {"birth", *birth}};
}

json services::verify_person(const request& asked) {
    check_sdk_session(asked["account"], asked["token"]);
    const auto birthday = birthday_in(asked["idNum"]);
    if (trim(asked["name"]).empty() || !birthday || *birthday > asked.m_now) return {{"status", k_not_verified}};
    m_database.query("REPLACE INTO verified_device VALUES (?, ?, ?)",
                     {asked["uid"], asked["account"], birthday->format("yyyyMMdd")});
    return look_up_device(asked);
}

}  // namespace dw::server
