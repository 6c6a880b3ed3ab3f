/*
 * Tests calendar arithmetic on moments given as seconds since 1970, then the bucketer that builds
 * on it. The calendar turns a moment into the day, week, month or year around it in its own time
 * zone. The bucketer asks the calendar once per new bucket and answers later moments from the
 * intervals it has kept, which the lookup counter makes visible. Leap days and changes to summer
 * time provide the hard cases.
 */
#include <gtest/gtest.h>

#include "DateRange/DateBucketGranularity.hpp"
#include "DateRange/DateBucketer.hpp"
#include "DateRange/FileDateField.hpp"
#include "Platform/Calendar.hpp"

namespace velmora {
namespace {

// The length of an ordinary day. Days on which the clock changes are longer or shorter, so it is
// used for steps in UTC or to land in the middle of another day.
constexpr double day = 86'400;
// 2024-02-29 12:00:00 UTC, a Thursday.
constexpr double leapNoon = 1'709'208'000;

TEST(Calendar, IntervalsInUtc) {
    // The second argument is the first day of the week, with 1 for Sunday and 2 for Monday. It
    // affects weeks but not days, months or years.
    const Calendar monday("UTC", 2);
    const Calendar sunday("UTC", 1);
    EXPECT_EQ(monday.interval(CalendarUnit::day, leapNoon), (Calendar::Interval{1'709'164'800, 1'709'251'200}));
    // The week of Thursday 29 February begins on Monday 26 or Sunday 25.
    EXPECT_EQ(monday.interval(CalendarUnit::weekOfYear, leapNoon)->start, 1'709'164'800 - 3 * day);
    EXPECT_EQ(sunday.interval(CalendarUnit::weekOfYear, leapNoon)->start, 1'709'164'800 - 4 * day);
    // The end is the start of the next week: three days back to Monday plus four forward make
    // seven.
    EXPECT_EQ(monday.interval(CalendarUnit::weekOfYear, leapNoon)->end, 1'709'164'800 + 4 * day);
    // 29 days of 86,400 seconds lie between the two numbers. The end is the first moment of March,
    // so an interval leaves out its own end.
    EXPECT_EQ(monday.interval(CalendarUnit::month, leapNoon),
              (Calendar::Interval{1'706'745'600, 1'709'251'200}));  // February 2024
    EXPECT_EQ(monday.interval(CalendarUnit::year, leapNoon)->start, 1'704'067'200);
    // A moment that is not finite has no interval, and the result is empty.
    EXPECT_FALSE(monday.interval(CalendarUnit::day, std::numeric_limits<double>::infinity()));
}

TEST(Calendar, TimeZoneMovesTheDayAndKnowsShortDays) {
    const Calendar berlin("Europe/Berlin", 2);
    // Berlin is one hour ahead of UTC in winter, so its midnight comes 3,600 seconds earlier.
    EXPECT_EQ(berlin.startOfDay(leapNoon), 1'709'164'800 - 3600);
    // 2024-03-31 had 23 hours in Berlin.
    const auto shortDay = berlin.interval(CalendarUnit::day, 1'711'886'400);
    ASSERT_TRUE(shortDay);
    EXPECT_EQ(shortDay->end - shortDay->start, 23 * 3600);
    // Counts calendar days, not elapsed time: from midnight on 30 March to midnight on 1 April
    // only 24 + 23 = 47 hours pass, and dividing by 86,400 would round down to 1.
    EXPECT_EQ(berlin.daysBetween(berlin.startOfDay(1'711'800'000), berlin.startOfDay(1'711'886'400 + day)), 2);
}

TEST(Calendar, AddingDaysMonthsAndYears) {
    const Calendar utc("UTC", 2);
    const double jan31 = 1'706'659'200;  // 2024-01-31 00:00 UTC
    EXPECT_EQ(utc.adding(CalendarUnit::day, 1, jan31), jan31 + day);
    // February has no 31st, so the day is held at the month's last one. makeDate differs: it rolls
    // such a day over into the next month.
    EXPECT_EQ(utc.adding(CalendarUnit::month, 1, jan31), 1'709'164'800);  // 2024-02-29
    // 365 days and not 366, because the leap day of 2024 comes after 31 January.
    EXPECT_EQ(utc.adding(CalendarUnit::year, -1, jan31), jan31 - 365 * day);
    EXPECT_EQ(utc.daysBetween(jan31, jan31 + 10 * day), 10);
    // The sign follows the order of the arguments.
    EXPECT_EQ(utc.daysBetween(jan31 + 10 * day, jan31), -10);
}

TEST(Calendar, MakesDaysFromNumbersAndReadsThemBack) {
    const Calendar berlin("Europe/Berlin", 2);
    // 2024-02-29 00:00 in Berlin is 23:00 UTC the day before.
    EXPECT_EQ(berlin.makeDate(2024, 2, 29), 1'709'164'800 - 3600);
    // Noon UTC reads as 13:00 on Berlin's clock.
    EXPECT_EQ(berlin.components(leapNoon), (Calendar::Components{2024, 2, 29, 13, 0, 0}));
    // Numbers out of range roll over; reading back shows it.
    const auto rolled = berlin.makeDate(2023, 2, 30);
    ASSERT_TRUE(rolled);
    // February 2023 has 28 days, so day 30 is two days past its end: 2 March. Comparing the
    // components with the numbers put in therefore reveals an invalid date.
    EXPECT_EQ(berlin.components(*rolled), (Calendar::Components{2023, 3, 2, 0, 0, 0}));
    // Midnight of the day summer time begins exists; its day has 23 hours.
    const auto march30 = berlin.makeDate(2025, 3, 30);
    ASSERT_TRUE(march30);
    // The clock skips an hour during 30 March, so the next midnight is 23 hours away.
    EXPECT_EQ(berlin.makeDate(2025, 3, 31).value() - *march30, 23 * 3600);
    EXPECT_FALSE(berlin.components(std::numeric_limits<double>::quiet_NaN()));
}

TEST(Calendar, IsGregorianBefore1582) {
    const Calendar utc("UTC", 1);
    // 1500-03-01 00:00 UTC in the proleptic Gregorian calendar.
    const double march1500 = -14'826'672'000;
    // The moment is one hour into 1 March. A calendar that switched to Julian dates before 1582
    // would place it in February and return another start.
    EXPECT_EQ(utc.interval(CalendarUnit::month, march1500 + 3600)->start, march1500);
}

TEST(DateBucketer, AnswersFromTheLastIntervalAndTheBucketsSeen) {
    const Calendar utc("UTC", 2);
    DateBucketer days(utc, DateBucketGranularity::day);
    EXPECT_EQ(days.bucketStart(leapNoon), 1'709'164'800);
    EXPECT_EQ(days.calendarLookups(), 1u);
    // Three hours later is still inside the last interval, so the counter stays at 1.
    EXPECT_EQ(days.bucketStart(leapNoon + 3 * 3600), 1'709'164'800);
    EXPECT_EQ(days.calendarLookups(), 1u);
    EXPECT_EQ(days.bucketStart(leapNoon + day), 1'709'164'800 + day);
    EXPECT_EQ(days.calendarLookups(), 2u);
    // Back to a bucket seen before, also hours from the moment that found
    // it: no calendar lookup.
    EXPECT_EQ(days.bucketStart(leapNoon + 60), 1'709'164'800);
    EXPECT_EQ(days.bucketStart(leapNoon - 11 * 3600), 1'709'164'800);
    EXPECT_EQ(days.bucketStart(leapNoon + day + 11 * 3600), 1'709'164'800 + day);
    EXPECT_EQ(days.calendarLookups(), 2u);
    // The moments just outside the buckets seen are other days.
    EXPECT_EQ(days.bucketStart(leapNoon - 12 * 3600 - 1), 1'709'164'800 - day);
    // Exactly midnight on 2 March. It is the end of the kept interval of 1 March and must open a
    // new bucket rather than fall into the old one.
    EXPECT_EQ(days.bucketStart(leapNoon + 2 * day - 12 * 3600), 1'709'164'800 + 2 * day);
    EXPECT_EQ(days.calendarLookups(), 4u);
}

TEST(DateBucketer, DaysAcrossAChangeOfTimeAreTheCalendarsOwn) {
    // Berlin's 23-hour day of 2025-03-30 and the days around it, met in no
    // order, each answered as the calendar answers.
    const Calendar berlin("Europe/Berlin", 2);
    DateBucketer days(berlin, DateBucketGranularity::day);
    const double march29 = *berlin.makeDate(2025, 3, 29);
    const double march30 = *berlin.makeDate(2025, 3, 30);
    const double march31 = *berlin.makeDate(2025, 3, 31);
    // The list crosses each midnight from both sides. If 30 March were taken as 24 hours long, it
    // would reach to 01:00 on the 31st and wrongly claim march31 and march31 + 60.
    for (const double moment : {march31 + 60, march29 + 3600, march30 + 23 * 3600 - 1, march30, march31 - 1,
                                march31, march30 - 1, march29 + 10 * 3600}) {
        EXPECT_EQ(days.bucketStart(moment), berlin.interval(CalendarUnit::day, moment)->start) << moment;
    }
    // Eight moments but three days, so five answers come from kept intervals.
    EXPECT_EQ(days.calendarLookups(), 3u);
}

TEST(DateBucketer, NewBucketerNeverTakesTheShortcut) {
    const Calendar utc("UTC", 2);
    // Both moments lie next to zero, where an interval that has not been filled yet could pass for
    // a real one. The single lookup shows that the calendar was asked.
    for (const double t : {0.0, -0.5}) {
        DateBucketer days(utc, DateBucketGranularity::day);
        // Half a second before 1970 belongs to the day that starts at -86,400. Rounding towards
        // zero would give 0.
        EXPECT_EQ(days.bucketStart(t), t == 0.0 ? 0.0 : -day);
        EXPECT_EQ(days.calendarLookups(), 1u);
    }
}

TEST(DateBucketer, BucketMapIsEmptiedWhenFull) {
    const Calendar utc("UTC", 2);
    DateBucketer days(utc, DateBucketGranularity::month);
    // One new bucket per call: every moment lies in another month.
    double t = 0;
    // The <= makes one call more than maxIntervals, which fills the map to the highest count it
    // reaches.
    for (std::size_t i = 0; i <= DateBucketer::maxIntervals; ++i) {
        days.bucketStart(t);
        // 32 days is longer than any month, so each step leaves the month it started in.
        t += 32 * day;
    }
    EXPECT_EQ(days.intervalCount(), DateBucketer::maxIntervals + 1);
    days.bucketStart(t);
    // The next new bucket empties the map first and is then stored itself, which leaves one entry
    // and not zero.
    EXPECT_EQ(days.intervalCount(), 1u);
}

TEST(DateVocabulary, TextValues) {
    EXPECT_EQ(fileDateFieldFromText("added"), FileDateField::added);
    // Text has to match exactly, and other letter cases or an empty string give nullopt instead of
    // a default.
    EXPECT_EQ(fileDateFieldFromText("Added"), std::nullopt);
    EXPECT_EQ(fileDateFieldFromText(""), std::nullopt);
    EXPECT_EQ(dateBucketGranularityFromText("week"), DateBucketGranularity::week);
    EXPECT_EQ(dateBucketGranularityFromText("Week"), std::nullopt);
    EXPECT_EQ(toText(DateBucketGranularity::month), "month");
}

}  // namespace
}  // namespace velmora
