#include "local_server/protocol.h"

#include "platform/formats/encoding.h"
#include "platform/formats/text.h"
#include "platform/store/secrets.h"

namespace dw::server {
namespace {

/// How far a signed request's time may be from the clock: clocks drift, and a request may wait its turn.
constexpr std::int64_t k_time_tolerance_seconds = 5 * 60;

}  // namespace

bool is_id(std::string_view text) {
    constexpr std::string_view k_largest = "2147483647";
    const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    return digits && text.front() != '0' &&
           (text.size() < k_largest.size() || (text.size() == k_largest.size() && text <= k_largest));
}

const std::string& request::operator[](const std::string& name) const {
    refuse_unless(m_fields.contains(name), e_status::bad_request);
    return m_fields.at(name);
}

const std::string& request::id(const std::string& name, e_status status) const {
    const std::string& value = (*this)[name];
    refuse_unless(is_id(value), status);
    return value;
}

void request::check_signature(const std::string& key, e_status status) const {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : m_fields) {
        if (name != "sign" && name != "isIdentify") pairs.push_back(fmt::format("{}={}", name, value));
    }
    refuse_unless(m_fields.contains("sign") && secrets_equal(m_fields.at("sign"), md5_hex(join(pairs, "&") + key)),
                  status);
}

void request::check_time() const {
    const auto sent = parse_long((*this)["time"]);
    // Compared as a window, since the difference of a time at the ends of its type and the clock's would overflow.
    const std::int64_t now = m_now.unix_seconds();
    refuse_unless(sent && *sent >= now - k_time_tolerance_seconds && *sent <= now + k_time_tolerance_seconds,
                  e_status::out_of_time);
}

}  // namespace dw::server
