// The start of the calendar bucket (day, week or month) that holds a moment,
// for row loops over millions of records: consecutive moments of one bucket
// are answered from the last interval, any moment of a bucket seen before
// from the ordered map of the buckets met so far, and only the first moment
// of a bucket asks the calendar. Rows in path order carry dates in no order,
// so a query asks the calendar once per bucket its rows fill, not once per
// row. One object per query, used by one thread.
#pragma once

#include <cstdint>
#include <map>

#include "DateRange/DateBucketGranularity.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

class DateBucketer {
public:
    // The map of buckets is emptied when it grows past this many entries.
    static constexpr std::size_t maxIntervals = 500'000;

    DateBucketer(const Calendar& calendar, DateBucketGranularity granularity);

    // Seconds since 1970 of the start of the bucket that holds the moment
    // (a finite number); the moment itself when the calendar has no bucket.
    double bucketStart(double moment);

    std::size_t intervalCount() const { return intervals_.size(); }
    std::size_t calendarLookups() const { return calendarLookups_; }

private:
    const Calendar& calendar_;
    CalendarUnit component_;
    double lastStart_ = 0;
    double lastEnd_ = -1;                 // so that a new bucketer never takes the shortcut
    std::map<double, double> intervals_;  // start -> end, buckets met so far
    std::size_t calendarLookups_ = 0;
};

}  // namespace velmora
