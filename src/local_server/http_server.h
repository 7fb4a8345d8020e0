#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct pollfd;

namespace dw::server {

/// A request as it came, its path and query decoded.
struct http_call {
    /// A header by its name in lower case; empty when it did not come.
    std::string header(const std::string& name) const;

    std::string m_method;
    std::string m_path;
    std::string m_peer;                                ///< the address that it came from, without the port
    std::multimap<std::string, std::string> m_fields;  ///< of the query, and of the body when it is a form
    std::map<std::string, std::string> m_headers;      ///< by lower-case name
};

struct http_answer {
    int m_status = 200;
    std::string m_type = "text/plain";
    std::string m_body;
    bool m_drop = false;  ///< the connection is closed without a word
    /// Bytes a second at which the body goes, after the head at once, however long that takes; 0 sends it as fast as
    /// the caller takes it, within the deadline. For tests of callers that must give up on such a server.
    int m_trickle = 0;
};

/// HTTP/1.1 on a loopback port, one request to a connection. One thread hears every caller and answers it, without
/// waiting on any; workers only run the handler. A caller gets a deadline for sending the whole request, and one for
/// taking the whole answer; the handler's own time does not count. While it sends its request it may not fall silent
/// for long, so that a crowd of idle callers soon makes way. A caller within its deadlines keeps its place and its
/// room: when places or room run out, it is the newcomer that is refused. Callers from one address hold at most a share
/// of the places, and when every place is taken, a newcomer from an address that holds fewer takes one from the address
/// that holds most.
class http_server {
public:
    using handler = std::function<void(const http_call&, http_answer&)>;
    /// The largest body that a request with this head may have; a larger one is refused before it is read.
    using body_bound = std::function<std::size_t(const http_call&)>;

    /// Port 0 takes a free one. Throws when it cannot listen.
    http_server(const char* address, int port, std::size_t largest_request, body_bound largest_body, handler serve);
    ~http_server();
    http_server(const http_server&) = delete;
    http_server& operator=(const http_server&) = delete;

    int port() const { return m_port; }
    void set_deadline(std::chrono::milliseconds deadline);

private:
    /// A connection, from its first byte to the last byte of its answer.
    struct caller {
        int m_socket = -1;
        std::string m_peer;
        std::chrono::steady_clock::time_point m_heard;  ///< when it connected, or last sent something
        /// To send the whole request; then, once answered, to take the whole answer.
        std::chrono::steady_clock::time_point m_until;
        std::string m_bytes;  ///< heard so far
        std::optional<http_call> m_call;
        std::size_t m_body_start = 0;
        std::size_t m_whole = 0;     ///< head and body, once the head has come
        std::size_t m_reserved = 0;  ///< of the room for large bodies
        bool m_serving = false;      ///< with a worker
        std::string m_answer;        ///< still to be sent, once there is one
        bool m_answering = false;
        std::size_t m_unpaced = 0;  ///< of the answer, the bytes that may go at once when it trickles
        std::chrono::milliseconds m_trickle_interval{
            0};  ///< between the bytes of a trickling answer; 0 when it does not
        std::chrono::steady_clock::time_point m_next_trickle;
    };
    using callers = std::map<std::uint64_t, caller>;
    struct task {
        std::uint64_t m_caller;
        http_call m_call;
        std::string m_body;
    };
    struct finished {
        std::uint64_t m_caller;
        http_answer m_answer;
    };

    void work();
    void serve(task& taken, http_answer& answer);
    std::chrono::steady_clock::time_point deadline() const;

    // The receiving thread's steps; only that thread touches the callers.
    void receive();
    std::chrono::steady_clock::time_point let_go_of_the_late();
    bool wait_for_news(std::chrono::steady_clock::time_point wake_at, std::vector<std::uint64_t>& polled_callers,
                       std::vector<pollfd>& polled);
    void take_callers();
    void take_answers();
    bool hear(std::uint64_t id, caller& each);
    bool read_request(caller& each);
    void read_head(caller& each, std::size_t head_end);
    void hand_over(std::uint64_t id, caller& each);
    bool reserve(caller& each, std::size_t size);
    bool make_room_for(std::size_t places);
    void turn_away(int socket);
    callers::iterator let_go(callers::iterator it);
    static void answer_with(caller& each, std::string bytes);
    static void refuse(caller& each, int status);
    static bool speak(caller& each);
    static bool may_speak(const caller& each, std::chrono::steady_clock::time_point now);

    std::size_t m_largest_request;
    body_bound m_largest_body;
    handler m_serve;
    int m_listening = -1;
    int m_port = 0;
    int m_stop_signal[2] = {-1, -1};  ///< a pipe that turns readable when the server stops
    int m_done_signal[2] = {-1, -1};  ///< a pipe that turns readable when a worker has an answer

    mutable std::mutex m_mutex;
    std::condition_variable m_woken;
    std::deque<task> m_tasks;        ///< whole requests that no worker has taken yet
    std::deque<finished> m_answers;  ///< answers that are not being sent yet
    bool m_stopping = false;
    std::chrono::milliseconds m_deadline;

    callers m_callers;
    std::map<std::string, std::size_t> m_places_by_address;  ///< of the callers
    std::uint64_t m_next_caller = 0;
    std::size_t m_large_in_use = 0;                        ///< of the room for large bodies
    std::chrono::steady_clock::time_point m_listen_again;  ///< while out of descriptors, newcomers wait till then

    std::vector<std::jthread> m_threads;
};

}  // namespace dw::server
