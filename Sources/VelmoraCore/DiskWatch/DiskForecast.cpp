// The forecast's projection and its confidence words.
#include "DiskWatch/DiskForecast.hpp"

#include <algorithm>
#include <cmath>

namespace velmora {

std::int64_t DiskForecast::projectedUsed(double days) const {
    const double d = std::isnan(days) || days < 0 ? 0 : days;
    const double projected = std::round(static_cast<double>(usedBytes) + static_cast<double>(bytesPerDay) * d);
    if (projected >= static_cast<double>(capacityBytes)) return capacityBytes;
    return static_cast<std::int64_t>(projected);
}

DiskForecast::Segment DiskForecast::segment(double maxDays) const {
    const double d = std::isnan(maxDays) || maxDays < 0 ? 0 : maxDays;
    const double days = std::min(d, daysToFull);
    return Segment{days, projectedUsed(days), d >= daysToFull};
}

std::string_view DiskForecast::word(Confidence confidence) {
    switch (confidence) {
        case Confidence::low:
            return "low";
        case Confidence::medium:
            return "medium";
        case Confidence::high:
            return "high";
    }
    return "low";
}

std::optional<DiskForecast::Confidence> DiskForecast::confidenceNamed(std::string_view word) {
    if (word == "low") return Confidence::low;
    if (word == "medium") return Confidence::medium;
    if (word == "high") return Confidence::high;
    return std::nullopt;
}

}  // namespace velmora
