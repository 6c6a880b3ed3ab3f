// The disk watch chart's value domain.
#include "Features/DiskWatch/DiskWatchChart.hpp"

#include <algorithm>

namespace velmora {

DiskWatchChart::Domain DiskWatchChart::domain(const std::vector<Point>& points, std::int64_t capacity,
                                              std::int64_t floor) {
    const double upper = std::max(static_cast<double>(capacity), 1.0);
    double smallest = upper * 0.5;
    if (!points.empty()) {
        smallest = static_cast<double>(
            std::min_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
                return a.used < b.used;
            })->used);
    }
    // The floor line (used = capacity - floor) always lies inside.
    const double low = std::max(0.0, std::min(upper - static_cast<double>(floor), smallest));
    const double span = std::max(upper - low, 0.05 * upper);
    return {std::max(0.0, low - 0.15 * span), upper};
}

}  // namespace velmora
