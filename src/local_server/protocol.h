#pragma once

#include <map>
#include <string>

#include "platform/formats/date_time.h"
#include "platform/formats/json.h"

namespace dw::server {

enum class e_status {
    ok = 0,
    bad_request = 1,
    bad_signature = 2,
    out_of_time = 3,
    too_busy = 4,
    logged_in_elsewhere = 108,
    wrong_code = 10002,
    expired_code = 10003,
    code_already_sent = 10010,
    stale_token = 10017,
    wrong_credentials = 20001,
    unknown_payment_type = 20010,
    bad_payment_signature = 20011,
    bad_payment_fields = 20012,
    unknown_device = 40001,
    bad_checksum = 50001,
};

/// Thrown by a handler to answer with a status other than `ok`.
struct refusal {
    e_status m_status;
};

inline void refuse_unless(bool condition, e_status status) {
    if (!condition) throw refusal{status};
}

/// An id as the server writes it: decimal digits with no leading zero, within the game's 32-bit ids. Any other
/// spelling of a number is refused rather than read, so that one account has one name.
bool is_id(std::string_view text);

/// A decoded request.
struct request {
    /// A field of the query or the form; the request is refused when it is missing.
    const std::string& operator[](const std::string& name) const;
    /// A field that names an account or a user; the request is refused with `status` unless it is an id.
    const std::string& id(const std::string& name, e_status status) const;

    /// Refuses with `status` unless "sign" is the signature of the other fields under the key.
    void check_signature(const std::string& key, e_status status = e_status::bad_signature) const;
    /// Refuses unless "time" is close to the server's clock, so that a request overheard cannot be sent again later.
    void check_time() const;

    std::map<std::string, std::string> m_fields;
    std::string m_login_uid;    ///< the header "tquid"
    std::string m_login_token;  ///< the header "tqtoken"
    std::string m_caller;       ///< the address it came from
    date_time m_now;
};

}  // namespace dw::server
