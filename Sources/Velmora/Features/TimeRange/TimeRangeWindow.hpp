// Which days the Time Range page looks at, and in buckets of which size: the
// automatic bucket size for a range, the day the presets end on, and the
// stretch of buckets the chart shows and the timeline and growth-event reads
// cover.
#pragma once

#include <optional>

#include "DateRange/DateBucketGranularity.hpp"
#include "Features/TimeRange/DayRange.hpp"

namespace velmora {

struct TimeRangeWindow {
    // Buckets reached back from the last one by default, and the most shown.
    static int lookBack(DateBucketGranularity granularity);
    static constexpr int maximumBuckets = 400;

    // The committed range decides, else the shown one: up to 45 inclusive
    // days by day, up to 210 by week, longer (or none) by month.
    static DateBucketGranularity autoGranularity(const std::optional<DayRange>& committed,
                                                 const std::optional<DayRange>& range,
                                                 const Calendar& calendar);
    // The newest file date of the scan, never later than now.
    static Date anchor(const std::optional<DateInterval>& extent, Date now);
    // From the default look-back before the bucket of the committed end (or of
    // the anchor, when later), not before the scan's first bucket unless the
    // committed range starts earlier, and at most 400 buckets; none without
    // an extent or a committed range.
    static std::optional<DateInterval> window(const std::optional<DateInterval>& extent,
                                              const std::optional<DayRange>& committed,
                                              DateBucketGranularity granularity, Date anchor,
                                              const Calendar& calendar);
};

}  // namespace velmora
