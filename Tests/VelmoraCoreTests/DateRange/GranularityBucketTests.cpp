/*
 * Checks which calendar bucket a moment falls into, and the word for each bucket size. An interval
 * starts at the first moment of its bucket and ends where the next one starts, so the expected
 * values are built from plain calendar days in a fixed Berlin calendar.
 */
#include <gtest/gtest.h>

#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"

namespace velmora {
namespace {

// The second argument sets the first day of the week: 2 starts it on Monday, and the 1 used below
// on Sunday.
const Calendar berlin("Europe/Berlin", 2);

// The hour is added as elapsed seconds, not as a wall-clock hour. On 2026-03-29 the clocks skip an
// hour, so hour 12 is 13:00 local time, still inside the same day.
Date day(int year, int month, int dayOfMonth, int hour = 0) {
    return dateFromSeconds(*berlin.makeDate(year, month, dayOfMonth) + hour * 3600.0);
}

TEST(GranularityBucket, TheCalendarsDayWeekAndMonth) {
    // 2026-04-01 is a Wednesday: its week began on Monday 30 March.
    EXPECT_EQ(bucket(DateBucketGranularity::week, day(2026, 4, 1, 15), berlin),
              (DateInterval{day(2026, 3, 30), day(2026, 4, 6)}));
    const Calendar sunday("Europe/Berlin", 1);
    EXPECT_EQ(bucket(DateBucketGranularity::week, day(2026, 4, 1, 15), sunday).start, day(2026, 3, 29));
    EXPECT_EQ(bucket(DateBucketGranularity::day, day(2026, 3, 10, 15), berlin),
              (DateInterval{day(2026, 3, 10), day(2026, 3, 11)}));
    EXPECT_EQ(bucket(DateBucketGranularity::month, day(2026, 2, 14, 9), berlin),
              (DateInterval{day(2026, 2, 1), day(2026, 3, 1)}));
    // The day of the change to summer time lasts 23 hours.
    const DateInterval shortDay = bucket(DateBucketGranularity::day, day(2026, 3, 29, 12), berlin);
    EXPECT_EQ(shortDay.end - shortDay.start, std::chrono::hours(23));
}

TEST(GranularityBucket, NounsAreTheWordsForOneBucket) {
    EXPECT_EQ(noun(DateBucketGranularity::day), "day");
    EXPECT_EQ(noun(DateBucketGranularity::week), "week");
    EXPECT_EQ(noun(DateBucketGranularity::month), "month");
}

}  // namespace
}  // namespace velmora
