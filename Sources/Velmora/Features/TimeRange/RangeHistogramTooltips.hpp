// What the range histogram's floating labels say and where they stand: the
// tooltip of the hovered bar (its bucket, whether it lies in the current
// range, its bytes, up to three categories when stacked, its file count), the
// tooltip of the hovered growth marker (its day and how much the disk grew),
// and while dragging the two labels naming the range's first and last bucket
// above the handles. Positions are the labels' centres in the chart item.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QRectF>

#include "Features/TimeRange/RangeHistogramModel.hpp"

namespace velmora {

class RangeHistogramTooltips {
public:
    struct CategoryRow {
        QColor swatch;
        std::string name;
        std::string bytes;
    };

    struct BarTooltip {
        std::string title;  // the bucket, then " · inside range" when inside
        bool inside = false;
        QColor swatch;
        std::string verb;  // "Added", "Modified"
        std::string bytes;
        std::vector<CategoryRow> categories;
        std::string files;  // "45 files"
        QPointF centre;
    };

    struct EventTooltip {
        std::string day;
        std::string grew;  // "Grew 2.4 GB"
        QPointF centre;
    };

    struct HandleLabel {
        std::string text;
        QPointF centre;
    };

    static constexpr double barSideInset = 80;
    static constexpr double barAbove = 34;
    static constexpr double barTopInset = 20;
    static constexpr double eventSideInset = 70;
    static constexpr double eventAbove = 30;
    static constexpr double eventTopInset = 16;
    static constexpr double labelSideInset = 34;
    static constexpr double labelTop = 11;
    static constexpr double narrowBand = 84;
    static constexpr double labelShift = 24;

    // The verb with its first letter capitalised by the locale's rules.
    static std::string capitalized(const std::string& verb, const std::string& locale);

    static BarTooltip bar(const HistogramBar& bar, const DayRange& current, bool stacked,
                          DateBucketGranularity granularity, const std::string& verb, const ChartScale& scale,
                          const Calendar& calendar, const std::string& locale);
    // None when the event has no marker on the chart or the chart no plot.
    static std::optional<EventTooltip> event(const GrowthEvent& event,
                                             const std::vector<RangeHistogramModel::Marker>& markers,
                                             const ChartScale& scale, DateBucketGranularity granularity,
                                             const Calendar& calendar, const std::string& locale);
    // The start and end labels for the band's edges, pushed apart on a narrow band.
    static std::pair<HandleLabel, HandleLabel> handleLabels(double left, double right, const QRectF& plot,
                                                            const DayRange& current,
                                                            DateBucketGranularity granularity,
                                                            const Calendar& calendar,
                                                            const std::string& locale);
};

}  // namespace velmora
