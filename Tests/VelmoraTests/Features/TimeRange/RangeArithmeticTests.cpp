// The range histogram's whole-bucket arithmetic over day bars for 1 to 31
// March 2026 (and week and month bars), in Europe/Berlin with weeks from
// Monday: snapping two dates, moving either edge, shifting by buckets, the
// date under an x and the nearest bucket edge.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "BucketBars.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"
#include "Features/TimeRange/RangeArithmetic.hpp"

namespace velmora::test {

namespace {

Date march(int dayOfMonth, int hour = 0) {
    return berlinDay(2026, 3, dayOfMonth, hour);
}

std::vector<HistogramBar> bars(DateBucketGranularity granularity, Date from, Date to) {
    return bucketBars(granularity, from, to, berlin(), 1);
}

DayRange days(Date start, Date end) {
    return {start, end};
}

}  // namespace

class RangeArithmeticTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeBucketEditsOverDayBars() {
        const auto dayBars = bars(DateBucketGranularity::day, march(1), march(31));
        const RangeArithmetic rules(dayBars, DateBucketGranularity::day, berlin());
        QCOMPARE(rules.snapped(march(10, 15), march(4, 9)), days(march(4), march(10)));
        QCOMPARE(rules.resizedStart(days(march(4), march(10)), march(12)), days(march(10), march(10)));
        QCOMPARE(rules.resizedStart(days(march(4), march(10)), berlinDay(2026, 2, 1)),
                 days(march(1), march(10)));
        QCOMPARE(rules.resizedEnd(days(march(4), march(10)), march(3)), days(march(4), march(4)));
        QCOMPARE(rules.resizedEnd(days(march(4), march(10)), berlinDay(2026, 4, 20)),
                 days(march(4), march(31)));
        QCOMPARE(rules.shifted(days(march(4), march(10)), 1, 1), days(march(5), march(11)));
        QCOMPARE(rules.shifted(days(march(25), march(31)), 1, 1), days(march(25), march(31)));
        QCOMPARE(rules.shifted(days(march(10), march(10)), 0, -1), days(march(10), march(10)));
        QCOMPARE(rules.shifted(days(march(10), march(10)), 1, 0), days(march(10), march(10)));
        // The step becomes the room after the range (+21), and the start is
        // then clamped to the first bar.
        QCOMPARE(rules.shifted(days(berlinDay(2026, 2, 1), march(10)), -1, -1), days(march(1), march(31)));
        QCOMPARE(rules.bucketSteps(march(4), march(10)), 6);
        QCOMPARE(rules.bucketSteps(march(10), march(4, 22)), -6);
        QCOMPARE(rules.lastDay(march(4, 13)), march(4));
        // The day of the change to summer time is still one step.
        QCOMPARE(rules.bucketSteps(march(28), march(30)), 2);
        QCOMPARE(rules.nearestEdge(march(10, 12)), march(11));
        QCOMPARE(rules.nearestEdge(march(10, 11)), march(10));
    }

    void weeksBeginOnMonday() {
        const auto weekBars =
            bars(DateBucketGranularity::week, berlinDay(2026, 2, 2), berlinDay(2026, 4, 26));
        const RangeArithmetic rules(weekBars, DateBucketGranularity::week, berlin());
        // Wednesday 4 and Friday 6 March: the week of Monday 2 March.
        QCOMPARE(rules.snapped(march(6), march(4)), days(march(2), march(8)));
        // Wednesday 4 to Friday 13 March widened to whole weeks.
        QCOMPARE(rules.shifted(days(march(4), march(13)), 0, 0), days(march(2), march(15)));
        QCOMPARE(rules.shifted(days(march(2), march(8)), 1, 1), days(march(9), march(15)));
        QCOMPARE(rules.bucketSteps(march(4), march(18)), 2);
        // A week that starts in the previous month.
        QCOMPARE(rules.bucketOf(march(1)).start, berlinDay(2026, 2, 23));
    }

    void monthsFromTheFirstToTheLastDay() {
        const auto monthBars =
            bars(DateBucketGranularity::month, berlinDay(2026, 1, 1), berlinDay(2026, 6, 1));
        const RangeArithmetic rules(monthBars, DateBucketGranularity::month, berlin());
        QCOMPARE(rules.snapped(berlinDay(2026, 1, 20), march(3)), days(berlinDay(2026, 1, 1), march(31)));
        QCOMPARE(rules.shifted(days(berlinDay(2026, 1, 1), berlinDay(2026, 1, 31)), 1, 1),
                 days(berlinDay(2026, 2, 1), berlinDay(2026, 2, 28)));
    }

    // The last week and month reach past today (Wednesday 18 March): no
    // rule ends a range after today, and a range before it is left alone.
    void noRangeEndsAfterToday() {
        const Date today = march(18);
        const auto weekBars = bars(DateBucketGranularity::week, berlinDay(2026, 2, 2), march(18));
        const RangeArithmetic weeks(weekBars, DateBucketGranularity::week, berlin(), today);
        const auto monthBars = bars(DateBucketGranularity::month, berlinDay(2026, 1, 1), march(18));
        const RangeArithmetic months(monthBars, DateBucketGranularity::month, berlin(), today);
        const struct {
            const char* name;
            std::optional<DayRange> edited;
            DayRange expected;
        } cases[] = {
            {"weeks: the end dragged past the last bar",
             weeks.resizedEnd(days(march(2), march(8)), berlinDay(2026, 4, 6)), days(march(2), march(18))},
            {"weeks: a new range over the last week", weeks.snapped(march(3), march(20)),
             days(march(2), march(18))},
            {"weeks: the start moved, the end in today's week",
             weeks.resizedStart(days(march(9), march(22)), berlinDay(2026, 2, 23)),
             days(berlinDay(2026, 2, 23), march(18))},
            {"weeks: moved onto the last week", weeks.shifted(days(march(9), march(15)), 1, 1),
             days(march(16), march(18))},
            {"weeks: the end edge stepped", weeks.shifted(days(march(9), march(15)), 0, 1),
             days(march(9), march(18))},
            {"weeks: a range before today", weeks.shifted(days(march(2), march(8)), 0, 0),
             days(march(2), march(8))},
            {"months: the end dragged past the last bar",
             months.resizedEnd(days(berlinDay(2026, 1, 1), berlinDay(2026, 1, 31)), berlinDay(2026, 5, 1)),
             days(berlinDay(2026, 1, 1), march(18))},
            {"months: today's month", std::optional(months.snapped(march(5), march(6))),
             days(march(1), march(18))},
        };
        for (const auto& c : cases) {
            QVERIFY2(c.edited.has_value(), c.name);
            QVERIFY2(*c.edited == c.expected, c.name);
        }
        // Without a today the last bucket's end is the limit, as before.
        const RangeArithmetic open(weekBars, DateBucketGranularity::week, berlin());
        QCOMPARE(open.snapped(march(3), march(20)), days(march(2), march(22)));
    }

    void theDateUnderAnX() {
        const auto dayBars = bars(DateBucketGranularity::day, march(1), march(31));
        const RangeArithmetic rules(dayBars, DateBucketGranularity::day, berlin());
        ChartScale::Inputs inputs;
        inputs.size = QSizeF(640, 200);
        // A domain wider than the bars on both sides.
        inputs.domainStart = secondsSince1970(berlinDay(2026, 2, 27));
        inputs.domainEnd = secondsSince1970(berlinDay(2026, 4, 3));
        const ChartScale scale = ChartScale::make(inputs, [](const std::string&) { return 30.0; });
        QCOMPARE(rules.date(0, scale), std::optional<Date>(march(1)));
        QCOMPARE(rules.date(5000, scale),
                 std::optional<Date>(berlinDay(2026, 4, 1) - std::chrono::seconds(1)));
        const double middle = scale.x(secondsSince1970(march(15, 12)));
        const auto under = rules.date(middle, scale);
        QVERIFY(under.has_value());
        QVERIFY(std::chrono::abs(*under - march(15, 12)) < std::chrono::minutes(1));
        const std::vector<HistogramBar> none;
        QVERIFY(!RangeArithmetic(none, DateBucketGranularity::day, berlin()).date(10, scale).has_value());
        QVERIFY(!RangeArithmetic(none, DateBucketGranularity::day, berlin())
                     .shifted(days(march(1), march(2)), 1, 1));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("RangeArithmetic", velmora::test::RangeArithmeticTests)

#include "RangeArithmeticTests.moc"
