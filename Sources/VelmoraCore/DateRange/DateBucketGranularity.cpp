/*
 * Translates the bucket widths to text, back from text, and to calendar units.
 */
#include "DateRange/DateBucketGranularity.hpp"

namespace velmora {

std::string_view toText(DateBucketGranularity granularity) {
    // Month leaves the switch and uses the final return, which gives every path a value.
    switch (granularity) {
        case DateBucketGranularity::day:
            return "day";
        case DateBucketGranularity::week:
            return "week";
        case DateBucketGranularity::month:
            break;
    }
    return "month";
}

std::optional<DateBucketGranularity> dateBucketGranularityFromText(std::string_view text) {
    // Matching goes through toText, so both directions share one spelling. A new width must join
    // this list to be recognised.
    for (const auto granularity :
         {DateBucketGranularity::day, DateBucketGranularity::week, DateBucketGranularity::month}) {
        if (toText(granularity) == text) return granularity;
    }
    return std::nullopt;
}

CalendarUnit calendarUnit(DateBucketGranularity granularity) {
    switch (granularity) {
        case DateBucketGranularity::day:
            return CalendarUnit::day;
        case DateBucketGranularity::week:
            return CalendarUnit::weekOfYear;
        case DateBucketGranularity::month:
            break;
    }
    return CalendarUnit::month;
}

}  // namespace velmora
