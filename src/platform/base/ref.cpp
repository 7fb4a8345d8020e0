/*
 * Lends each tracked object a counter whose value its handles remember. The destructor raises it,
 * so those handles stay dead even when the counter serves another object.
 */
#include "platform/base/ref.h"

#include <deque>
#include <vector>

#include "platform/base/fault.h"

namespace dw {
namespace {

/// Counters are reused but never freed, so a handle may look at its counter for ever.
struct counter_pool {
    // A deque that grows at its end leaves its elements in place, so pointers to the counters
    // hold.
    std::deque<std::uint32_t> m_all;
    std::vector<std::uint32_t*> m_free;
};

counter_pool& pool() {
    static counter_pool instance;
    return instance;
}

}  // namespace

tracked::tracked() {
    counter_pool& counters = pool();
    if (counters.m_free.empty()) counters.m_free.push_back(&counters.m_all.emplace_back());
    m_counter = counters.m_free.back();
    counters.m_free.pop_back();
}

tracked::~tracked() {
    ++*m_counter;
    pool().m_free.push_back(m_counter);
}

void fail_dead_ref(bool was_set, const char* accessor) {
    std::string_view type = accessor;
    // From "[with T = dw::unit]" this cuts "dw::unit", without the closing bracket.
    if (const size_t start = type.find("T = "); start != std::string_view::npos) {
        type = type.substr(start + 4, type.size() - start - 5);
    }
    fail("used a handle to {} that {}", type, was_set ? "was destroyed" : "is empty");
}

}  // namespace dw
