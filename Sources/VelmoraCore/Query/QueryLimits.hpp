// The row limits of the query facade.
#pragma once

#include <algorithm>
#include <optional>

namespace velmora {

struct QueryLimits {
    static constexpr int defaultRows = 10;
    static constexpr int maxRows = 50;

    // Absent gives 10; otherwise brought into 1 … 50.
    static constexpr int clamp(std::optional<long long> limit) {
        if (!limit) return defaultRows;
        return static_cast<int>(std::clamp<long long>(*limit, 1, maxRows));
    }
};

}  // namespace velmora
