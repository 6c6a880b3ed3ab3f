// What the Time Range page's result cards say and do, from the page's values:
// the dates naming each side, the days a day-list row narrows to, the ticked
// files a plan is made of, and the undated line.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DateRangeTypes.hpp"
#include "Features/TimeRange/DayRange.hpp"
#include "Features/TimeRange/HistogramBar.hpp"
#include "Model/FileDateField.hpp"

namespace velmora {

namespace TimeRangeCards {

// The date as the bucket size reads: month and year for months, else the day.
std::string dateLabel(Date date, DateBucketGranularity granularity, const Calendar& calendar,
                      const std::string& locale);
// "Mar 1, 2026 to Mar 31, 2026".
std::string insideWhen(const DayRange& days, DateBucketGranularity granularity, const Calendar& calendar,
                       const std::string& locale);
// "before Mar 1, 2026", then " and after Mar 31, 2026" when the range ends
// before the anchor's day (days follow it).
std::string outsideWhen(const DayRange& days, Date anchor, DateBucketGranularity granularity,
                        const Calendar& calendar, const std::string& locale);
// A growth event's days: "Mar 5, 2026", "Mar 3 to Mar 5, 2026", or both
// years when they differ.
std::string eventDays(const DayRange& days, const Calendar& calendar, const std::string& locale);
// The days of a day-list row's bucket, its first day through its last.
DayRange bucketDays(const HistogramBar& bar, const Calendar& calendar);
// The inside files whose paths are ticked, in the inside order; ticks of
// other files count nowhere.
std::vector<DatedFileRow> tickedInside(const std::vector<DatedFileRow>& inside,
                                       const std::set<std::string>& ticked);
// "12 undated" and the popover's "12 items have no Date Added (950 B). …".
std::string undatedLabel(const DateRangeSide& undated);
std::string undatedInfo(const DateRangeSide& undated, FileDateField field);

}  // namespace TimeRangeCards

}  // namespace velmora
