// Meter widths and sparkline points.
#include "Design/Components/MeterRules.hpp"

#include <algorithm>
#include <cmath>

namespace velmora::MeterRules {

double meterFill(double fraction, double width) {
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // gives 0.
    if (!(fraction > 0)) return 0;
    return width * std::min(fraction, 1.0);
}

double segmentWidth(double value, double scale, double width) {
    // With a width of 200, a value of 30 on a scale of 120 gives 50, and so does 0.25 on a scale
    // of 1.
    const double w = scale > 1 ? width * value / scale : width * value;
    return std::isfinite(w) && w > 0 ? w : 0;
}

std::vector<QPointF> sparklinePoints(const std::vector<double>& values, QSizeF size) {
    std::vector<QPointF> points;
    if (values.size() < 2) return points;
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    // A constant series would divide 0 by 0; a range of 1 puts its points on the lower line.
    const double range = *hi - *lo == 0 ? 1 : *hi - *lo;
    const double last = static_cast<double>(values.size() - 1);
    points.reserve(values.size());
    for (std::size_t k = 0; k < values.size(); ++k) {
        // Values 2, 4, 6 in a size of 100 by 26 give (0, 23), (50, 13) and (100, 3).
        points.emplace_back(static_cast<double>(k) / last * size.width(),
                            (size.height() - 3) - (values[k] - *lo) / range * (size.height() - 6));
    }
    return points;
}

}  // namespace velmora::MeterRules
