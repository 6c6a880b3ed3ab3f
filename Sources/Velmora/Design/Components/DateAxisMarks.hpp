// Where a chart's date axis is labelled, and with which texts: marks on
// round calendar instants (minutes or hours within a day, days, weeks,
// months, years), the finest step that gives no more marks than asked, so
// that no two labels read the same. Marks within a day read as times, marks
// within a year as month and day, longer spans as month and year. Pure.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace velmora {

class Calendar;

class DateAxisMarks {
public:
    struct Mark {
        double seconds = 0;  // since the Unix epoch
        std::string label;
        bool operator==(const Mark&) const = default;
    };

    // The marks between `start` and `end` (both included), at most
    // `maxCount`; one mark at `start` for a domain of one instant, or when
    // no round instant falls inside. The labels are written in the calendar's
    // time zone and the locale.
    static std::vector<Mark> make(double start, double end, std::size_t maxCount, const Calendar& calendar,
                                  const std::string& locale);
};

}  // namespace velmora
