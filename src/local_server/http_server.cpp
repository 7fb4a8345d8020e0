#include "local_server/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>
#include <stdexcept>

#include "platform/formats/text.h"

namespace dw::server {
namespace {

using steady = std::chrono::steady_clock;

/// Enough for every reply to be sent while the next caller is still typing; a few slow ones leave the rest free.
constexpr std::size_t k_workers = 8;
/// Callers beyond these are turned away at once rather than queued for ever.
constexpr std::size_t k_most_waiting = 256;
constexpr std::size_t k_largest_head = 16u << 10;
constexpr auto k_default_deadline = std::chrono::seconds(10);

const char* reason_of(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 500: return "Internal Server Error";
        default: return status < 400 ? "OK" : "Error";
    }
}

std::string head_of(int status, const std::string& type, std::size_t length) {
    return fmt::format("HTTP/1.1 {} {}\r\nContent-Type: {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n", status,
                       reason_of(status), type, length);
}

/// Splits the head into the request line and the headers; nothing when it is not HTTP.
std::optional<http_call> parse_head(std::string_view head) {
    std::vector<std::string> lines = split(head, '\n');
    for (std::string& line : lines) {
        if (line.ends_with('\r')) line.pop_back();
    }
    if (lines.empty()) return std::nullopt;
    const std::vector<std::string> words = split(lines.front(), ' ');
    if (words.size() != 3 || !words[2].starts_with("HTTP/1.") || !words[1].starts_with('/')) return std::nullopt;

    http_call call;
    call.m_method = words[0];
    const std::size_t query = words[1].find('?');
    call.m_path = httplib::detail::decode_url(words[1].substr(0, query), false);
    if (query != std::string::npos) httplib::detail::parse_query_text(words[1].substr(query + 1), call.m_fields);
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::size_t colon = lines[index].find(':');
        if (colon == std::string::npos || colon == 0) return std::nullopt;
        call.m_headers[to_lower(lines[index].substr(0, colon))] = std::string(trim(lines[index].substr(colon + 1)));
    }
    return call;
}

}  // namespace

std::string http_call::header(const std::string& name) const {
    const auto found = m_headers.find(name);
    return found == m_headers.end() ? "" : found->second;
}

http_server::http_server(const char* address, int port, std::size_t largest_request, handler serve)
    : m_largest_request(largest_request), m_serve(std::move(serve)), m_deadline(k_default_deadline) {
    const auto fail_to_listen = [&] {
        if (m_listening >= 0) close(m_listening);
        throw std::runtime_error(fmt::format("The local server cannot listen on {}:{}.", address, port));
    };
    m_listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    // Only this option: the other would let another program listen on the same port.
    setsockopt(m_listening, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t size = sizeof where;
    if (m_listening < 0 || inet_pton(AF_INET, address, &where.sin_addr) != 1 ||
        bind(m_listening, reinterpret_cast<const sockaddr*>(&where), size) != 0 ||
        listen(m_listening, SOMAXCONN) != 0 ||
        getsockname(m_listening, reinterpret_cast<sockaddr*>(&where), &size) != 0 ||
        pipe2(m_stop_signal, O_CLOEXEC) != 0) {
        fail_to_listen();
    }
    m_port = ntohs(where.sin_port);
    for (std::size_t count = 0; count < k_workers; ++count) m_threads.emplace_back([this] { work(); });
    m_threads.emplace_back([this] { accept_all(); });
}

http_server::~http_server() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_woken.notify_all();
    const char stop = 0;
    [[maybe_unused]] const auto written = write(m_stop_signal[1], &stop, 1);
    m_threads.clear();
    for (const int waiting : m_waiting) close(waiting);
    close(m_listening);
    close(m_stop_signal[0]);
    close(m_stop_signal[1]);
}

void http_server::set_deadline(std::chrono::milliseconds deadline) {
    const std::lock_guard lock(m_mutex);
    m_deadline = deadline;
}

steady::time_point http_server::deadline() const {
    const std::lock_guard lock(m_mutex);
    return steady::now() + m_deadline;
}

bool http_server::wait_for(int socket, short events, steady::time_point deadline) const {
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - steady::now()).count();
        if (left <= 0) return false;
        pollfd polled[] = {{socket, events, 0}, {m_stop_signal[0], POLLIN, 0}};
        const int ready = poll(polled, 2, static_cast<int>(std::min<std::int64_t>(left, INT_MAX)));
        if (ready < 0 && errno == EINTR) continue;
        // A hung-up or broken socket counts as ready: the next read or write tells.
        return ready > 0 && polled[1].revents == 0;
    }
}

void http_server::accept_all() {
    while (wait_for(m_listening, POLLIN, steady::time_point::max())) {
        const int caller = accept4(m_listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (caller < 0) {
            // Out of descriptors: the waiting caller would wake this loop at once, for ever.
            if (errno == EMFILE || errno == ENFILE) std::this_thread::sleep_for(std::chrono::milliseconds(50));
            continue;
        }
        const int on = 1;
        setsockopt(caller, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        {
            const std::lock_guard lock(m_mutex);
            if (m_waiting.size() >= k_most_waiting) {
                close(caller);
                continue;
            }
            m_waiting.push_back(caller);
        }
        m_woken.notify_one();
    }
}

void http_server::work() {
    for (;;) {
        int caller = -1;
        {
            std::unique_lock lock(m_mutex);
            m_woken.wait(lock, [&] { return m_stopping || !m_waiting.empty(); });
            if (m_stopping) return;
            caller = m_waiting.front();
            m_waiting.pop_front();
        }
        converse(caller);
        close(caller);
    }
}

void http_server::converse(int socket) {
    steady::time_point until = deadline();
    const auto send_all = [&](std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(sent));
            } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!wait_for(socket, POLLOUT, until)) return false;
            } else {
                return false;
            }
        }
        return true;
    };
    const auto refuse = [&](int status) { send_all(head_of(status, "text/plain", 0)); };

    std::string bytes;
    const auto read_more = [&] {
        char buffer[64u << 10];
        for (;;) {
            const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
            if (got > 0) return bytes.append(buffer, static_cast<std::size_t>(got)), true;
            if (got == 0 || (errno != EAGAIN && errno != EINTR)) return false;
            if (!wait_for(socket, POLLIN, until)) return false;
        }
    };

    std::size_t head_end = std::string::npos;
    while ((head_end = bytes.find("\r\n\r\n")) == std::string::npos) {
        if (bytes.size() > k_largest_head) return refuse(400);
        if (!read_more()) return;
    }
    std::optional<http_call> call = parse_head(std::string_view(bytes).substr(0, head_end));
    if (!call) return refuse(400);
    // Chunks are refused: the game always says how long its bodies are.
    if (!call->header("transfer-encoding").empty()) return refuse(411);
    const std::string told_length = call->header("content-length");
    const auto length = told_length.empty() ? std::optional<std::int64_t>(0) : parse_long(told_length);
    if (!length || *length < 0) return refuse(400);
    if (static_cast<std::uint64_t>(*length) > m_largest_request) return refuse(413);
    const std::size_t body_start = head_end + 4;
    const std::size_t whole = body_start + static_cast<std::size_t>(*length);
    if (to_lower(call->header("expect")) == "100-continue" && bytes.size() < whole &&
        !send_all("HTTP/1.1 100 Continue\r\n\r\n")) {
        return;
    }
    while (bytes.size() < whole) {
        if (!read_more()) return;
    }
    if (!call->header("content-type").starts_with("multipart/"))
        httplib::detail::parse_query_text(bytes.substr(body_start, whole - body_start), call->m_fields);

    http_answer answer;
    try {
        m_serve(*call, answer);
    } catch (const std::exception&) {
        answer = {.m_status = 500};
    }
    if (answer.m_drop) return;
    until = deadline();
    if (send_all(head_of(answer.m_status, answer.m_type, answer.m_body.size())) && send_all(answer.m_body))
        shutdown(socket, SHUT_WR);
}

}  // namespace dw::server
