#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/net/curl_client.h"
#include "platform/scene/engine.h"

namespace dw {
namespace {

/// Binds the socket to a free port of the loopback and listens on it; gives the port.
int listen_on_loopback(int listener) {
    sockaddr_in where{.sin_family = AF_INET, .sin_port = 0};
    inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
    socklen_t length = sizeof where;
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
    EXPECT_EQ(listen(listener, 1), 0);
    EXPECT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&where), &length), 0);
    return ntohs(where.sin_port);
}

/// Answers one request on loopback with `size` zeros, with or without a length in the head, and counts the bytes
/// that the caller let it send before hanging up.
class zeros_server {
public:
    zeros_server(std::size_t size, bool announced) : m_listener(::socket(AF_INET, SOCK_STREAM, 0)) {
        m_port = listen_on_loopback(m_listener);
        m_thread = std::jthread([this, size, announced] { answer(size, announced); });
    }

    ~zeros_server() {
        shutdown(m_listener, SHUT_RDWR);  // wakes an accept that nobody came to
        close(m_listener);
    }
    zeros_server(const zeros_server&) = delete;
    zeros_server& operator=(const zeros_server&) = delete;

    std::string url() const { return fmt::format("http://127.0.0.1:{}/reply", m_port); }

    std::size_t sent() {
        m_thread.join();
        return m_sent;
    }

private:
    void answer(std::size_t size, bool announced) {
        const int caller = accept(m_listener, nullptr, nullptr);
        std::string asked(4096, '\0');
        for (std::size_t read = 0; asked.find("\r\n\r\n") == std::string::npos;) {
            const auto got = recv(caller, asked.data() + read, asked.size() - read, 0);
            if (got <= 0) break;
            read += static_cast<std::size_t>(got);
        }
        const std::string length = announced ? fmt::format("Content-Length: {}\r\n", size) : "";
        const std::string head = "HTTP/1.1 200 OK\r\n" + length + "Connection: close\r\n\r\n";
        send(caller, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string block(64u << 10, '0');
        while (m_sent < size) {
            const auto wrote = send(caller, block.data(), std::min(block.size(), size - m_sent), MSG_NOSIGNAL);
            if (wrote <= 0) break;
            m_sent += static_cast<std::size_t>(wrote);
        }
        close(caller);
    }

    int m_listener;
    int m_port = 0;
    std::size_t m_sent = 0;
    std::jthread m_thread;
};

/// Answers one request on loopback with its head at once and a body of `size` bytes that comes `piece` bytes at a
/// time, `interval` apart: never silent for long, but never done either. It stops when the caller hangs up.
class trickle_server {
public:
    trickle_server(std::size_t size, std::size_t piece, std::chrono::milliseconds interval)
        : m_listener(::socket(AF_INET, SOCK_STREAM, 0)) {
        m_port = listen_on_loopback(m_listener);
        m_thread = std::jthread([=, this](std::stop_token stop) { answer(stop, size, piece, interval); });
    }

    ~trickle_server() {
        m_thread.request_stop();
        shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        close(m_listener);
    }
    trickle_server(const trickle_server&) = delete;
    trickle_server& operator=(const trickle_server&) = delete;

    std::string url() const { return fmt::format("http://127.0.0.1:{}/reply", m_port); }

private:
    void answer(const std::stop_token& stop, std::size_t size, std::size_t piece, std::chrono::milliseconds interval) {
        const int caller = accept(m_listener, nullptr, nullptr);
        if (caller < 0) return;
        std::string asked(4096, '\0');
        recv(caller, asked.data(), asked.size(), 0);
        const std::string head = fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n", size);
        send(caller, head.data(), head.size(), MSG_NOSIGNAL);
        const std::string body(piece, ' ');
        for (std::size_t sent = 0; sent < size && !stop.stop_requested(); sent += piece) {
            if (send(caller, body.data(), body.size(), MSG_NOSIGNAL) <= 0) break;
            std::this_thread::sleep_for(interval);
        }
        close(caller);
    }

    int m_listener;
    int m_port = 0;
    std::jthread m_thread;
};

struct http_test : testing::Test {
    http_response fetch(const http_request& request) {
        const auto transfer = m_client.start(request);
        m_client.wait(20);
        return transfer->m_response;
    }

    engine m_engine;
    curl_client m_client;
};

TEST_F(http_test, a_reply_past_its_bound_fails_as_a_connection_error_and_is_not_read_on) {
    constexpr std::size_t k_bound = 1000;
    constexpr std::size_t k_flood = 256u << 20;
    for (const bool announced : {true, false}) {
        SCOPED_TRACE(announced ? "with its length" : "without a length");
        zeros_server fitting(k_bound, announced);
        const http_response whole = fetch(http_request::get(fitting.url()).up_to(k_bound));
        EXPECT_TRUE(whole.ok()) << whole.m_error;
        EXPECT_EQ(whole.m_body, std::string(k_bound, '0'));

        zeros_server flooding(k_flood, announced);
        const http_response cut = fetch(http_request::get(flooding.url()).up_to(k_bound));
        EXPECT_EQ(cut.m_result, e_http_result::connection_error);
        EXPECT_EQ(cut.m_error, "the reply is longer than 1000 bytes");
        EXPECT_TRUE(cut.m_body.size() <= k_bound);
        // What the sockets between the two hold aside, the client hung up as soon as the bound was crossed.
        EXPECT_LT(flooding.sent(), k_flood / 8);
    }
}

TEST_F(http_test, replies_are_short_unless_the_request_says_otherwise) {
    zeros_server longer(k_short_reply + 1, true);
    EXPECT_FALSE(fetch(http_request::get(longer.url())).ok());
    zeros_server fitting(k_short_reply, false);
    EXPECT_TRUE(fetch(http_request::get(fitting.url())).ok());
}

// Two bytes a second are never a second's silence, but 65,000 of them would take nine hours.
TEST_F(http_test, a_reply_that_trickles_fails_at_the_deadline_of_the_whole_request) {
    using namespace std::chrono;
    trickle_server trickling(65'000, 1, milliseconds(500));
    const auto start = steady_clock::now();
    const auto transfer = m_client.start(http_request::get(trickling.url()).within(2));
    m_client.wait(20);
    const double took = duration<double>(steady_clock::now() - start).count();
    EXPECT_TRUE(transfer->m_done);
    EXPECT_EQ(transfer->m_response.m_result, e_http_result::connection_error);
    EXPECT_EQ(transfer->m_response.m_error, "no whole reply within 2 s");
    EXPECT_GE(took, 2);
    EXPECT_LT(took, 2.5);
}

}  // namespace
}  // namespace dw
