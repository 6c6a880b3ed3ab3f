/*
 * Builds day ranges by taking dates back to their day's first moment through the calendar, and
 * turns a range into an interval of moments.
 */
#include "Features/TimeRange/DayRange.hpp"

#include <algorithm>

#include "DateRange/DateSeconds.hpp"
#include "DiskWatch/GrowthEvent.hpp"

namespace velmora {

namespace {

Date startOfDay(Date date, const Calendar& calendar) {
    return dateFromSeconds(calendar.startOfDay(secondsSince1970(date)));
}

}  // namespace

DateInterval DayRange::interval(const Calendar& calendar) const {
    const auto next = calendar.adding(CalendarUnit::day, 1, secondsSince1970(end));
    return {start, next ? dateFromSeconds(*next) : end};
}

DayRange DayRange::spanning(Date a, Date b, const Calendar& calendar) {
    return {startOfDay(std::min(a, b), calendar), startOfDay(std::max(a, b), calendar)};
}

DayRange dayRange(const GrowthEvent& event, const Calendar& calendar) {
    const Date first = event.baseline ? event.baseline->takenAt : event.openedAt;
    const Date last = event.latest ? event.latest->takenAt : event.closedAt.value_or(event.openedAt);
    // A latest sample taken before the baseline would put the end before the start; the later of
    // the two keeps the range in order, at its shortest a single day.
    return {startOfDay(first, calendar), startOfDay(std::max(first, last), calendar)};
}

}  // namespace velmora
