#include "Features/TimeRange/RangeHistogramModel.hpp"

#include <algorithm>
#include <cmath>

#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"

namespace velmora {

std::vector<RangeHistogramModel::Marker> RangeHistogramModel::markers(const std::vector<HistogramBar>& bars,
                                                                      const std::vector<GrowthEvent>& events,
                                                                      DateBucketGranularity granularity,
                                                                      const Calendar& calendar,
                                                                      double maxValue) {
    std::vector<Marker> found;
    if (bars.empty()) return found;
    for (const auto& event : events) {
        if (event.openedAt < bars.front().start || !(event.openedAt < bars.back().end)) continue;
        const Date start = bucket(granularity, event.openedAt, calendar).start;
        const auto bar =
            std::find_if(bars.begin(), bars.end(), [&](const HistogramBar& b) { return b.start == start; });
        const double height = bar == bars.end() ? 0 : static_cast<double>(bar->allocSize);
        found.push_back({event, start, height + markerLift * maxValue});
    }
    return found;
}

RangeHistogramModel::Figures RangeHistogramModel::figures(const std::vector<HistogramBar>& bars,
                                                          const std::vector<GrowthEvent>& events,
                                                          DateBucketGranularity granularity,
                                                          const Calendar& calendar, QSizeF size,
                                                          const ChartScale::Measure& measure) {
    std::int64_t largest = 0;
    for (const auto& bar : bars) largest = std::max(largest, bar.allocSize);
    const double bytes = bars.empty() ? 0 : static_cast<double>(largest);
    ChartScale::Inputs inputs;
    inputs.size = size;
    inputs.tickCount = tickCount;
    // Below 2 bytes the ticks are those of 1 byte.
    inputs.maxValue = bars.empty() || largest < 2 ? 1 : bytes;
    // Without bars nothing is placed on x, so the domain stays empty.
    if (!bars.empty()) {
        inputs.domainStart = secondsSince1970(bars.front().start);
        inputs.domainEnd = secondsSince1970(bars.back().end);
    }
    const ChartScale ticksOnly = ChartScale::make(inputs, measure);
    const double tickTop = ticksOnly.ticks().empty() ? 1 : ticksOnly.ticks().back();
    Figures result;
    result.markers = markers(bars, events, granularity, calendar, std::max(bytes, tickTop));
    double highest = 0;
    for (const auto& marker : result.markers) highest = std::max(highest, marker.y);
    inputs.minimumTop = markerHeadroom * highest;
    result.scale = ChartScale::make(inputs, measure);
    return result;
}

std::vector<Date> RangeHistogramModel::axisDates(const std::vector<HistogramBar>& bars) {
    std::vector<Date> dates;
    if (bars.empty()) return dates;
    const auto step = std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(bars.size() * 0.125)));
    for (std::size_t i = 0; i < bars.size(); i += step) dates.push_back(bars[i].start);
    return dates;
}

bool RangeHistogramModel::overlaps(const HistogramBar& bar, const DayRange& range) {
    return !(range.end < bar.start) && range.start < bar.end;
}

bool RangeHistogramModel::inside(Date date, const DayRange& range) {
    return !(date < range.start) && !(range.end < date);
}

std::optional<std::pair<double, double>> RangeHistogramModel::bandEdges(const DayRange& range,
                                                                        const ChartScale& scale,
                                                                        DateBucketGranularity granularity,
                                                                        const Calendar& calendar) {
    const QRectF& plot = scale.plot();
    if (plot.width() <= 0) return std::nullopt;
    const Date lo = bucket(granularity, range.start, calendar).start;
    const Date hi = bucket(granularity, range.end, calendar).end;
    const double left = std::max(scale.x(secondsSince1970(lo)), plot.left());
    const double right = std::min(plot.right(), scale.x(secondsSince1970(hi)));
    if (!(left < right)) return std::nullopt;
    return std::make_pair(left, right);
}

double RangeHistogramModel::edgeTolerance(double bandWidth) {
    return std::max(4.0, std::min(bandWidth / 3, 7.0));
}

QPointF RangeHistogramModel::markerPoint(const Marker& marker, const ChartScale& scale,
                                         DateBucketGranularity granularity, const Calendar& calendar) {
    const DateInterval b = bucket(granularity, marker.x, calendar);
    const double middle = (secondsSince1970(b.start) + secondsSince1970(b.end)) / 2;
    return {scale.x(middle), scale.y(marker.y)};
}

RangeHistogramModel::Zone RangeHistogramModel::zoneAt(QPointF point, const std::optional<DayRange>& range,
                                                      const std::vector<Marker>& markers,
                                                      const ChartScale& scale,
                                                      DateBucketGranularity granularity,
                                                      const Calendar& calendar, std::size_t* markerIndex) {
    if (scale.plot().width() > 0) {
        for (std::size_t i = 0; i < markers.size(); ++i) {
            const QPointF at = markerPoint(markers[i], scale, granularity, calendar);
            if (std::fabs(at.x() - point.x()) <= markerHitRadius &&
                std::fabs(at.y() - point.y()) <= markerHitRadius) {
                if (markerIndex != nullptr) *markerIndex = i;
                return Zone::marker;
            }
        }
    }
    const auto edges = range ? bandEdges(*range, scale, granularity, calendar) : std::nullopt;
    if (!edges) return Zone::outside;
    const auto [left, right] = *edges;
    const double tolerance = edgeTolerance(right - left);
    if (std::fabs(point.x() - left) <= tolerance) return Zone::startEdge;
    if (std::fabs(point.x() - right) <= tolerance) return Zone::endEdge;
    if (left < point.x() && point.x() < right) return Zone::inside;
    return Zone::outside;
}

}  // namespace velmora
