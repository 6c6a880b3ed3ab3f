/*
 * Turns a granularity into its localized word and into the calendar period around a date, working
 * in seconds since 1970 for the calendar calls and converting back to dates.
 */
#include "DateRange/GranularityBucket.hpp"

#include "DateRange/DateSeconds.hpp"
#include "Model/L10n.hpp"

namespace velmora {

std::string noun(DateBucketGranularity granularity) {
    return L10n::tr(toText(granularity));
}

DateInterval bucket(DateBucketGranularity granularity, Date date, const Calendar& calendar) {
    const double moment = secondsSince1970(date);
    if (const auto interval = calendar.interval(calendarUnit(granularity), moment))
        return {dateFromSeconds(interval->start), dateFromSeconds(interval->end)};
    // Reached without a calendar period.
    const double start = calendar.startOfDay(moment);
    return {dateFromSeconds(start), dateFromSeconds(start + 86'400)};
}

}  // namespace velmora
