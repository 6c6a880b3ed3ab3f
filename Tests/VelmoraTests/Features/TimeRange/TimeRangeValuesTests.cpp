// The Time Range page's values: presets up to an anchor day, whole-day
// ranges and their intervals over a daylight-saving change, a bar's category
// segments, the date texts and a growth event's days; in Europe/Berlin with
// weeks from Monday.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "Features/TimeRange/RangePreset.hpp"
#include "Features/TimeRange/TimeRangeFormat.hpp"

namespace velmora::test {

namespace {

// Hour and minute count as elapsed time from the start of the day. On 29 March 2026 an hour of 3
// would therefore mean 04:00 on the clock; the tests on days with a clock change pass no hour.
Date timeRangeValuesDay(int year, int month, int dayOfMonth, int hour = 0, int minute = 0) {
    return dateFromSeconds(*berlin().makeDate(year, month, dayOfMonth) + hour * 3600.0 + minute * 60.0);
}

// The bar's day is fixed because the segment cases vary just the total and the category list.
HistogramBar bar(std::int64_t allocSize, std::vector<DayTimelineCategory> categories) {
    HistogramBar value;
    value.start = timeRangeValuesDay(2026, 3, 1);
    value.end = timeRangeValuesDay(2026, 3, 2);
    value.allocSize = allocSize;
    value.byCategory = std::move(categories);
    return value;
}

using Segments = std::vector<std::pair<Category, std::int64_t>>;

}  // namespace

class TimeRangeValuesTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A range holds the starts of its first and last day, both included, while its interval ends
    // at the start of the day after. From 31 January 15:40, 30 days run from 2 to 31 January, and
    // the interval ends on 1 February at 00:00.
    void presetsEndOnTheAnchorDay() {
        const auto days30 =
            RangePresets::range(RangePreset::days30, timeRangeValuesDay(2026, 1, 31, 15, 40), berlin());
        QVERIFY(days30.has_value());
        QCOMPARE(days30->start, timeRangeValuesDay(2026, 1, 2));
        QCOMPARE(days30->end, timeRangeValuesDay(2026, 1, 31));
        QCOMPARE(days30->interval(berlin()).end, timeRangeValuesDay(2026, 2, 1));
        // January, February and March 2026 have 31 + 28 + 31 = 90 days. The clock change lies
        // inside the range, so taking 89 times 24 hours off the start of 31 March would land on 31
        // December at 23:00; the days have to be counted by the calendar.
        QCOMPARE(
            RangePresets::range(RangePreset::days90, timeRangeValuesDay(2026, 3, 31, 8), berlin())->start,
            timeRangeValuesDay(2026, 1, 1));
        // There is no 31 February to go back to, and the range expected is the six whole months
        // from March to August.
        QCOMPARE(RangePresets::range(RangePreset::months6, timeRangeValuesDay(2026, 8, 31), berlin())->start,
                 timeRangeValuesDay(2026, 3, 1));
        // A custom range has no days of its own to derive from an anchor, so the result is empty
        // and callers must check before they dereference it.
        QVERIFY(
            !RangePresets::range(RangePreset::custom, timeRangeValuesDay(2026, 1, 31), berlin()).has_value());
        // A year never holds one calendar date twice.
        for (const Date anchor : {timeRangeValuesDay(2026, 3, 1), timeRangeValuesDay(2024, 2, 29),
                                  timeRangeValuesDay(2026, 12, 31)}) {
            // Starting on the anchor's own date one year earlier would count that date twice, for
            // example 31 December 2025 and 31 December 2026. The anchors include a leap day, which
            // has no counterpart in the year before.
            const auto year = RangePresets::range(RangePreset::year1, anchor, berlin());
            const auto first = berlin().components(secondsSince1970(year->start));
            const auto last = berlin().components(secondsSince1970(year->end));
            QVERIFY(first->month != last->month || first->day != last->day);
            // Holds because these anchors are already starts of days; an anchor with a time of day
            // is cut back to its day, as in the first case.
            QCOMPARE(year->end, anchor);
        }
    }

    // Parsing is case-sensitive and gives an empty optional for unknown text. The loop checks that
    // each listed preset survives the way to its text and back.
    void presetTexts() {
        QCOMPARE(RangePresets::fromRaw("30D"), std::optional<RangePreset>(RangePreset::days30));
        QCOMPARE(RangePresets::fromRaw("Custom"), std::optional<RangePreset>(RangePreset::custom));
        QCOMPARE(RangePresets::fromRaw("30d"), std::optional<RangePreset>());
        QCOMPARE(RangePresets::fromRaw("custom"), std::optional<RangePreset>());
        for (const auto preset : RangePresets::allCases)
            QCOMPARE(RangePresets::fromRaw(RangePresets::rawValue(preset)),
                     std::optional<RangePreset>(preset));
    }

    // Start and end name the same day, so the interval is that one day: 23 hours when summer time
    // begins and 25 when it ends. A fixed 24 hours would fail both checks.
    void oneDayLastsAsLongAsTheCalendarsDay() {
        const DayRange spring{timeRangeValuesDay(2026, 3, 29), timeRangeValuesDay(2026, 3, 29)};
        const DateInterval shortDay = spring.interval(berlin());
        QCOMPARE(shortDay.end - shortDay.start, std::chrono::microseconds(std::chrono::hours(23)));
        const DayRange autumn{timeRangeValuesDay(2026, 10, 25), timeRangeValuesDay(2026, 10, 25)};
        const DateInterval longDay = autumn.interval(berlin());
        QCOMPARE(longDay.end - longDay.start, std::chrono::microseconds(std::chrono::hours(25)));
    }

    // Segments merge repeated categories, follow the theme's order instead of the input's, and put
    // bytes no category accounts for into "other". In the last case media is 100 + 50 = 150, and
    // other is 1000 - 210 = 790. When the categories exceed the total, as 80 + 70 against 100,
    // they keep their amounts and no "other" is added; a zero remainder adds none either.
    void categorySegments() {
        struct Case {
            const char* name;
            HistogramBar bar;
            Segments segments;
        };
        const std::vector<Case> cases{
            {"nothing listed", bar(5000, {}), {{Category::other, 5000}}},
            {"nothing at all", bar(0, {}), {}},
            {"listed above the bar's bytes",
             bar(100, {{Category::media, 80, 1}, {Category::apps, 70, 1}}),
             {{Category::apps, 70}, {Category::media, 80}}},
            {"one category twice, in the theme's order",
             bar(1000, {{Category::media, 100, 1},
                        {Category::devCache, 10, 1},
                        {Category::media, 50, 1},
                        {Category::systemData, 20, 1},
                        {Category::apps, 30, 1}}),
             {{Category::apps, 30},
              {Category::systemData, 20},
              {Category::devCache, 10},
              {Category::media, 150},
              {Category::other, 790}}},
        };
        // QVERIFY2 leaves the test at the first mismatch, and the case's name is the message that
        // tells which one it was.
        for (const auto& c : cases) QVERIFY2(c.bar.categorySegments() == c.segments, c.name);
    }

    void dateTexts() {
        // Passed explicitly so that the expected texts do not depend on the machine's locale.
        const std::string en = "en_US";
        // The year 2009 shows that the two-digit year keeps its leading zero, while the day in
        // "Mar 4" gets none.
        QCOMPARE(TimeRangeFormat::axis(timeRangeValuesDay(2009, 1, 15), DateBucketGranularity::month,
                                       berlin(), en),
                 std::string("Jan '09"));
        QCOMPARE(
            TimeRangeFormat::axis(timeRangeValuesDay(2026, 3, 4), DateBucketGranularity::day, berlin(), en),
            std::string("Mar 4"));
        QCOMPARE(TimeRangeFormat::day(timeRangeValuesDay(2026, 3, 4), berlin(), en),
                 std::string("Mar 4, 2026"));
        QCOMPARE(TimeRangeFormat::monthYear(timeRangeValuesDay(2026, 3, 4), berlin(), en),
                 std::string("Mar 2026"));
        // Just the start is set, and the same bar is then read as a week, a month and a day: the
        // granularity argument decides the text, not the bar's length. 2 March 2026 is a Monday.
        HistogramBar week;
        week.start = timeRangeValuesDay(2026, 3, 2);
        QCOMPARE(TimeRangeFormat::bucket(week, DateBucketGranularity::week, berlin(), en),
                 std::string("Week of Mar 2"));
        QCOMPARE(TimeRangeFormat::bucket(week, DateBucketGranularity::month, berlin(), en),
                 std::string("Mar 2026"));
        QCOMPARE(TimeRangeFormat::bucket(week, DateBucketGranularity::day, berlin(), en),
                 std::string("Mar 2, 2026"));
    }

    // One event is extended step by step, so the order of the checks matters. With neither samples
    // nor a closing time, the opening day is both ends of the range; the closing time then moves
    // the end to 12 March.
    void aGrowthEventsDays() {
        GrowthEvent event;
        event.openedAt = timeRangeValuesDay(2026, 3, 10, 14);
        QCOMPARE(dayRange(event, berlin()),
                 (DayRange{timeRangeValuesDay(2026, 3, 10), timeRangeValuesDay(2026, 3, 10)}));
        event.closedAt = timeRangeValuesDay(2026, 3, 12, 9);
        QCOMPARE(dayRange(event, berlin()),
                 (DayRange{timeRangeValuesDay(2026, 3, 10), timeRangeValuesDay(2026, 3, 12)}));
        // Once samples are present their days replace the opening and closing days, which are
        // still set to 10 and 12 March. Times of day drop out, so 23:00 on 9 March counts as 9
        // March.
        VolumeSample baseline;
        baseline.takenAt = timeRangeValuesDay(2026, 3, 9, 23);
        VolumeSample latest;
        latest.takenAt = timeRangeValuesDay(2026, 3, 8, 1);
        event.baseline = baseline;
        event.latest = latest;
        // A latest sample before the baseline gives the baseline's day.
        QCOMPARE(dayRange(event, berlin()),
                 (DayRange{timeRangeValuesDay(2026, 3, 9), timeRangeValuesDay(2026, 3, 9)}));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("TimeRangeValues", velmora::test::TimeRangeValuesTests)

#include "TimeRangeValuesTests.moc"
