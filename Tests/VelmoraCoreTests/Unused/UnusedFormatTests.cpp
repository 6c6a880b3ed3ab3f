// The date texts of unused signals and the context's age test.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "Unused/UnusedContext.hpp"
#include "Unused/UnusedFormat.hpp"

namespace velmora {
namespace {

constexpr long long day = 86'400;

UnusedDate unixTime(long long seconds) {
    return UnusedDate(std::chrono::seconds(seconds));
}

// Fixed so that each age in the table has one right answer, whatever the day the test runs.
const UnusedDate kFormatNow = unixTime(1'709'294'400);  // 2024-03-01 12:00:00 UTC

// The cases sit on both sides of each change of unit: days up to 59, months of 30 days from 60,
// years of 365 days from 730. Fractions are cut off, so 89 days are 2 months, 729 days are 24
// months and 1094 days are still 2 years. A date in the future reads "today".
TEST(UnusedFormat, AgeAndAgoByWholeDays) {
    // In the 59-day case the extra 80,000 seconds fall short of the 86,400 of a full day, so the
    // count does not round up to 60.
    const struct {
        long long secondsBack;
        const char* age;
    } cases[] = {
        {-5 * day, "today"},  {0, "today"},        {23 * 3600, "today"},
        {day, "1 day"},       {2 * day, "2 days"}, {59 * day + 80'000, "59 days"},
        {60 * day, "2 mo"},   {89 * day, "2 mo"},  {90 * day, "3 mo"},
        {729 * day, "24 mo"}, {730 * day, "2 yr"}, {1094 * day, "2 yr"},
        {1095 * day, "3 yr"},
    };
    for (const auto& c : cases) {
        const auto date = kFormatNow - std::chrono::seconds(c.secondsBack);
        EXPECT_EQ(UnusedFormat::age(date, kFormatNow), c.age) << c.secondsBack;
        // The two texts differ by the suffix alone, except that "today" takes none.
        const std::string expectedAgo = std::string(c.age) == "today" ? "today" : std::string(c.age) + " ago";
        EXPECT_EQ(UnusedFormat::ago(date, kFormatNow), expectedAgo) << c.secondsBack;
    }
    EXPECT_EQ(UnusedFormat::ago(kFormatNow - std::chrono::seconds(40 * day), kFormatNow), "40 days ago");
}

// The calendar's zone decides the month and the year. One second before 2024 in UTC it is 08:59:59
// on January 1 in Tokyo, and midnight UTC on March 1 is 14:00 on February 29 in Honolulu. The day
// text gives way to month and year when the date's year differs from that of "now".
TEST(UnusedFormat, MonthYearAndDayInTheCalendarsZone) {
    const Calendar utc("UTC", 1);
    const Calendar tokyo("Asia/Tokyo", 1);
    const Calendar honolulu("Pacific/Honolulu", 1);
    const struct {
        const Calendar* calendar;
        long long moment;
        UnusedDate now;
        const char* monthYear;
        const char* day;
    } cases[] = {
        {&utc, 1'709'640'000, kFormatNow, "Mar 2024", "Mar 5"},                         // 2024-03-05 12:00 UTC
        {&utc, 1'551'787'200, kFormatNow, "Mar 2019", "Mar 2019"},                      // 2019-03-05, another year
        {&utc, 1'704'067'199, kFormatNow, "Dec 2023", "Dec 2023"},                      // 2023-12-31 23:59:59 UTC
        {&tokyo, 1'704'067'199, kFormatNow, "Jan 2024", "Jan 1"},                       // already 2024 in Tokyo
        {&honolulu, 1'709'251'200, kFormatNow, "Feb 2024", "Feb 29"},                   // 2024-03-01 00:00 UTC
        {&utc, 1'709'251'200, unixTime(1'893'456'000), "Mar 2024", "Mar 2024"},  // seen from 2030
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnusedFormat::monthYear(unixTime(c.moment), *c.calendar), c.monthYear) << c.moment;
        EXPECT_EQ(UnusedFormat::day(unixTime(c.moment), c.now, *c.calendar), c.day) << c.moment;
    }
}

TEST(UnusedFormat, SixteenThreadsFormatAtOnce) {
    const Calendar utc("UTC", 1);
    std::vector<std::thread> threads;
    // The threads count mismatches, and a single assertion after the joins reports them.
    std::atomic<int> wrong{0};
    for (int t = 0; t < 16; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                // The thread number shifts the start, so threads at the same step ask for
                // different months and a shared buffer would show up as wrong text.
                const long long month = (t + i) % 12;
                // The 15th of each month of 2023, in UTC.
                static const long long starts[12] = {1673740800, 1676419200, 1678838400, 1681516800,
                                                     1684108800, 1686787200, 1689379200, 1692057600,
                                                     1694736000, 1697328000, 1700006400, 1702598400};
                static const char* expected[12] = {"Jan 2023", "Feb 2023", "Mar 2023", "Apr 2023",
                                                   "May 2023", "Jun 2023", "Jul 2023", "Aug 2023",
                                                   "Sep 2023", "Oct 2023", "Nov 2023", "Dec 2023"};
                if (UnusedFormat::monthYear(unixTime(starts[month]), utc) != expected[month]) ++wrong;
                // "Now" is the next month's date, and December wraps round to January 2023. Both
                // dates thus lie in one year, so the day form applies: "Jan " plus "15".
                if (UnusedFormat::day(unixTime(starts[month]), unixTime(starts[(month + 1) % 12]), utc) !=
                    std::string(expected[month]).substr(0, 4) + "15") {
                    ++wrong;
                }
                // The shared calendar of the system, too.
                if (UnusedFormat::monthYear(unixTime(starts[month])).size() != 8) ++wrong;
            }
        });
    }
    // The counter is final only once each thread has ended.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(wrong.load(), 0);
}

// At exactly 90 days the answer is still no; one second more makes it yes. With a limit of 0 days,
// one second in the past is enough, and a date in the future is not older.
TEST(UnusedContext, IsOlderIsStrictlyMoreThanTheDays) {
    UnusedContext context;
    context.env.clock = std::make_shared<FixedClock>(kFormatNow);
    const auto exactly = kFormatNow - std::chrono::seconds(90 * day);
    EXPECT_FALSE(context.isOlder(exactly, 90));
    EXPECT_TRUE(context.isOlder(exactly - std::chrono::seconds(1), 90));
    EXPECT_FALSE(context.isOlder(kFormatNow + std::chrono::seconds(day), 0));
    EXPECT_TRUE(context.isOlder(kFormatNow - std::chrono::seconds(1), 0));
    EXPECT_EQ(context.now(), kFormatNow);
}

}  // namespace
}  // namespace velmora
