// The start of the calendar bucket (day, week or month) that holds a moment,
// for row loops over millions of records: consecutive moments of one bucket
// are answered from the last interval, any moment of a 15-minute slot seen
// before from the slot map, and only the first moment of a slot asks the
// calendar. One object per query, used by one thread.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <utility>

#include "DateRange/DateBucketGranularity.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

class DateBucketer {
public:
    // The slot map is emptied when it grows past this many entries.
    static constexpr std::size_t maxSlots = 500'000;
    static constexpr double slotSeconds = 900;

    DateBucketer(const Calendar& calendar, DateBucketGranularity granularity);

    // Seconds since 1970 of the start of the bucket that holds the moment
    // (a finite number); the moment itself when the calendar has no bucket.
    double bucketStart(double moment);

    std::size_t slotCount() const { return slots_.size(); }
    std::size_t calendarLookups() const { return calendarLookups_; }

private:
    const Calendar& calendar_;
    CalendarUnit component_;
    double lastStart_ = 0;
    double lastEnd_ = -1;  // so that a new bucketer never takes the shortcut
    std::unordered_map<std::int64_t, std::pair<double, double>> slots_;
    std::size_t calendarLookups_ = 0;
};

}  // namespace velmora
