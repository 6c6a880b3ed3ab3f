/*
 * Turns a day range, the scan's extent and a moment into a bucket size and a stretch of whole
 * buckets. No state is kept: window takes the size and the anchor as arguments, snaps dates to
 * their buckets through bucket, and steps between buckets in calendar units, so a month is one
 * step whatever its length.
 */
#include "Features/TimeRange/TimeRangeWindow.hpp"

#include <algorithm>

#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"

namespace velmora {

namespace {

// The bucket start moved back by whole units; none when the calendar cannot.
std::optional<Date> back(Date start, int units, DateBucketGranularity granularity, const Calendar& calendar) {
    const auto moved = calendar.adding(calendarUnit(granularity), -units, secondsSince1970(start));
    if (!moved) return std::nullopt;
    return dateFromSeconds(*moved);
}

}  // namespace

// Steps back, not buckets shown: with the last bucket itself, 44 steps make 45 days, 77 make 78
// weeks and 35 make 36 months.
int TimeRangeWindow::lookBack(DateBucketGranularity granularity) {
    switch (granularity) {
        case DateBucketGranularity::day:
            return 44;
        case DateBucketGranularity::week:
            return 77;
        case DateBucketGranularity::month:
            break;
    }
    return 35;
}

DateBucketGranularity TimeRangeWindow::autoGranularity(const std::optional<DayRange>& committed,
                                                       const std::optional<DayRange>& range,
                                                       const Calendar& calendar) {
    const auto& decides = committed ? committed : range;
    if (!decides) return DateBucketGranularity::month;
    // Both end days count, so 1 March to 31 March is 30 days apart but gives 31.
    const auto days =
        calendar.daysBetween(secondsSince1970(decides->start), secondsSince1970(decides->end)) + 1;
    if (days < 46) return DateBucketGranularity::day;
    if (days < 211) return DateBucketGranularity::week;
    return DateBucketGranularity::month;
}

Date TimeRangeWindow::anchor(const std::optional<DateInterval>& extent, Date now) {
    return std::min(extent ? extent->end : now, now);
}

std::optional<DateInterval> TimeRangeWindow::window(const std::optional<DateInterval>& extent,
                                                    const std::optional<DayRange>& committed,
                                                    DateBucketGranularity granularity, Date anchor,
                                                    const Calendar& calendar) {
    if (!extent || !committed) return std::nullopt;
    const Date committedStart = bucket(granularity, committed->start, calendar).start;
    // The window ends at the anchor's bucket when that is later, but only
    // while the capped window still reaches the committed start from there:
    // a range far before the anchor ends the window with its own last bucket.
    DateInterval lastBucket = bucket(granularity, std::max(committed->end, anchor), calendar);
    // 399 steps plus the last bucket make 400. If the calendar cannot step that far, the anchor's
    // bucket stays the last.
    if (const auto capped = back(lastBucket.start, maximumBuckets - 1, granularity, calendar);
        capped && committedStart < *capped)
        lastBucket = bucket(granularity, committed->end, calendar);
    const Date first = bucket(granularity, extent->start, calendar).start;
    const Date lookedBack =
        back(lastBucket.start, lookBack(granularity), granularity, calendar).value_or(first);
    // By day, with the last bucket at day 1000, the look-back gives 956. An extent from day 980
    // raises that to 980, and a committed start at 970 lowers it to 970.
    const Date reach = std::min(std::max(lookedBack, first), committedStart);
    // A committed range longer than 400 buckets loses its oldest ones: with the last bucket at day
    // 1000, nothing before day 601 is shown.
    const Date floor = back(lastBucket.start, maximumBuckets - 1, granularity, calendar).value_or(reach);
    return DateInterval{std::max(floor, reach), lastBucket.end};
}

}  // namespace velmora
