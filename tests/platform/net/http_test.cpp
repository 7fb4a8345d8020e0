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

/// Answers one request on loopback with `size` zeros, with or without a length in the head, and counts the bytes
/// that the caller let it send before hanging up.
class zeros_server {
public:
    zeros_server(std::size_t size, bool announced) : m_listener(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in where{.sin_family = AF_INET, .sin_port = 0};
        inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
        socklen_t length = sizeof where;
        EXPECT_EQ(bind(m_listener, reinterpret_cast<const sockaddr*>(&where), sizeof where), 0);
        EXPECT_EQ(listen(m_listener, 1), 0);
        EXPECT_EQ(getsockname(m_listener, reinterpret_cast<sockaddr*>(&where), &length), 0);
        m_port = ntohs(where.sin_port);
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

}  // namespace
}  // namespace dw
