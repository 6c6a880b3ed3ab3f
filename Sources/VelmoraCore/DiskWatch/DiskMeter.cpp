// The disk meter's segments.
#include "DiskWatch/DiskMeter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace velmora::DiskMeter {

namespace {

// Clamps to the maximum on overflow, which is the right end only because the callers add values of
// 0 or more.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return std::numeric_limits<std::int64_t>::max();
    return sum;
}

}  // namespace

// With 100 used and categories of 150 and 50, the scale is 0.5 and the segments are 75 and 25.
// With 300 used they stay 150 and 50, and a remainder of 100 follows.
std::vector<DiskMeterSegment> segments(std::int64_t usedBytes,
                                       const std::vector<std::pair<Category, std::int64_t>>& rollup,
                                       const std::vector<Category>& order) {
    const std::int64_t used = std::max<std::int64_t>(usedBytes, 0);
    std::map<Category, std::int64_t> totals;
    for (const auto& [category, bytes] : rollup) {
        if (bytes > 0) totals[category] = saturatingAdd(totals[category], bytes);
    }
    std::int64_t sum = 0;
    for (const auto& [category, bytes] : totals) sum = saturatingAdd(sum, bytes);
    // Without positive category bytes there is no meter at all, not a lone remainder; this also
    // guards the division below.
    if (sum == 0 || usedBytes <= 0) return {};
    const double scale = used < sum ? static_cast<double>(used) / static_cast<double>(sum) : 1.0;
    std::vector<DiskMeterSegment> result;
    std::int64_t placed = 0;
    for (const auto category : order) {
        const auto total = totals.find(category);
        if (total == totals.end()) continue;
        // Scaled figures never exceed the category's own, so they fit.
        const auto bytes = std::min(static_cast<std::int64_t>(std::floor(static_cast<double>(total->second) * scale)),
                                    total->second);
        // A share that rounds down to 0 gets no segment.
        if (bytes <= 0) continue;
        result.push_back({category, bytes});
        placed = saturatingAdd(placed, bytes);
    }
    // Takes up what rounding down lost and the share of categories absent from the order, so the
    // total still matches the used space.
    if (used > placed) result.push_back({std::nullopt, used - placed});
    return result;
}

}  // namespace velmora::DiskMeter
