#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

namespace dw {

/// Calls `work(i)` for each i below `count`, spread over the cores, and returns when all are done. The calls must touch
/// nothing that another of them touches, and must not throw.
template <class Work>
void for_each_at_once(size_t count, const Work& work) {
    constexpr size_t k_most_threads = 8;
    const size_t threads = std::min({count, k_most_threads, size_t(std::max(1U, std::thread::hardware_concurrency()))});
    std::atomic<size_t> next = 0;
    const auto take_turns = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::jthread> helpers;
    for (size_t i = 1; i < threads; ++i) helpers.emplace_back(take_turns);
    take_turns();
}

}  // namespace dw
