#include "local_server/login_throttle.h"

#include <algorithm>

namespace dw::server {
namespace {

/// The game checks one password at a time; a player may have a second device on the same line.
constexpr int k_checks_at_once = 2;
/// A mistyped password or two cost nothing; from then on each failure doubles the wait, up to the longest.
constexpr int k_free_failures = 10;
constexpr auto k_first_wait = std::chrono::milliseconds(250);
constexpr auto k_longest_wait = std::chrono::seconds(30);
constexpr auto k_forgiven_after = std::chrono::minutes(10);

}  // namespace

login_throttle::attempt::~attempt() {
    if (m_throttle) m_throttle->finish(m_caller, m_succeeded, clock::now());
}

std::optional<login_throttle::attempt> login_throttle::try_now(const std::string& caller, clock::time_point now) {
    const std::lock_guard lock(m_mutex);
    if (!m_by_caller.contains(caller)) make_room();
    record& known = m_by_caller[caller];
    if (known.m_under_way == 0 && now - known.m_last >= k_forgiven_after) known.m_failures = 0;
    if (known.m_under_way >= k_checks_at_once || (known.m_failures > k_free_failures && now < known.m_not_before))
        return std::nullopt;
    ++known.m_under_way;
    known.m_last = now;
    return attempt(*this, caller);
}

std::size_t login_throttle::size() const {
    const std::lock_guard lock(m_mutex);
    return m_by_caller.size();
}

void login_throttle::finish(const std::string& caller, bool succeeded, clock::time_point now) {
    const std::lock_guard lock(m_mutex);
    const auto found = m_by_caller.find(caller);
    if (found == m_by_caller.end()) return;
    record& known = found->second;
    --known.m_under_way;
    known.m_last = now;
    known.m_failures = succeeded ? 0 : std::min(known.m_failures + 1, k_free_failures + 32);
    if (known.m_failures > k_free_failures) {
        const int doublings = std::min(known.m_failures - k_free_failures - 1, 16);
        known.m_not_before = now + std::min<clock::duration>(k_first_wait * (1 << doublings), k_longest_wait);
    }
}

/// Forgets the address that has nothing under way and was heard from longest ago, when there are too many.
void login_throttle::make_room() {
    if (m_by_caller.size() < m_most_callers) return;
    auto oldest = m_by_caller.end();
    for (auto it = m_by_caller.begin(); it != m_by_caller.end(); ++it) {
        if (it->second.m_under_way == 0 && (oldest == m_by_caller.end() || it->second.m_last < oldest->second.m_last))
            oldest = it;
    }
    if (oldest != m_by_caller.end()) m_by_caller.erase(oldest);
}

}  // namespace dw::server
