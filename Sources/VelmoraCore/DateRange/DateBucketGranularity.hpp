// The width of histogram and timeline buckets: the calendar's day, week of
// the year (weeks begin on the calendar's first weekday) or month.
#pragma once

#include <optional>
#include <string_view>

#include "Platform/Calendar.hpp"

namespace velmora {

enum class DateBucketGranularity { day, week, month };

// "day", "week", "month".
std::string_view toText(DateBucketGranularity granularity);
// Exact match of one of the three texts; nothing for any other text.
std::optional<DateBucketGranularity> dateBucketGranularityFromText(std::string_view text);
CalendarUnit calendarUnit(DateBucketGranularity granularity);

}  // namespace velmora
