// A range of whole calendar days, both ends included: `start` and `end` are
// each the first moment of a day and `start` is never after `end`.
#pragma once

#include "Model/Date.hpp"
#include "Model/DateInterval.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {

struct GrowthEvent;

struct DayRange {
    Date start{};
    Date end{};

    bool operator==(const DayRange&) const = default;
    auto operator<=>(const DayRange&) const = default;

    // From `start` to the first moment after the last day (however long that
    // day is); ending at `end` when the calendar cannot add the day.
    DateInterval interval(const Calendar& calendar) const;

    // The days from the earlier of two dates through the later one.
    static DayRange spanning(Date a, Date b, const Calendar& calendar);
};

// The days a growth event covers: from its baseline sample (or its opening)
// through its latest sample (or its closing, or its opening).
DayRange dayRange(const GrowthEvent& event, const Calendar& calendar);

}  // namespace velmora
