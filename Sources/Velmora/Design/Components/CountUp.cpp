// Rolling byte figures.
#include "Design/Components/CountUp.hpp"

#include <cmath>
#include <limits>

#include "Design/Theme/EaseOut.hpp"
#include "Model/ByteUnits.hpp"

namespace velmora {

double CountUp::at(double from, double to, double start, double delay, double duration, double now) {
    const double elapsed = now - start - delay;
    if (elapsed <= 0) return duration <= 0 && delay <= 0 ? to : from;
    // Clock sums carry rounding: a microsecond short of the end is the end.
    if (duration <= 0 || elapsed >= duration - 1e-6) return to;
    return from + (to - from) * easeOut(elapsed / duration);
}

std::int64_t CountUp::count(double shown, double target) {
    const double value = std::isfinite(shown) ? shown : target;
    if (!std::isfinite(value)) return 0;
    constexpr double highest = 9.2233720368547748e18;  // the largest double below 2^63
    if (value >= highest) return std::numeric_limits<std::int64_t>::max();
    if (value <= -highest) return std::numeric_limits<std::int64_t>::min();
    return std::llround(value);
}

QString CountUp::text(double shown, double target) {
    return QString::fromStdString(ByteUnits::format(count(shown, target), " "));
}

}  // namespace velmora
