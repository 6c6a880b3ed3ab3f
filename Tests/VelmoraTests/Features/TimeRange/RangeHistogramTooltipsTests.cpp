// The range histogram's tooltips and handle labels as tables: the bar
// tooltip's title, swatch, verb and category rows by range, stacking and
// granularity; where both tooltips are centred at the plot's edges; the
// event tooltip without a marker; the handle labels pushed apart on a
// narrow band and kept inside the plot. Europe/Berlin, weeks from Monday, en_US.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "DateRange/DateSeconds.hpp"
#include "Design/Theme/Theme.hpp"
#include "Features/TimeRange/RangeHistogramTooltips.hpp"
#include "Features/TimeRange/RangeSplitBar.hpp"

namespace velmora::test {

namespace {

using Tips = RangeHistogramTooltips;
// A decimal megabyte, so sums of it print as round figures such as "210.0 MB" and "2.4 GB".
constexpr std::int64_t RangeHistogramTooltipsMB = 1'000'000;
const std::string en = "en_US";

// The result of makeDate is dereferenced at once, so dayOfMonth must be a real day of March; the
// tests stay within 1 to 31.
Date rangeHistogramTooltipsMarch(int dayOfMonth) {
    return dateFromSeconds(*berlin().makeDate(2026, 3, dayOfMonth));
}

// Day bars from 1 March; every one holds all six categories, the last the most.
std::vector<HistogramBar> rangeHistogramTooltipsDayBars(int count, std::int64_t tallest = 0) {
    // Index and day differ by one: bars[4] is 5 March and bars[12] is 13 March.
    std::vector<HistogramBar> bars;
    for (int i = 0; i < count; ++i) {
        HistogramBar bar;
        bar.start = rangeHistogramTooltipsMarch(i + 1);
        // The end is the start of the next day, so neighbouring bars share an edge.
        bar.end = rangeHistogramTooltipsMarch(i + 2);
        // Starts again for each bar: 10 + 20 + 30 + 40 + 50 + 60 gives every bar a total of 210
        // MB.
        std::int64_t bytes = 10 * RangeHistogramTooltipsMB;
        for (const Category category : Categories::allCases) {
            bar.byCategory.push_back({category, bytes, 1});
            bar.allocSize += bytes;
            bytes += 10 * RangeHistogramTooltipsMB;
        }
        bar.fileCount = 1234;
        bars.push_back(bar);
    }
    // Replaces only the total of the last bar; its categories still add up to 210 MB. A tallest of
    // 0 leaves the bar alone, and the count check keeps back() off an empty vector.
    if (tallest > 0 && count > 0) bars.back().allocSize = tallest;
    return bars;
}

// Keeps the order of the rows, so comparing the result checks their order and number as well as
// their names.
std::vector<std::string> names(const Tips::BarTooltip& tip) {
    std::vector<std::string> out;
    for (const auto& row : tip.categories) out.push_back(row.name);
    return out;
}

}  // namespace

class RangeHistogramTooltipsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void barTooltipByRangeStackingAndGranularity() {
        const auto bars = rangeHistogramTooltipsDayBars(20);
        const auto figures =
            RangeHistogramModel::figures(bars, {}, DateBucketGranularity::day, berlin(), QSizeF(700, 210));
        // Covers bars[3] to bars[7], which puts bars[4] inside and bars[12] outside.
        const DayRange range{rangeHistogramTooltipsMarch(4), rangeHistogramTooltipsMarch(8)};
        const auto inside =
            Tips::bar(bars[4], range, true, DateBucketGranularity::day, "added", figures.scale, berlin(), en);
        QCOMPARE(inside.title, std::string("Mar 5, 2026 · inside range"));
        QVERIFY(inside.inside);
        QCOMPARE(inside.swatch, Theme::color("accent"));
        QCOMPARE(inside.verb, std::string("Added"));
        // The larger the figure, the fewer its decimals: the total shows one, the 10.00 MB row
        // below two.
        QCOMPARE(inside.bytes, std::string("210.0 MB"));
        // The first three in the category order, though the later ones are larger.
        QCOMPARE(names(inside), (std::vector<std::string>{"Apps", "System Data", "Developer Caches"}));
        QCOMPARE(inside.categories[0].bytes, std::string("10.00 MB"));
        QCOMPARE(inside.categories[1].swatch, Theme::color(Category::systemData));
        // The comma is the en_US grouping of the 1234 files set on every bar.
        QCOMPARE(inside.files, std::string("1,234 files"));

        // Not stacked (week and month buckets): no category rows.
        const auto plain = Tips::bar(bars[4], range, false, DateBucketGranularity::day, "added",
                                     figures.scale, berlin(), en);
        QVERIFY(plain.inside);
        QVERIFY(plain.categories.empty());
        // A copy that keeps its six categories. Its week starts on Monday 2 March, before the
        // range's 4 March, and still counts as inside, so a bucket's start need not lie within the
        // range.
        HistogramBar week = bars[0];
        week.start = rangeHistogramTooltipsMarch(2);
        week.end = rangeHistogramTooltipsMarch(9);
        const auto weekTip =
            Tips::bar(week, range, false, DateBucketGranularity::week, "added", figures.scale, berlin(), en);
        QCOMPARE(weekTip.title, std::string("Week of Mar 2 · inside range"));

        // Outside: no suffix, the split bar's outside colour, never rows.
        const auto outside = Tips::bar(bars[12], range, true, DateBucketGranularity::day, "modified",
                                       figures.scale, berlin(), en);
        QCOMPARE(outside.title, std::string("Mar 13, 2026"));
        QVERIFY(!outside.inside);
        QCOMPARE(outside.swatch, RangeSplitBar::outsideColor());
        // Pinned by value too, since the comparison above would also pass if the shared colour
        // changed.
        QCOMPARE(outside.swatch, QColor(58, 58, 68));
        // Stacking is on and the bar has its categories, so lying outside the range is alone what
        // drops the rows.
        QVERIFY(outside.categories.empty());
        QCOMPARE(outside.verb, std::string("Modified"));
    }

    void tooltipsKeepInsideThePlot() {
        // Only bars[19] is raised to 900 MB; the others stay at 210 MB, low enough to leave room
        // for a tooltip above them.
        const auto bars = rangeHistogramTooltipsDayBars(20, 900 * RangeHistogramTooltipsMB);
        GrowthEvent first;
        first.id = 7;
        // In the first day's bar, so the marker sits close to the plot's left edge and the event
        // tooltip has to be pushed in.
        first.openedAt = rangeHistogramTooltipsMarch(1) + std::chrono::hours(10);
        first.deltaBytes = 2'400 * RangeHistogramTooltipsMB;
        const auto figures = RangeHistogramModel::figures(bars, {first}, DateBucketGranularity::day, berlin(),
                                                          QSizeF(700, 210));
        const QRectF plot = figures.scale.plot();
        const DayRange range{rangeHistogramTooltipsMarch(4), rangeHistogramTooltipsMarch(8)};
        const auto left = Tips::bar(bars[0], range, false, DateBucketGranularity::day, "added", figures.scale,
                                    berlin(), en);
        // Twenty days on a chart 700 wide are at most 35 each, so the first bar's middle lies
        // within 18 of the edge and the limit of 80 decides.
        QCOMPARE(left.centre.x(), plot.left() + 80);
        const auto right = Tips::bar(bars[19], range, false, DateBucketGranularity::day, "added",
                                     figures.scale, berlin(), en);
        QCOMPARE(right.centre.x(), plot.right() - 80);
        // The tallest bar reaches the top: its tooltip 20 below the plot's top.
        QCOMPARE(right.centre.y(), plot.top() + 20);
        const auto middle = Tips::bar(bars[9], range, false, DateBucketGranularity::day, "added",
                                      figures.scale, berlin(), en);
        // The expected centre is halfway between the bar's edges in time, mapped through the same
        // scale the tooltip uses.
        const double barMiddle =
            figures.scale.x((secondsSince1970(bars[9].start) + secondsSince1970(bars[9].end)) / 2);
        QCOMPARE(middle.centre.x(), barMiddle);
        // y grows downwards, so this is 34 above the bar's top. The same gap over the tallest bar
        // would leave the plot, which is why that tooltip was held at top + 20.
        QCOMPARE(middle.centre.y(), figures.scale.y(static_cast<double>(bars[9].allocSize)) - 34);

        const auto event =
            Tips::event(first, figures.markers, figures.scale, DateBucketGranularity::day, berlin(), en);
        QVERIFY(event.has_value());
        // The event tooltip keeps 70 from the edge where the bar tooltip keeps 80.
        QCOMPARE(event->centre.x(), plot.left() + 70);
        QCOMPARE(event->day, std::string("Mar 1, 2026"));
        QCOMPARE(event->grew, std::string("Grew 2.4 GB"));
        const QPointF marker = RangeHistogramModel::markerPoint(figures.markers[0], figures.scale,
                                                                DateBucketGranularity::day, berlin());
        // Sits 30 above the marker, but max stops it from rising beyond 16 below the plot's top.
        QCOMPARE(event->centre.y(), std::max(marker.y() - 30, plot.top() + 16));

        // An event the chart has no marker for has no tooltip; nor has a chart without a plot.
        GrowthEvent other = first;
        // Date and size stay the same, so the marker must be looked up by the event's id.
        other.id = 8;
        QVERIFY(
            !Tips::event(other, figures.markers, figures.scale, DateBucketGranularity::day, berlin(), en));
        QVERIFY(!Tips::event(first, figures.markers, ChartScale{}, DateBucketGranularity::day, berlin(), en));
    }

    void handleLabelsApartOnNarrowBands() {
        const QRectF plot(40, 10, 600, 170);
        const DayRange range{rangeHistogramTooltipsMarch(3), rangeHistogramTooltipsMarch(9)};
        // Handles 40 apart are too close for their labels: each moves 24 outwards, to 276 and 364.
        // At 84 apart, in the next call, the labels stay centred on their handles.
        const auto near = Tips::handleLabels(300, 340, plot, range, DateBucketGranularity::day, berlin(), en);
        QCOMPARE(near.first.text, std::string("Mar 3"));
        QCOMPARE(near.second.text, std::string("Mar 9"));
        QCOMPARE(near.first.centre, QPointF(300 - 24, 21));
        QCOMPARE(near.second.centre, QPointF(340 + 24, 21));
        const auto wide = Tips::handleLabels(300, 384, plot, range, DateBucketGranularity::day, berlin(), en);
        QCOMPARE(wide.first.centre.x(), 300.0);
        QCOMPARE(wide.second.centre.x(), 384.0);
        // At the plot's edges both stay 34 inside.
        const auto edges = Tips::handleLabels(40, 640, plot, range, DateBucketGranularity::day, berlin(), en);
        // 40 + 34 on the left and 640 - 34 on the right.
        QCOMPARE(edges.first.centre.x(), 74.0);
        QCOMPARE(edges.second.centre.x(), 606.0);
        // Sixty days after 31 March is 30 May, hence the second label's month.
        const auto months = Tips::handleLabels(
            100, 300, plot,
            {rangeHistogramTooltipsMarch(1), rangeHistogramTooltipsMarch(31) + std::chrono::hours(24 * 60)},
            DateBucketGranularity::month, berlin(), en);
        QCOMPARE(months.first.text, std::string("Mar '26"));
        QCOMPARE(months.second.text, std::string("May '26"));
    }

    void verbCapitalisedByLocale() {
        QCOMPARE(Tips::capitalized("added", "en_US"), std::string("Added"));
        QCOMPARE(Tips::capitalized("modified", "de_DE"), std::string("Modified"));
        // The first letter takes two bytes in UTF-8, so raising the first byte alone would not be
        // enough.
        QCOMPARE(Tips::capitalized("ändern", "de_DE"), std::string("Ändern"));
        QCOMPARE(Tips::capitalized("", "en_US"), std::string());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("RangeHistogramTooltips", velmora::test::RangeHistogramTooltipsTests)

#include "RangeHistogramTooltipsTests.moc"
