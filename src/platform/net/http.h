#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/service.h"
#include "platform/scene/task.h"

namespace dw {

/// Names and values, in the order in which they are sent.
using http_fields = std::vector<std::pair<std::string, std::string>>;

/// The most that a reply of a few fields needs; a request whose reply may hold more says so with `up_to`.
inline constexpr std::size_t k_short_reply = 64u << 10;
/// How long a request of a few fields may take from its start to the last byte of its reply, however steadily the
/// bytes come; a request that moves more says so with `within`.
inline constexpr double k_request_deadline_seconds = 10;

/// "a=1&b=2", percent-encoded.
std::string encode_form(const http_fields& fields);

/// A request as the game builds it; the client sends it as it stands.
struct http_request {
    enum class e_method { get, post };

    /// A GET, with the fields percent-encoded into its query.
    static http_request get(std::string url, const http_fields& query = {});
    /// A POST of a form, with the matching "Content-Type".
    static http_request post(std::string url, const http_fields& form = {});

    /// Sets a header, replacing one of the same name.
    http_request& header(std::string name, std::string value);
    /// Sets "Content-Type" to that of a form, which the account servers want even on a GET.
    http_request& as_form();
    /// Sets the most bytes that the reply may hold.
    http_request& up_to(std::size_t bytes);
    /// Sets how long the whole request may take.
    http_request& within(double seconds);

    e_method m_method = e_method::get;
    std::string m_url;
    http_fields m_headers;
    std::string m_body;
    /// The request fails as a connection error once nothing has moved for this long.
    int m_timeout_seconds = 10;
    /// The request fails as a connection error once this long has passed since it started, waiting its turn included.
    double m_deadline_seconds = k_request_deadline_seconds;
    /// A longer reply fails as a connection error: the transfer stops where it crosses this, and nothing past it is
    /// kept.
    std::size_t m_largest_reply = k_short_reply;
};

enum class e_http_result {
    success,
    connection_error,  ///< no complete answer: refused, cut off, timed out, too long, an untrusted certificate
    protocol_error,    ///< an answer with an error status
};

/// How a request ended, and the answer when there was one.
struct http_response {
    bool ok() const { return m_result == e_http_result::success; }

    e_http_result m_result = e_http_result::connection_error;
    int m_status = 0;
    std::string m_body;
    std::string m_error;  ///< for the log; it never holds the query
};

/// A request under way. It runs to its end even when nobody holds it any more.
struct http_transfer {
    float m_progress = 0;  ///< of the download, from 0 to 1
    bool m_done = false;
    http_response m_response;
};

/// Sends requests without blocking the frame. The game is handed a curl_client; a test may hand in its own.
///
///     auto request = http_request::post(url, fields);
///     const http_response response = co_await use<http_client>().send(request);
class http_client : public service {
public:
    /// The transfer is filled in between frames, never inside this call.
    virtual std::shared_ptr<const http_transfer> start(const http_request& request) = 0;
    /// The number of transfers under way.
    virtual int pending() const = 0;
    /// Blocks until no transfer is under way, but no longer than `seconds`: for quitting, and for the driver.
    virtual void wait(double seconds) = 0;

    task<http_response> send(http_request request);
};

}  // namespace dw
