// What the app's charts add to a bucket granularity: the word for one bucket
// and the calendar period that holds a date.
#pragma once

#include <string>

#include "DateRange/DateBucketGranularity.hpp"
#include "Model/DateInterval.hpp"

namespace velmora {

// The word for one bucket in the display language ("day", "week", "month"),
// for sentences built around it.
std::string noun(DateBucketGranularity granularity);

// The calendar's day, week or month that holds the date (weeks begin on the
// calendar's first weekday); the 86,400 seconds from the start of the date's
// day when the calendar has no such period.
DateInterval bucket(DateBucketGranularity granularity, Date date, const Calendar& calendar);

}  // namespace velmora
