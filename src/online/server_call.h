#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/sys.h"
#include "platform/net/http.h"

// The rules that all requests to the account-side servers share.

namespace dw {

/// Marks the place of "sign" among a request's fields.
inline const std::pair<std::string, std::string> k_sign_here{"sign", ""};

/// The fields in their given order with their signature, at `k_sign_here` or else at the end: the MD5 of the raw
/// "name=value" pairs in name order, joined by '&' and followed by the key.
http_fields with_signature(http_fields fields, const std::string& key);

/// A POST without a body to the player's cloud storage: "download" or "delete".
http_request storage_request(const std::string& operation);

/// The envelope of every reply: a status, 0 for success, and the members of its "data".
class server_reply {
public:
    /// Nothing when the body is not such an envelope, or is longer than `largest`, which it is not parsed then.
    static std::optional<server_reply> parse(std::string_view body, std::size_t largest = k_short_reply);

    int status() const { return m_status; }
    bool has(const std::string& name) const { return m_data.contains(name); }
    /// These throw format_error when the member is missing or is not of that kind.
    const std::string& text(const std::string& name) const;
    int integer(const std::string& name) const;
    std::int64_t long_integer(const std::string& name) const;

private:
    int m_status = 0;
    std::map<std::string, std::string> m_data;
};

/// Makes two members of a reply the player's account name and secret: both, or neither when one is missing.
void adopt_credentials(const server_reply& reply, const std::string& name, const std::string& secret);

enum class e_attempt {
    succeeded,
    failed,   ///< worth another attempt
    refused,  ///< dealt with, and not to be repeated
};

/// One request, with what to make of its replies.
struct server_call {
    /// Run anew for each attempt, so that the time and the signature are fresh.
    std::function<http_request()> m_build;
    /// Takes the data of a reply with status 0. A member that it misses fails the attempt.
    std::function<void(const server_reply&)> m_accept = nullptr;
    /// Judges any other status; without it they all fail the attempt.
    std::function<e_attempt(int status)> m_judge = nullptr;
    /// A further step that belongs to the attempt, which fails with it.
    std::function<task<bool>()> m_then = nullptr;
    /// The numbered tip after the last failed attempt.
    std::optional<e_errorcode> m_error = std::nullopt;
};

/// Makes up to three attempts without a pause, and tells whether one succeeded. After the last failure the network
/// overlay stays, offering Close. Write `return call_server({...})` in a plain function: GCC 12 mishandles such a
/// temporary inside `co_await`.
task<bool> call_server(server_call call);

/// A plain GET of a text file on the content server.
task<http_response> download(std::string url);

/// Statuses that more than one request knows.
inline constexpr int k_status_logged_in_elsewhere = 108;

}  // namespace dw
