/*
 * Writes dates for a page by passing a field pattern, the calendar and a locale to DateText. Each
 * overload without a locale forwards to its twin with the system locale, so a format needs
 * changing in one place.
 */
#include "Features/TimeRange/TimeRangeFormat.hpp"

#include <fmt/format.h>

#include "DateRange/DateSeconds.hpp"
#include "Model/DateText.hpp"

namespace velmora::TimeRangeFormat {

std::string day(Date date, const Calendar& calendar, const std::string& locale) {
    return DateText::localized(date, "yMMMd", calendar, locale);
}

std::string day(Date date, const Calendar& calendar) {
    return day(date, calendar, DateText::systemLocale());
}

std::string monthYear(Date date, const Calendar& calendar, const std::string& locale) {
    return DateText::localized(date, "yMMM", calendar, locale);
}

std::string monthYear(Date date, const Calendar& calendar) {
    return monthYear(date, calendar, DateText::systemLocale());
}

std::string axis(Date date, DateBucketGranularity granularity, const Calendar& calendar,
                 const std::string& locale) {
    // Day and week buckets share this form, as both are labelled by a single day.
    if (granularity != DateBucketGranularity::month)
        return DateText::localized(date, "MMMd", calendar, locale);
    const auto fields = calendar.components(secondsSince1970(date));
    // If the calendar can't split the date, year 0 is used and the label ends in '00.
    const int year = fields ? fields->year : 0;
    // The year is cut to two padded digits: 2026 gives '26 and 2005 gives '05. Adding 100 before
    // the second remainder keeps a negative year in 0 to 99, so -1 gives 99 rather than a minus
    // sign.
    return DateText::localized(date, "MMM", calendar, locale) +
           fmt::format(" '{:02d}", ((year % 100) + 100) % 100);
}

std::string axis(Date date, DateBucketGranularity granularity, const Calendar& calendar) {
    return axis(date, granularity, calendar, DateText::systemLocale());
}

std::string bucket(const HistogramBar& bar, DateBucketGranularity granularity, const Calendar& calendar,
                   const std::string& locale) {
    switch (granularity) {
        case DateBucketGranularity::day:
            return day(bar.start, calendar, locale);
        case DateBucketGranularity::week:
            return "Week of " + DateText::localized(bar.start, "MMMd", calendar, locale);
        case DateBucketGranularity::month:
            // Months leave the switch for the return below, which also covers a value matching no
            // case.
            break;
    }
    return monthYear(bar.start, calendar, locale);
}

std::string bucket(const HistogramBar& bar, DateBucketGranularity granularity, const Calendar& calendar) {
    return bucket(bar, granularity, calendar, DateText::systemLocale());
}

}  // namespace velmora::TimeRangeFormat
