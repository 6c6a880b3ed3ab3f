// The calendar the Time Range tests count days in (Europe/Berlin, weeks from
// Monday) and the start of a day in it, plus some hours.
#pragma once

#include "DateRange/DateSeconds.hpp"
#include "Platform/Calendar.hpp"

namespace velmora::test {

inline const Calendar& berlin() {
    static const Calendar calendar("Europe/Berlin", 2);
    return calendar;
}

inline Date berlinDay(int year, int month, int dayOfMonth, int hour = 0) {
    return dateFromSeconds(*berlin().makeDate(year, month, dayOfMonth) + hour * 3600.0);
}

}  // namespace velmora::test
