// The range histogram's figures: the y ticks and top (lifted for the
// growth-event markers that float above their bars), the markers, the x
// axis's dates, which bars overlap the current range, the band's edges and
// the zone under a point (an edge of the band, inside it, outside, or a
// marker). Pure rules over the bars, the events, the granularity, the
// calendar and the chart scale; the chart's interaction builds on them.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include "DateRange/DateBucketGranularity.hpp"
#include "Design/Components/ChartScale.hpp"
#include "Features/TimeRange/DayRange.hpp"
#include "Features/TimeRange/HistogramBar.hpp"
#include "Model/GrowthEvent.hpp"

namespace velmora {

class RangeHistogramModel {
public:
    enum class Zone { startEdge, endEdge, inside, outside, marker };

    // A growth event on the chart: at the start of its bucket, floating 8 %
    // of the scale above its bar.
    struct Marker {
        GrowthEvent event;
        Date x{};
        double y = 0;
        bool operator==(const Marker&) const = default;
    };

    struct Figures {
        std::vector<Marker> markers;
        ChartScale scale;
    };

    static constexpr int tickCount = 4;
    static constexpr double markerLift = 0.08;
    static constexpr double markerHeadroom = 1.06;
    static constexpr double markerHitRadius = 10;
    // Bars outside the current range; the axis labels inside it.
    static QColor outsideColor() { return {46, 46, 54}; }
    static QColor insideLabel() { return {201, 216, 255}; }

    // The scale of the chart item for the bars and the markers of the events.
    static Figures figures(const std::vector<HistogramBar>& bars, const std::vector<GrowthEvent>& events,
                           DateBucketGranularity granularity, const Calendar& calendar, QSizeF size,
                           const ChartScale::Measure& measure = {});
    // The markers of the events opened within the bars, in the events' order.
    static std::vector<Marker> markers(const std::vector<HistogramBar>& bars,
                                       const std::vector<GrowthEvent>& events,
                                       DateBucketGranularity granularity, const Calendar& calendar,
                                       double maxValue);
    // The starts of every step-th bar, about eight at most.
    static std::vector<Date> axisDates(const std::vector<HistogramBar>& bars);
    static bool overlaps(const HistogramBar& bar, const DayRange& range);
    // Whether an axis date lies in the range (both ends included).
    static bool inside(Date date, const DayRange& range);

    // The band's left and right in the item for the range's whole buckets,
    // clamped into the plot; none when nothing of it is left.
    static std::optional<std::pair<double, double>> bandEdges(const DayRange& range, const ChartScale& scale,
                                                              DateBucketGranularity granularity,
                                                              const Calendar& calendar);
    // How near an edge the pointer grabs it in a band of that width.
    static double edgeTolerance(double bandWidth);
    // The marker drawn at the middle of its bucket.
    static QPointF markerPoint(const Marker& marker, const ChartScale& scale,
                               DateBucketGranularity granularity, const Calendar& calendar);
    // The zone under the point, and for a marker the index of the first hit.
    static Zone zoneAt(QPointF point, const std::optional<DayRange>& range,
                       const std::vector<Marker>& markers, const ChartScale& scale,
                       DateBucketGranularity granularity, const Calendar& calendar,
                       std::size_t* markerIndex = nullptr);
};

}  // namespace velmora
