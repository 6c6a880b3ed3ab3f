// The rules that turn a pointer position or a key press on the range
// histogram into a range of whole buckets (days, weeks or months) over its
// bars: the date under an x, a bucket's last day, the buckets between two
// dates, the range two dates span, an edge moved to a bucket edge, a range
// shifted by whole buckets and the bucket edge nearest a date. No range they
// give ends after today, however far the last bucket reaches. Pure: they
// read the bars, the granularity and the calendar, and a calendar step that
// cannot be computed gives none (the caller keeps its range).
#pragma once

#include <optional>
#include <vector>

#include "DateRange/DateBucketGranularity.hpp"
#include "Design/Components/ChartScale.hpp"
#include "Features/TimeRange/DayRange.hpp"
#include "Features/TimeRange/HistogramBar.hpp"

namespace velmora {

class RangeArithmetic {
public:
    // The bars in ascending time order; the calendar outlives the object.
    // `today` is the first moment of the current day; none leaves the end
    // to the bars alone.
    RangeArithmetic(const std::vector<HistogramBar>& bars, DateBucketGranularity granularity,
                    const Calendar& calendar, std::optional<Date> today = std::nullopt);

    // The date under x (in the chart item), kept inside the plot and on the
    // bars; none without bars or a plot.
    std::optional<Date> date(double x, const ChartScale& scale) const;
    DateInterval bucketOf(Date date) const;
    // The last day of the bucket holding the date (its start when the
    // calendar cannot step back a day).
    Date lastDay(Date date) const;
    // Whole buckets from the bucket of `from` to the bucket of `to`.
    int bucketSteps(Date from, Date to) const;
    // From the bucket of the earlier date through the bucket of the later.
    DayRange snapped(Date a, Date b) const;
    // The start edge moved to `edge`, keeping the end's bucket and at least
    // one bucket; never before the first bar.
    std::optional<DayRange> resizedStart(const DayRange& range, Date edge) const;
    // The end edge moved to `edge` (an exclusive end), keeping the start's
    // bucket and at least one bucket; never past the last bar.
    std::optional<DayRange> resizedEnd(const DayRange& range, Date edge) const;
    // The edges moved by whole buckets; equal steps move the whole range,
    // which keeps its length and stays on the bars.
    std::optional<DayRange> shifted(const DayRange& range, int startBy, int endBy) const;
    // The start or end of the date's bucket, whichever is nearer (the end
    // at the exact middle).
    Date nearestEdge(Date date) const;
    // The range with its end brought back to today (never before its start).
    DayRange untilToday(const DayRange& range) const;

private:
    Date startOfDay(Date date) const;
    std::optional<Date> adding(int steps, Date date) const;

    const std::vector<HistogramBar>& bars_;
    DateBucketGranularity granularity_;
    const Calendar& calendar_;
    std::optional<Date> today_;
};

}  // namespace velmora
