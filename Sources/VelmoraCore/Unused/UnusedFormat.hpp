// The date texts collectors put into their signals' details: "Mar 2024",
// "Mar 5", "3 mo", "5 days ago". Month names are English from a fixed table
// whatever the user's language; year, month and day come from the platform
// calendar in the user's time zone (or a given calendar, for tests). Safe to
// call from every collector thread at once.
#pragma once

#include <string>

#include "Platform/Calendar.hpp"
#include "Platform/UnusedDate.hpp"

namespace velmora::UnusedFormat {

// The calendar of the running system, made once.
const Calendar& systemCalendar();

// "MMM yyyy": the English three-letter month and the four-digit year.
std::string monthYear(UnusedDate date, const Calendar& calendar = systemCalendar());
// "MMM d" when the date falls in the calendar year of `now`, else "MMM yyyy".
std::string day(UnusedDate date, UnusedDate now, const Calendar& calendar = systemCalendar());
// Whole days from the date to now: "today" under one day (and for future
// dates), "1 day", "N days" up to 59, then "N mo" (days / 30) up to 729 days,
// then "N yr" (days / 365).
std::string age(UnusedDate date, UnusedDate now);
// "today", or the age followed by " ago".
std::string ago(UnusedDate date, UnusedDate now);

}  // namespace velmora::UnusedFormat
