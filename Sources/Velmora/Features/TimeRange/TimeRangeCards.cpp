/*
 * Builds the wording and the small selections behind a set of result cards, from values passed in.
 * The date labels share one rule that picks month or day form by bucket size, so the inside and
 * outside sentences name the same boundary the same way. Growth events use day form whatever the
 * bucket size.
 */
#include "Features/TimeRange/TimeRangeCards.hpp"

#include <algorithm>

#include "DateRange/DateSeconds.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/TimeRange/TimeRangeFormat.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/DateText.hpp"
#include "Model/L10n.hpp"

namespace velmora::TimeRangeCards {

std::string dateLabel(Date date, DateBucketGranularity granularity, const Calendar& calendar,
                      const std::string& locale) {
    return granularity == DateBucketGranularity::month ? TimeRangeFormat::monthYear(date, calendar, locale)
                                                       : TimeRangeFormat::day(date, calendar, locale);
}

std::string insideWhen(const DayRange& days, DateBucketGranularity granularity, const Calendar& calendar,
                       const std::string& locale) {
    return dateLabel(days.start, granularity, calendar, locale) + " to " +
           dateLabel(days.end, granularity, calendar, locale);
}

std::string outsideWhen(const DayRange& days, Date anchor, DateBucketGranularity granularity,
                        const Calendar& calendar, const std::string& locale) {
    std::string out = "before " + dateLabel(days.start, granularity, calendar, locale);
    // The range's end is compared with the start of the anchor's day. A range ending at the start
    // of Mar 31 with an anchor at 15:00 that day gets no "after" part, though the raw times would
    // differ.
    const Date anchorDay = dateFromSeconds(calendar.startOfDay(secondsSince1970(anchor)));
    if (days.end < anchorDay) out += " and after " + dateLabel(days.end, granularity, calendar, locale);
    return out;
}

std::string eventDays(const DayRange& days, const Calendar& calendar, const std::string& locale) {
    // The last day carries the year in each form; the first day drops it when both fall in the
    // same year.
    const std::string last = TimeRangeFormat::day(days.end, calendar, locale);
    if (DateText::sameDay(days.start, days.end, calendar)) return last;
    const std::string first = DateText::sameYear(days.start, days.end, calendar)
                                  ? DateText::localized(days.start, "MMMd", calendar, locale)
                                  : TimeRangeFormat::day(days.start, calendar, locale);
    return first + " to " + last;
}

DayRange bucketDays(const HistogramBar& bar, const Calendar& calendar) {
    // A bar's end is the first moment after it, so one day is taken off: a week from Mar 2 to Mar
    // 9 gives Mar 8.
    const auto before = calendar.adding(CalendarUnit::day, -1, secondsSince1970(bar.end));
    // If the calendar can't subtract the day, or the result falls before the bar, the bucket
    // becomes its first day alone.
    const Date last = std::max(before ? dateFromSeconds(*before) : bar.start, bar.start);
    return DayRange::spanning(bar.start, last, calendar);
}

std::vector<DatedFileRow> tickedInside(const std::vector<DatedFileRow>& inside,
                                       const std::set<std::string>& ticked) {
    std::vector<DatedFileRow> out;
    // Walking the inside files rather than the ticks is what keeps their order and drops ticks
    // with no file here.
    std::copy_if(inside.begin(), inside.end(), std::back_inserter(out),
                 [&](const DatedFileRow& row) { return ticked.contains(row.path); });
    return out;
}

std::string undatedLabel(const DateRangeSide& undated) {
    return L10n::tr("{} undated", formatCount(undated.fileCount));
}

std::string undatedInfo(const DateRangeSide& undated, FileDateField field) {
    const std::string missing =
        field == FileDateField::modified ? L10n::tr("readable modification date") : L10n::tr("Date Added");
    // The raw count picks the singular or plural sentence, while the formatted count is what gets
    // printed. Both sentences must take the same three arguments in the same order.
    return L10n::plural(undated.fileCount,
                        "{} item has no {} ({}). It is counted separately and left out of both sides.",
                        "{} items have no {} ({}). They are counted separately and left out of both sides.",
                        formatCount(undated.fileCount), missing, ByteUnits::format(undated.allocSize, " "));
}

}  // namespace velmora::TimeRangeCards
