#pragma once

#include <numeric>
#include <optional>
#include <vector>

#include "platform/base/random.h"

namespace dw {

/// One of `values`, each as likely as its weight; nothing when no weight is above 0.
inline std::optional<int> pick_weighted(const std::vector<int>& values, const std::vector<int>& weights) {
    int roll = random_int(0, std::accumulate(weights.begin(), weights.end(), 0));
    for (size_t i = 0; i < weights.size(); ++i) {
        roll -= weights[i];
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
