// The forecast computation.
#include "DiskWatch/DiskForecastRules.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace velmora::DiskForecastRules {

namespace {

double seconds(Date date) {
    return std::chrono::duration<double>(date.time_since_epoch()).count();
}

}  // namespace

// Sorts its own copy, so the caller's order is kept. {1, 2, 10} gives 2, {1, 3} gives the mean 2,
// and an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n % 2 == 1) return values[n / 2];
    return (values[n / 2 - 1] + values[n / 2]) / 2;
}

// For (0,10), (1,20), (2,5), (3,40) the six pair slopes are 10, -2.5, 10, -15, 10 and 35, so the
// slope is 10. The intercept is 10, the spread 0 and the agreement 4/6: the drop on day 2 does not
// bend the line. The work grows with the square of the point count.
std::optional<Trend> theilSen(const std::vector<std::pair<double, double>>& points) {
    if (points.size() < 2) return std::nullopt;
    std::vector<double> slopes;
    for (std::size_t i = 0; i < points.size(); ++i) {
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            // Two points at the same x have no slope, and dividing by zero would spoil the sort in
            // median.
            if (points[j].first == points[i].first) continue;
            slopes.push_back((points[j].second - points[i].second) / (points[j].first - points[i].first));
        }
    }
    if (slopes.empty()) return std::nullopt;
    Trend trend;
    trend.slope = median(slopes);
    std::vector<double> offsets;
    for (const auto& [x, y] : points) offsets.push_back(y - trend.slope * x);
    trend.intercept = median(offsets);
    std::vector<double> residuals;
    for (const auto& [x, y] : points) residuals.push_back(std::fabs(y - (trend.slope * x + trend.intercept)));
    trend.spread = median(residuals);
    // A flat pair counts as not rising but stays in the divisor, so level stretches lower the
    // agreement.
    const auto rising = std::count_if(slopes.begin(), slopes.end(), [](double s) { return s > 0; });
    trend.agreement = static_cast<double>(rising) / static_cast<double>(slopes.size());
    const auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                                 [](const auto& a, const auto& b) { return a.first < b.first; });
    trend.span = high->first - low->first;
    return trend;
}

// The map is ordered by the start of the day, so its first key is day 0 whatever the sample order.
// Days without samples get no point, only a gap in the day numbers.
std::vector<DailyMax> dailyMaxima(const std::vector<VolumeSample>& samples, const Calendar& calendar) {
    std::map<double, std::int64_t> byDay;
    for (const auto& sample : samples) {
        const double key = calendar.startOfDay(seconds(sample.takenAt));
        const std::int64_t used = sample.usedImportant();
        auto [it, inserted] = byDay.emplace(key, used);
        if (!inserted) it->second = std::max(it->second, used);
    }
    std::vector<DailyMax> points;
    if (byDay.empty()) return points;
    const double first = byDay.begin()->first;
    for (const auto& [key, used] : byDay) points.push_back(DailyMax{calendar.daysBetween(first, key), used});
    return points;
}

std::optional<DiskForecast> forecast(const std::vector<VolumeSample>& samples, Date now, const Calendar& calendar) {
    // A sample taken exactly 14 days ago falls outside the window, one taken exactly now is
    // inside.
    const Date windowStart = now - std::chrono::seconds(std::int64_t{windowDays} * 86'400);
    std::vector<const VolumeSample*> window;
    for (const auto& s : samples) {
        if (s.takenAt <= now && s.takenAt > windowStart && s.totalBytes > 0) window.push_back(&s);
    }
    if (window.empty()) return std::nullopt;
    // The newest sample wins, and equal times are settled by the higher id, with a missing id
    // counting as 0.
    const VolumeSample* latest = window.front();
    for (const auto* s : window) {
        if (std::make_pair(s->takenAt, s->id.value_or(0)) > std::make_pair(latest->takenAt, latest->id.value_or(0))) {
            latest = s;
        }
    }
    // A sample exactly 172800 seconds old still passes; anything older gives no forecast.
    if (now - latest->takenAt > maxSampleAge) return std::nullopt;
    // Only samples of the latest sample's volume count, since a jump between two disks would look
    // like growth or a cleanup. This has to follow the choice of latest.
    std::vector<VolumeSample> volume;
    for (const auto* s : window) {
        if (s->volumeUUID == latest->volumeUUID) volume.push_back(*s);
    }
    const auto points = dailyMaxima(volume, calendar);
    if (points.size() < static_cast<std::size_t>(minimumDays)) return std::nullopt;
    std::vector<std::pair<double, double>> xy;
    for (const auto& p : points) xy.emplace_back(static_cast<double>(p.day), static_cast<double>(p.used));
    const auto trend = theilSen(xy);
    // Written as a negated test so that a NaN slope is refused along with flat and falling ones.
    if (!trend || !(trend->slope > 0)) return std::nullopt;
    // The one disk rule: the reserve is neither used nor free, so the
    // volume is full for the user once used reaches used + free.
    const auto figures = latest->figures();
    if (!figures) return std::nullopt;
    const std::int64_t used = figures->usedBytes;
    const std::int64_t free = figures->freeBytes;
    if (free <= 0) return std::nullopt;
    // 60 GB free at 2 GB a day gives 30 days. Exactly 90 days is still accepted, and this limit
    // also keeps the later conversion to microseconds in range.
    const double daysToFull = static_cast<double>(free) / trend->slope;
    if (!std::isfinite(daysToFull) || daysToFull > horizonDays) return std::nullopt;

    const std::size_t n = points.size();
    // The growth the line covers, used to judge the residuals: 10 GB a day over 6 days is 60 GB,
    // so a spread of 6 GB is a noise of 0.1. That can earn high with seven daily points, but only
    // medium with five or six.
    const double scale = trend->span >= 1 ? trend->span * trend->slope : trend->slope;
    DiskForecast::Confidence confidence = DiskForecast::Confidence::low;
    if (!(trend->span >= 1 && !(scale > 0))) {
        const double noise = trend->spread / scale;
        if (n >= 7 && trend->agreement >= 0.85 && noise <= 0.2) {
            confidence = DiskForecast::Confidence::high;
        } else if (n >= 5 && trend->agreement >= 0.7 && noise <= 0.5) {
            confidence = DiskForecast::Confidence::medium;
        }
    }
    DiskForecast result;
    // Counted from the latest sample, not from now, because the free space was measured then.
    result.fullDate = latest->takenAt + std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::duration<double>(daysToFull * 86'400));
    // Counts the days that have samples, not the days between the first and the last.
    result.basisDays = static_cast<int>(n);
    result.confidence = confidence;
    // Rounded for storage only; daysToFull was computed from the exact slope.
    result.bytesPerDay = static_cast<std::int64_t>(std::round(trend->slope));
    result.daysToFull = daysToFull;
    result.usedBytes = used;
    result.capacityBytes = used + free;
    result.asOf = latest->takenAt;
    return result;
}

}  // namespace velmora::DiskForecastRules
