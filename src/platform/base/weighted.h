#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/random.h"

namespace dw {

/// One of `values`, each as likely as its weight; nothing when no weight is above 0. Weights come from tables, so one
/// below 0 counts as 0 and their sum may pass the range of an int.
inline std::optional<int> pick_weighted(const std::vector<int>& values, const std::vector<int>& weights) {
    const auto weight = [&](std::size_t i) { return std::max<std::int64_t>(weights[i], 0); };
    std::int64_t total = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) total += weight(i);
    if (total == 0) return std::nullopt;
    auto roll = static_cast<std::int64_t>(game_random().next() % static_cast<std::uint64_t>(total));
    for (std::size_t i = 0; i < weights.size(); ++i) {
        roll -= weight(i);
        if (roll < 0) return values.at(i);
    }
    return std::nullopt;
}

/// The same for one list of pairs: value, weight, value, weight...
inline std::optional<int> pick_from_pairs(const std::vector<int>& pairs) {
    std::vector<int> values;
    std::vector<int> weights;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        values.push_back(pairs[i]);
        weights.push_back(pairs[i + 1]);
    }
    return pick_weighted(values, weights);
}

}  // namespace dw
