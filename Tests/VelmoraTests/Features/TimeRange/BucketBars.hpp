// Test bars for the range tools: one bar per bucket of the calendar, from the
// bucket of `from` through the bucket of `to`, each holding `allocSize` bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "DateRange/GranularityBucket.hpp"
#include "Features/TimeRange/HistogramBar.hpp"

namespace velmora::test {

inline std::vector<HistogramBar> bucketBars(DateBucketGranularity granularity, Date from, Date to,
                                            const Calendar& calendar, std::int64_t allocSize) {
    std::vector<HistogramBar> out;
    for (Date at = from; at <= to;) {
        const DateInterval b = bucket(granularity, at, calendar);
        HistogramBar bar;
        bar.start = b.start;
        bar.end = b.end;
        bar.allocSize = allocSize;
        out.push_back(bar);
        at = b.end;
    }
    return out;
}

}  // namespace velmora::test
