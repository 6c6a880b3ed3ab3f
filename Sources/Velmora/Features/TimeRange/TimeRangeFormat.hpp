// The date texts of the Time Range page: a day, a month, an axis label and a
// bucket's title, in the locale of dates shown to people unless given one.
#pragma once

#include <string>

#include "DateRange/DateBucketGranularity.hpp"
#include "Features/TimeRange/HistogramBar.hpp"

namespace velmora {

namespace TimeRangeFormat {

// "Mar 4, 2026".
std::string day(Date date, const Calendar& calendar, const std::string& locale);
std::string day(Date date, const Calendar& calendar);
// "Mar 2026".
std::string monthYear(Date date, const Calendar& calendar, const std::string& locale);
std::string monthYear(Date date, const Calendar& calendar);
// "Mar 4" for day and week buckets, "Mar '26" for months.
std::string axis(Date date, DateBucketGranularity granularity, const Calendar& calendar,
                 const std::string& locale);
std::string axis(Date date, DateBucketGranularity granularity, const Calendar& calendar);
// From the bar's start: its day, "Week of Mar 2", or its month.
std::string bucket(const HistogramBar& bar, DateBucketGranularity granularity, const Calendar& calendar,
                   const std::string& locale);
std::string bucket(const HistogramBar& bar, DateBucketGranularity granularity, const Calendar& calendar);

}  // namespace TimeRangeFormat

}  // namespace velmora
