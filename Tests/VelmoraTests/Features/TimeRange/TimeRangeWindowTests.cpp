// The Time Range page's bucket size, anchor and window as tables, in
// Europe/Berlin with weeks from Monday.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "DateRange/DateSeconds.hpp"
#include "Features/TimeRange/TimeRangeWindow.hpp"

namespace velmora::test {

namespace {

using Window = TimeRangeWindow;
using G = DateBucketGranularity;

// The day `days` after 1 June 2026 (negative: before).
Date june(int days) {
    // Adds calendar days in Berlin, not spans of 24 hours, so june(-100), which lies in winter
    // time, is meant as a local midnight just like june(0).
    return dateFromSeconds(*berlin().adding(CalendarUnit::day, days, *berlin().makeDate(2026, 6, 1)));
}

// Both ends belong to the range: days(0, 9) is ten days, and days(0, 0) is one.
DayRange days(int from, int to) {
    return {june(from), june(to)};
}

}  // namespace

// QTest runs the private slots as test functions. Since the class has Q_OBJECT in a .cpp file, the
// moc output must be included at the end of that file.
class TimeRangeWindowTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Pins both limits from each side: 45 days still give day buckets, 46 give weeks, 210 still
    // weeks, 211 months. The summer-time case, 1 March to 14 April, is 31 + 14 = 45 days, right at
    // the first limit, so counting one day too many would turn it into weeks.
    void bucketSizeByInclusiveDays() {
        const struct {
            int length;
            G expected;
        } rows[] = {{1, G::day}, {45, G::day}, {46, G::week}, {210, G::week}, {211, G::month}};
        for (const auto& row : rows)
            QCOMPARE(Window::autoGranularity(days(0, row.length - 1), std::nullopt, berlin()), row.expected);
        QCOMPARE(Window::autoGranularity(std::nullopt, std::nullopt, berlin()), G::month);
        // The shown range decides only without a committed one.
        QCOMPARE(Window::autoGranularity(std::nullopt, days(0, 99), berlin()), G::week);
        // Ten committed days win over 300 shown ones, which alone would give months.
        QCOMPARE(Window::autoGranularity(days(0, 9), days(0, 299), berlin()), G::day);
        // A day crossing the switch to summer time is still one day.
        QCOMPARE(Window::autoGranularity(DayRange{berlinDay(2026, 3, 1), berlinDay(2026, 4, 14)},
                                         std::nullopt, berlin()),
                 G::day);
    }

    // The anchor is the earlier of the extent's end and now, and now when there is no extent.
    void anchorNeverAfterNow() {
        const Date now = june(0) + std::chrono::hours(15);
        QCOMPARE(Window::anchor(DateInterval{june(-10), june(5)}, now), now);
        QCOMPARE(Window::anchor(DateInterval{june(-10), june(-2)}, now), june(-2));
        QCOMPARE(Window::anchor(std::nullopt, now), now);
    }

    // With day buckets a window spans 45 days, more if the range starts earlier, and at most 400.
    void windowTable() {
        const Date anchor = june(0) + std::chrono::hours(15);
        const DateInterval year{june(-365), june(0) + std::chrono::hours(12)};
        // No commit (a range only shown) or no extent: no window.
        QVERIFY(!Window::window(year, std::nullopt, G::day, anchor, berlin()));
        QVERIFY(!Window::window(std::nullopt, days(-5, 0), G::day, anchor, berlin()));

        // Expected ends are exclusive: june(1) closes the bucket of june(0). A range too far back
        // for 400 buckets up to the anchor ends the window itself: days(-710, -700) gives
        // june(-744) to june(-699), 45 days. The week row spans 78 buckets, the month row 36.
        const struct {
            const char* name;
            DateInterval extent;
            DayRange committed;
            G granularity;
            DateInterval expected;
        } rows[] = {
            {"a range in the last 45 days", year, days(-20, -3), G::day, {june(-44), june(1)}},
            {"a range from 100 days back", year, days(-100, -80), G::day, {june(-100), june(1)}},
            {"500 days: the last 400", {june(-700), june(0)}, days(-500, 0), G::day, {june(-399), june(1)}},
            {"a range 700 days back: up to its end",
             {june(-800), june(0)},
             days(-710, -700),
             G::day,
             {june(-744), june(-699)}},
            {"450 days ending 450 back: its last 400",
             {june(-1000), june(0)},
             days(-900, -450),
             G::day,
             {june(-849), june(-449)}},
            {"a range 600 weeks back",
             {berlinDay(2010, 1, 1), june(0)},
             {berlinDay(2014, 9, 3), berlinDay(2014, 10, 20)},
             G::week,
             {berlinDay(2013, 4, 29), berlinDay(2014, 10, 27)}},
            {"dates over 10 days",
             {june(-9) + std::chrono::hours(7), june(0)},
             days(-5, 0),
             G::day,
             {june(-9), june(1)}},
            {"committed before the dates", {june(-9), june(0)}, days(-15, 0), G::day, {june(-15), june(1)}},
            {"month pinned, 30 days, five years",
             {berlinDay(2021, 6, 1), june(0)},
             days(-29, 0),
             G::month,
             {berlinDay(2023, 7, 1), berlinDay(2026, 7, 1)}},
            {"weeks from the first week of the dates",
             year,
             days(-60, 0),
             G::week,
             {berlinDay(2025, 5, 26), berlinDay(2026, 6, 8)}},
        };
        for (const auto& row : rows) {
            const auto window = Window::window(row.extent, row.committed, row.granularity, anchor, berlin());
            // A failed check leaves the method here, so the comparison below never dereferences an
            // empty window.
            QVERIFY2(window.has_value(), row.name);
            QVERIFY2(*window == row.expected, row.name);
        }
        // A committed end after the anchor ends the window with its bucket.
        const auto later = Window::window(year, days(-3, 4), G::day, anchor, berlin());
        // The range's last day is june(4), so the exclusive end is june(5), not the anchor's
        // june(1).
        QCOMPARE(later->end, june(5));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("TimeRangeWindow", velmora::test::TimeRangeWindowTests)

#include "TimeRangeWindowTests.moc"
