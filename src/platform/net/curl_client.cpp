/*
 * Runs HTTP requests side by side on one libcurl multi handle without holding up the frame.
 * `start` builds an `exchange` and returns its transfer, which the caller watches; `advance`,
 * called each frame or from `wait`, moves the bytes, finishes what is complete or late and drops
 * the exchange. The transfer is shared, so it outlives the exchange that filled it.
 */
#include "platform/net/curl_client.h"

#include <curl/curl.h>

#include <chrono>

#include "platform/base/fault.h"

namespace dw {
namespace {

constexpr int k_first_error_status = 400;

using steady = std::chrono::steady_clock;

}  // namespace

/// One request and the libcurl state that serves it.
class curl_client::exchange {
public:
    // The deadline counts from here, so time spent waiting for another request to the same server
    // is included.
    exchange(CURLM* multi, const http_request& request)
        : m_multi(multi),
          m_easy(curl_easy_init()),
          m_largest_reply(request.m_largest_reply),
          m_deadline_seconds(request.m_deadline_seconds),
          m_deadline(steady::now() + std::chrono::duration_cast<steady::duration>(
                                         std::chrono::duration<double>(request.m_deadline_seconds))) {
        set(CURLOPT_URL, request.m_url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.m_timeout_seconds));
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.m_timeout_seconds));
        // A reply that announces its length is refused before its body comes; any other stops in `receive`.
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_largest_reply));
        set(CURLOPT_WRITEFUNCTION, &exchange::receive);
        set(CURLOPT_WRITEDATA, this);
        // Only plain downloads follow redirects: headers of our own, such as tokens, would travel to the other host.
        set(CURLOPT_FOLLOWLOCATION, static_cast<long>(request.m_headers.empty()));
        set(CURLOPT_MAXREDIRS, 5L);
        // The size goes first, because libcurl copies the body by that size; without it the copy
        // would stop at the first zero byte. Other requests keep libcurl's default, GET.
        if (request.m_method == http_request::e_method::post) {
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.m_body.size()));
            set(CURLOPT_COPYPOSTFIELDS, request.m_body.c_str());
        }
        set_headers(request.m_headers);
        // Comes last, when the handle is fully set up. Nothing is sent before the next
        // `curl_multi_perform`.
        curl_multi_add_handle(m_multi, m_easy);
    }

    // The handle must leave the multi handle before it is cleaned up, and the header list must
    // outlive it, since libcurl uses the list without copying it. Destroying an unfinished
    // exchange breaks off its request.
    ~exchange() {
        curl_multi_remove_handle(m_multi, m_easy);
        curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
    }

    // libcurl holds `this` for `receive`, so an exchange must stay at its address. Deleting the
    // copies rules out moves as well.
    exchange(const exchange&) = delete;
    exchange& operator=(const exchange&) = delete;

    bool is(const CURL* easy) const { return easy == m_easy; }
    /// A reply that trickles in is never silent long enough for libcurl's own bound on silence.
    bool is_late(steady::time_point now) const { return now >= m_deadline; }
    const std::shared_ptr<http_transfer>& transfer() const { return m_transfer; }

    void finish(CURLcode outcome) {
        long status = 0;
        curl_easy_getinfo(m_easy, CURLINFO_RESPONSE_CODE, &status);
        http_response& response = m_transfer->m_response;
        response.m_status = static_cast<int>(status);
        // libcurl reports the same code when connecting takes too long or the line falls silent.
        // Before the deadline, those cases get libcurl's own text further down.
        if (outcome == CURLE_OPERATION_TIMEDOUT && is_late(steady::now())) {
            response.m_error = fmt::format("no whole reply within {} s", m_deadline_seconds);
        } else if (m_too_long || outcome == CURLE_FILESIZE_EXCEEDED) {
            // Must come before the general case: a stop in `receive` reaches us as a mere write
            // error.
            response.m_error = fmt::format("the reply is longer than {} bytes", m_largest_reply);
        } else if (outcome != CURLE_OK) {
            response.m_error = curl_easy_strerror(outcome);
        } else if (status >= k_first_error_status) {
            // The body stays in the response, so the caller can still read what the server said.
            response.m_result = e_http_result::protocol_error;
            response.m_error = fmt::format("HTTP status {}", status);
        } else {
            // Anything below 400 counts, including a redirect that was not followed: a 302 ends as
            // a success with status 302.
            response.m_result = e_http_result::success;
            m_transfer->m_progress = 1;
        }
        m_transfer->m_done = true;
    }

private:
    // `curl_easy_setopt` is variadic and converts nothing, so callers must pass the exact type
    // that the option expects, hence the casts to `long` and `curl_off_t`.
    template <class Value>
    void set(CURLoption option, Value value) {
        curl_easy_setopt(m_easy, option, value);
    }

    void set_headers(const http_fields& headers) {
        for (const auto& [name, value] : headers) {
            // Values come from servers; a line break in one must not start a header of its own.
            const std::string line = name + ": " + value.substr(0, value.find_first_of("\r\n"));
            m_headers = curl_slist_append(m_headers, line.c_str());
        }
        // A name without a value removes the header that libcurl may add to larger posts, which
        // would make it wait for the server's consent before sending the body.
        m_headers = curl_slist_append(m_headers, "Expect:");
        set(CURLOPT_HTTPHEADER, m_headers);
    }

    static std::size_t receive(char* bytes, std::size_t, std::size_t size, void* context) {
        auto& self = *static_cast<exchange*>(context);
        std::string& body = self.m_transfer->m_response.m_body;
        // The body never exceeds the limit, so the subtraction cannot wrap. With a limit of 100
        // and 90 bytes held, a piece of 10 still fits and one of 11 is refused.
        if (size > self.m_largest_reply - body.size()) {
            self.m_too_long = true;
            // Any count other than `size` makes libcurl break off the transfer.
            return 0;
        }
        body.append(bytes, size);
        curl_off_t expected = 0;
        curl_easy_getinfo(self.m_easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        // Without an announced length `expected` is not positive, and progress stays put until
        // `finish` sets it to 1.
        if (expected > 0) self.m_transfer->m_progress = static_cast<float>(body.size()) / static_cast<float>(expected);
        return size;
    }

    CURLM* m_multi;
    CURL* m_easy;
    curl_slist* m_headers = nullptr;
    std::size_t m_largest_reply;
    double m_deadline_seconds;
    steady::time_point m_deadline;
    bool m_too_long = false;
    std::shared_ptr<http_transfer> m_transfer = std::make_shared<http_transfer>();
};

curl_client::curl_client() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    if (!m_multi) fail("The HTTP client cannot start.");
    // One request at a time to each server, so that saves arrive in the order in which they were made.
    curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, 1L);
    // Keeps HTTP/2 from running several requests at once over that single connection, which would
    // undo the order.
    curl_multi_setopt(m_multi, CURLMOPT_PIPELINING, CURLPIPE_NOTHING);
    each_frame(phase::network, [this] { advance(); });
}

curl_client::~curl_client() {
    // The exchanges detach themselves from `m_multi`, so they must go before it. Those still
    // running are dropped without `finish`.
    m_exchanges.clear();
    curl_multi_cleanup(m_multi);
    curl_global_cleanup();
}

std::shared_ptr<const http_transfer> curl_client::start(const http_request& request) {
    return m_exchanges.emplace_back(m_multi, request).transfer();
}

int curl_client::pending() const { return static_cast<int>(m_exchanges.size()); }

// Serves all pending requests, at least once even for zero seconds. What is unfinished at the end
// stays pending. The short poll lets `advance` check the deadlines regularly.
void curl_client::wait(double seconds) {
    constexpr int k_poll_milliseconds = 10;
    const auto deadline = steady::now() + std::chrono::duration<double>(seconds);
    for (advance(); pending() > 0 && steady::now() < deadline; advance()) {
        curl_multi_poll(m_multi, nullptr, 0, k_poll_milliseconds, nullptr);
    }
}

void curl_client::advance() {
    if (m_exchanges.empty()) return;
    int remaining = 0;
    curl_multi_perform(m_multi, &remaining);
    while (const CURLMsg* news = curl_multi_info_read(m_multi, &remaining)) {
        const auto finished =
            std::ranges::find_if(m_exchanges, [&](const exchange& each) { return each.is(news->easy_handle); });
        // The result is read before the erase, which removes the handle and with it the message
        // that `news` points to.
        finished->finish(news->data.result);
        m_exchanges.erase(finished);
    }
    // Checked after the finished ones are collected, so a reply completed in this very step still
    // counts even if its deadline has just passed.
    const steady::time_point now = steady::now();
    for (auto it = m_exchanges.begin(); it != m_exchanges.end();) {
        if (it->is_late(now)) {
            it->finish(CURLE_OPERATION_TIMEDOUT);
            it = m_exchanges.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace dw
