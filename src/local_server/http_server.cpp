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

#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "platform/formats/text.h"

namespace dw::server {
namespace {

using steady = std::chrono::steady_clock;

/// Bodies of requests or answers beyond this share a room of a few of the largest requests, so that many callers
/// cannot fill the memory. A newcomer finding it full is refused.
constexpr std::size_t k_small_body = 64u << 10;
constexpr std::size_t k_large_bodies_at_once = 8;
/// Workers enough for the largest requests at once and as many small ones beside them, so that a few large requests
/// never keep the workers from the rest.
constexpr std::size_t k_workers = k_large_bodies_at_once + 8;
/// Callers heard or answered at once. Beyond these, newcomers are refused.
constexpr std::size_t k_most_callers = 512;
/// The places that callers from one address may hold, so that a crowd from one shuts out no other.
constexpr std::size_t k_places_for_an_address = k_most_callers / 8;
/// The game sends each request at once; a caller silent this long in the middle of one is let go.
constexpr auto k_longest_silence = std::chrono::seconds(1);
constexpr std::size_t k_largest_head = 16u << 10;
/// Heard of one caller before the others have their turn, so that a large body keeps nobody waiting long.
constexpr std::size_t k_heard_at_a_time = 256u << 10;
/// Far more fields than any request of the game has; a body of many tiny ones would take many times its size to hold.
constexpr std::ptrdiff_t k_most_fields = 100;
constexpr auto k_default_deadline = std::chrono::seconds(10);
/// At most this many callers are taken at a time, so that a flood cannot starve those already connected.
constexpr int k_accepts_at_a_time = 64;

const char* reason_of(int status) {
    switch (status) {
        case 100: return "Continue";
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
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
    if (query != std::string::npos) {
        const std::string fields = words[1].substr(query + 1);
        if (std::ranges::count(fields, '&') >= k_most_fields) return std::nullopt;
        httplib::detail::parse_query_text(fields, call.m_fields);
    }
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::size_t colon = lines[index].find(':');
        if (colon == std::string::npos || colon == 0) return std::nullopt;
        call.m_headers[to_lower(lines[index].substr(0, colon))] = std::string(trim(lines[index].substr(colon + 1)));
    }
    return call;
}

/// Drains a pipe whose only news is that it was written to.
void drain(int pipe) {
    char bytes[64];
    while (read(pipe, bytes, sizeof bytes) > 0) {
    }
}

}  // namespace

std::string http_call::header(const std::string& name) const {
    const auto found = m_headers.find(name);
    return found == m_headers.end() ? "" : found->second;
}

http_server::http_server(const char* address, int port, std::size_t largest_request, body_bound largest_body,
                         handler serve)
    : m_largest_request(largest_request),
      m_largest_body(std::move(largest_body)),
      m_serve(std::move(serve)),
      m_deadline(k_default_deadline) {
    const auto fail_to_listen = [&] {
        for (const int each : {m_listening, m_stop_signal[0], m_stop_signal[1], m_done_signal[0], m_done_signal[1]}) {
            if (each >= 0) close(each);
        }
        throw std::runtime_error(fmt::format("The local server cannot listen on {}:{}.", address, port));
    };
    m_listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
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
        pipe2(m_stop_signal, O_CLOEXEC) != 0 || pipe2(m_done_signal, O_CLOEXEC | O_NONBLOCK) != 0) {
        fail_to_listen();
    }
    m_port = ntohs(where.sin_port);
    for (std::size_t count = 0; count < k_workers; ++count) m_threads.emplace_back([this] { work(); });
    m_threads.emplace_back([this] { receive(); });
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
    for (const int each : {m_listening, m_stop_signal[0], m_stop_signal[1], m_done_signal[0], m_done_signal[1]})
        close(each);
}

void http_server::set_deadline(std::chrono::milliseconds deadline) {
    const std::lock_guard lock(m_mutex);
    m_deadline = deadline;
}

steady::time_point http_server::deadline() const {
    const std::lock_guard lock(m_mutex);
    return steady::now() + m_deadline;
}

void http_server::work() {
    for (;;) {
        std::optional<task> taken;
        {
            std::unique_lock lock(m_mutex);
            m_woken.wait(lock, [&] { return m_stopping || !m_tasks.empty(); });
            if (m_stopping) return;
            taken = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        http_answer answer;
        serve(*taken, answer);
        {
            const std::lock_guard lock(m_mutex);
            m_answers.push_back({taken->m_caller, std::move(answer)});
        }
        const char done = 0;
        [[maybe_unused]] const auto written = write(m_done_signal[1], &done, 1);
    }
}

/// Hears and answers every caller, without waiting on any.
/// Reads the form of the body here, so that a large one keeps only its own caller waiting.
void http_server::serve(task& taken, http_answer& answer) {
    http_call& call = taken.m_call;
    const bool form = !call.header("content-type").starts_with("multipart/");
    if (form && std::ranges::count(taken.m_body, '&') >= k_most_fields) {
        answer.m_status = 400;
        return;
    }
    try {
        if (form) httplib::detail::parse_query_text(std::exchange(taken.m_body, std::string()), call.m_fields);
        m_serve(call, answer);
    } catch (const std::exception&) {
        answer = {.m_status = 500};
    }
}

void http_server::receive() {
    std::vector<pollfd> polled;
    std::vector<std::uint64_t> polled_callers;
    for (;;) {
        const steady::time_point wake_at = let_go_of_the_late();
        if (!wait_for_news(wake_at, polled_callers, polled)) break;
        if (polled[1].revents != 0) {
            drain(m_done_signal[0]);
            take_answers();
        }
        for (std::size_t index = 0; index < polled_callers.size(); ++index) {
            if (polled[index + 3].revents == 0) continue;
            const auto found = m_callers.find(polled_callers[index]);
            // A hung-up or broken socket counts as ready: the next read or write tells.
            if (found == m_callers.end() || found->second.m_serving) continue;
            const bool hung_up = (polled[index + 3].revents & (POLLERR | POLLHUP)) != 0;
            if (hung_up && !may_speak(found->second, steady::now())) {
                let_go(found);
                continue;
            }
            const bool going_on = found->second.m_answering ? speak(found->second) : hear(found->first, found->second);
            if (!going_on && !found->second.m_serving) let_go(found);
        }
        if (polled[2].revents != 0) take_callers();
    }
    for (const auto& [id, each] : m_callers) close(each.m_socket);
}

/// Lets go of those past their deadline, or silent too long while they send; the next such time, if any.
steady::time_point http_server::let_go_of_the_late() {
    const steady::time_point now = steady::now();
    steady::time_point wake_at = now < m_listen_again ? m_listen_again : steady::time_point::max();
    for (auto it = m_callers.begin(); it != m_callers.end();) {
        const caller& each = it->second;
        if (each.m_serving) {
            ++it;
            continue;
        }
        const steady::time_point late =
            each.m_answering ? each.m_until : std::min(each.m_until, each.m_heard + k_longest_silence);
        if (!may_speak(each, now)) wake_at = std::min(wake_at, each.m_next_trickle);
        if (late <= now) {
            it = let_go(it);
        } else {
            wake_at = std::min(wake_at, late);
            ++it;
        }
    }
    return wake_at;
}

/// Waits until a caller, a worker or the listening socket has news, or the next deadline; false once stopping.
/// `polled` holds the stop signal, the done signal and the listening socket, then the sockets of `polled_callers`.
bool http_server::wait_for_news(steady::time_point wake_at, std::vector<std::uint64_t>& polled_callers,
                                std::vector<pollfd>& polled) {
    const steady::time_point now = steady::now();
    polled = {{m_stop_signal[0], POLLIN, 0},
              {m_done_signal[0], POLLIN, 0},
              {m_listening, static_cast<short>(now < m_listen_again ? 0 : POLLIN), 0}};
    polled_callers.clear();
    for (const auto& [id, each] : m_callers) {
        if (each.m_serving) continue;
        const short news = !each.m_answering ? POLLIN : may_speak(each, now) ? POLLOUT : 0;
        polled.push_back({each.m_socket, news, 0});
        polled_callers.push_back(id);
    }
    const int wait = wake_at == steady::time_point::max()
                         ? -1
                         : static_cast<int>(std::clamp<std::int64_t>(
                               std::chrono::ceil<std::chrono::milliseconds>(wake_at - now).count(), 0, INT_MAX));
    if (poll(polled.data(), polled.size(), wait) < 0 && errno != EINTR) return false;
    return polled[0].revents == 0;
}

void http_server::take_callers() {
    for (int count = 0; count < k_accepts_at_a_time; ++count) {
        sockaddr_in peer{};
        socklen_t size = sizeof peer;
        const int socket =
            accept4(m_listening, reinterpret_cast<sockaddr*>(&peer), &size, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            // Out of descriptors: newcomers wait in the backlog a while, or this would wake at once, for ever.
            if (errno == EMFILE || errno == ENFILE) m_listen_again = steady::now() + std::chrono::milliseconds(50);
            return;
        }
        char address[INET_ADDRSTRLEN] = "";
        inet_ntop(AF_INET, &peer.sin_addr, address, sizeof address);
        const auto held = m_places_by_address.find(address);
        const std::size_t places = held == m_places_by_address.end() ? 0 : held->second;
        if (places >= k_places_for_an_address || (m_callers.size() >= k_most_callers && !make_room_for(places))) {
            turn_away(socket);
            continue;
        }
        const int on = 1;
        setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ++m_places_by_address[address];
        m_callers.emplace(
            m_next_caller++,
            caller{.m_socket = socket, .m_peer = address, .m_heard = steady::now(), .m_until = deadline()});
    }
}

// A crowd from many addresses, each within its share, could fill every place; the newcomer from an address that holds
// fewer then takes the place of the oldest caller of the address that holds most, one that is still sending its request
// (no work of it is lost), as a caller from there would otherwise keep everyone else out.
bool http_server::make_room_for(std::size_t places) {
    const auto most =
        std::ranges::max_element(m_places_by_address, {}, &decltype(m_places_by_address)::value_type::second);
    if (most == m_places_by_address.end() || most->second <= places + 1) return false;
    const std::string crowded = most->first;
    for (auto it = m_callers.begin(); it != m_callers.end(); ++it) {
        if (it->second.m_peer == crowded && !it->second.m_serving && !it->second.m_answering) {
            let_go(it);
            return true;
        }
    }
    return false;
}

/// Into the empty send buffer of a new connection, so it cannot wait.
void http_server::turn_away(int socket) {
    const std::string refusal = head_of(503, "text/plain", 0);
    [[maybe_unused]] const auto sent = send(socket, refusal.data(), refusal.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    close(socket);
}

void http_server::take_answers() {
    std::deque<finished> answers;
    {
        const std::lock_guard lock(m_mutex);
        answers.swap(m_answers);
    }
    for (finished& done : answers) {
        const auto found = m_callers.find(done.m_caller);
        if (found == m_callers.end()) continue;
        caller& each = found->second;
        each.m_serving = false;
        if (done.m_answer.m_drop) {
            let_go(found);
            continue;
        }
        const http_answer& answer = done.m_answer;
        each.m_until = deadline();
        if (!reserve(each, answer.m_body.size())) {
            refuse(each, 503);
            continue;
        }
        const std::string head = head_of(answer.m_status, answer.m_type, answer.m_body.size());
        answer_with(each, head + answer.m_body);
        if (answer.m_trickle > 0) {
            each.m_until = steady::time_point::max();
            each.m_unpaced = head.size();
            each.m_trickle_interval =
                std::max(std::chrono::milliseconds(1), std::chrono::milliseconds(1000) / answer.m_trickle);
            each.m_next_trickle = steady::now();
        }
    }
}

/// Reads what has come, and hands a whole request to the workers; false when the caller is gone.
bool http_server::hear(std::uint64_t id, caller& each) {
    if (!read_request(each)) return false;
    if (!each.m_answering && each.m_call && each.m_bytes.size() >= each.m_whole) hand_over(id, each);
    return true;
}

/// Reads what has come of the request, and its head once it is whole; false when the caller is gone.
bool http_server::read_request(caller& each) {
    char buffer[64u << 10];
    for (std::size_t heard = 0; heard < k_heard_at_a_time;) {
        // Never more than the request still needs: what a caller sends after it is not read.
        const std::size_t wanted = each.m_call ? each.m_whole - each.m_bytes.size()
                                               : k_largest_head + 4 - std::min(each.m_bytes.size(), k_largest_head);
        if (wanted == 0) return true;
        const ssize_t got = recv(each.m_socket, buffer, std::min(wanted, sizeof buffer), 0);
        if (got == 0) return false;
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno == EAGAIN || errno == EWOULDBLOCK;
        }
        each.m_heard = steady::now();
        heard += static_cast<std::size_t>(got);
        const std::size_t searched_from = each.m_bytes.size() < 3 ? 0 : each.m_bytes.size() - 3;
        each.m_bytes.append(buffer, static_cast<std::size_t>(got));
        if (each.m_call) continue;
        const std::size_t head_end = each.m_bytes.find("\r\n\r\n", searched_from);
        if (head_end == std::string::npos) {
            if (each.m_bytes.size() <= k_largest_head) continue;
            refuse(each, 400);
            return true;
        }
        read_head(each, head_end);
        if (each.m_answering) return true;
    }
    return true;
}

/// The head, once it has all come: what follows it, and how much.
void http_server::read_head(caller& each, std::size_t head_end) {
    std::optional<http_call> call = parse_head(std::string_view(each.m_bytes).substr(0, head_end));
    if (!call) return refuse(each, 400);
    // Chunks are refused: the game always says how long its bodies are.
    if (!call->header("transfer-encoding").empty()) return refuse(each, 411);
    const std::string told_length = call->header("content-length");
    const auto length = told_length.empty() ? std::optional<std::int64_t>(0) : parse_long(told_length);
    if (!length || *length < 0) return refuse(each, 400);
    const auto body = static_cast<std::size_t>(*length);
    if (body > std::min(m_largest_request, m_largest_body(*call))) return refuse(each, 413);
    if (!reserve(each, body)) return refuse(each, 503);
    call->m_peer = each.m_peer;
    each.m_body_start = head_end + 4;
    each.m_whole = each.m_body_start + body;
    each.m_call = std::move(call);
    each.m_bytes.reserve(each.m_whole);
    // What came after the request is another, which is not heard: one request to a connection.
    if (each.m_bytes.size() > each.m_whole) each.m_bytes.resize(each.m_whole);
    if (to_lower(each.m_call->header("expect")) == "100-continue" && each.m_bytes.size() < each.m_whole) {
        // Into an empty send buffer; should it not go, the caller sends its body anyway after a while.
        constexpr std::string_view k_go_on = "HTTP/1.1 100 Continue\r\n\r\n";
        [[maybe_unused]] const auto sent = send(each.m_socket, k_go_on.data(), k_go_on.size(), MSG_NOSIGNAL);
    }
}

/// The whole request to the workers.
void http_server::hand_over(std::uint64_t id, caller& each) {
    each.m_bytes.erase(0, each.m_body_start);
    std::string body = std::exchange(each.m_bytes, std::string());
    each.m_serving = true;
    {
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back({id, *std::move(each.m_call), std::move(body)});
    }
    m_woken.notify_one();
}

/// Room for a large body, unless those within their deadlines hold too much of it. A file larger than the whole room,
/// such as a package of music, is sent when it has the room to itself.
bool http_server::reserve(caller& each, std::size_t size) {
    const std::size_t room_for_large = k_large_bodies_at_once * m_largest_request;
    m_large_in_use -= std::exchange(each.m_reserved, 0);
    if (size <= k_small_body) return true;
    if (m_large_in_use + size > room_for_large && m_large_in_use > 0) return false;
    each.m_reserved = size;
    m_large_in_use += size;
    return true;
}

void http_server::answer_with(caller& each, std::string bytes) {
    each.m_answering = true;
    each.m_answer = std::move(bytes);
    each.m_bytes = std::string();
}

void http_server::refuse(caller& each, int status) { answer_with(each, head_of(status, "text/plain", 0)); }

/// Whether the answer may go on now; one that trickles waits between its bytes.
bool http_server::may_speak(const caller& each, steady::time_point now) {
    return !each.m_answering || each.m_trickle_interval.count() == 0 || each.m_unpaced > 0 ||
           now >= each.m_next_trickle;
}

/// Sends what the caller takes; false when it is done with, whether all went or not.
bool http_server::speak(caller& each) {
    const bool trickles = each.m_trickle_interval.count() > 0;
    while (!each.m_answer.empty()) {
        const steady::time_point now = steady::now();
        if (!may_speak(each, now)) return true;
        std::size_t size = each.m_answer.size();
        if (trickles) {
            size = each.m_unpaced > 0 ? std::min(size, each.m_unpaced) : 1;
            if (each.m_unpaced == 0) each.m_next_trickle = now + each.m_trickle_interval;
        }
        const ssize_t sent = send(each.m_socket, each.m_answer.data(), size, MSG_NOSIGNAL);
        if (sent > 0) {
            each.m_unpaced -= std::min(each.m_unpaced, static_cast<std::size_t>(sent));
            each.m_answer.erase(0, static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else {
            return sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        }
    }
    shutdown(each.m_socket, SHUT_WR);
    return false;
}

http_server::callers::iterator http_server::let_go(callers::iterator it) {
    m_large_in_use -= it->second.m_reserved;
    const auto held = m_places_by_address.find(it->second.m_peer);
    if (held != m_places_by_address.end() && --held->second == 0) m_places_by_address.erase(held);
    close(it->second.m_socket);
    return m_callers.erase(it);
}

}  // namespace dw::server
