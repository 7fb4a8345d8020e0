#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace dw::server {

/// Slows down an address that keeps failing to log in. Each password costs the server a slow digest, so an address
/// has only a few checked at once, and past a few failures in a row it waits longer and longer before it is heard
/// again. A success, or a long quiet, forgives it. Any thread may ask.
class login_throttle {
public:
    using clock = std::chrono::steady_clock;

    /// One check under way; it counts as a failure unless `succeeded` is called.
    class attempt {
    public:
        attempt(login_throttle& throttle, std::string caller) : m_throttle(&throttle), m_caller(std::move(caller)) {}
        ~attempt();
        attempt(attempt&& other) noexcept
            : m_throttle(std::exchange(other.m_throttle, nullptr)), m_caller(std::move(other.m_caller)) {}
        attempt(const attempt&) = delete;
        attempt& operator=(const attempt&) = delete;
        attempt& operator=(attempt&&) = delete;

        void succeeded() { m_succeeded = true; }

    private:
        login_throttle* m_throttle;
        std::string m_caller;
        bool m_succeeded = false;
    };

    /// `most_callers` bounds the addresses remembered: past it, one that has nothing under way is forgotten.
    explicit login_throttle(std::size_t most_callers) : m_most_callers(most_callers) {}

    /// Nothing when the caller has to wait.
    std::optional<attempt> try_now(const std::string& caller, clock::time_point now = clock::now());
    std::size_t size() const;

private:
    struct record {
        int m_under_way = 0;
        int m_failures = 0;  ///< in a row
        clock::time_point m_not_before;
        clock::time_point m_last;
    };

    void finish(const std::string& caller, bool succeeded, clock::time_point now);
    void make_room();

    std::size_t m_most_callers;
    mutable std::mutex m_mutex;
    std::map<std::string, record> m_by_caller;
};

}  // namespace dw::server
