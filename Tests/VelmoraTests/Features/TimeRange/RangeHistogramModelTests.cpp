// The range histogram's figures as tables: ticks and the top lifted for the
// growth markers, markers per event, the x axis's dates, bars overlapping the
// range, band edges, the edge tolerance and the zone under a point; day bars
// in Europe/Berlin with weeks from Monday.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "BerlinDays.hpp"
#include "DateRange/DateSeconds.hpp"
#include "DateRange/GranularityBucket.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Features/TimeRange/RangeHistogramModel.hpp"
#include "Model/DateText.hpp"

namespace velmora::test {

namespace {

using Model = RangeHistogramModel;
constexpr double RangeHistogramModelGB = 1e9;
constexpr double RangeHistogramModelMB = 1e6;

// The hour is added as elapsed seconds after local midnight. That equals the clock time on the
// days used with an hour here, but would be off by one after the change to summer time on 29
// March. The result of makeDate is dereferenced unchecked, so the day must be one it can turn into
// a date.
Date rangeHistogramModelMarch(int dayOfMonth, int hour = 0) {
    return dateFromSeconds(*berlin().makeDate(2026, 3, dayOfMonth) + hour * 3600.0);
}

// Day bars from 1 March with these sizes.
std::vector<HistogramBar> dayBars(const std::vector<double>& sizes) {
    std::vector<HistogramBar> bars;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        HistogramBar bar;
        bar.start = rangeHistogramModelMarch(static_cast<int>(i) + 1);
        // Each bar ends where the next begins, so the end is exclusive. With 31 sizes the last end
        // asks for day 32 of March, which makeDate has to carry over into April.
        bar.end = rangeHistogramModelMarch(static_cast<int>(i) + 2);
        // The sizes come in as doubles to allow figures such as 1.8 GB; a fraction of a byte is
        // cut off here.
        bar.allocSize = static_cast<std::int64_t>(sizes[i]);
        bars.push_back(bar);
    }
    return bars;
}

GrowthEvent growth(std::int64_t id, Date opened) {
    GrowthEvent value;
    value.id = id;
    value.openedAt = opened;
    return value;
}

// Stands in for measuring text: each label is 30 points wide whatever the font, so the plot's left
// edge and the widths worked out in the tests stay the same on every machine.
double fixed(const std::string&) {
    return 30;
}

}  // namespace

// Most slots call the model's static functions on bars built on the spot. The last two also drive
// a model object through its setters, where the hovered bar, the page's range and a frozen drag
// are state that later calls read.
class RangeHistogramModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ticksAndTheTopLiftedForMarkers() {
        const auto bars =
            dayBars({500 * RangeHistogramModelMB, 1.8 * RangeHistogramModelGB, 200 * RangeHistogramModelMB});
        // Without events this is the baseline: the largest bar, 1.8 GB, is rounded up to a top of
        // 2 GB with ticks every 0.5 GB.
        const auto plain =
            Model::figures(bars, {}, DateBucketGranularity::day, berlin(), QSizeF(600, 210), &fixed);
        QCOMPARE(plain.scale.ticks(),
                 (std::vector<double>{0, 0.5 * RangeHistogramModelGB, 1 * RangeHistogramModelGB,
                                      1.5 * RangeHistogramModelGB, 2 * RangeHistogramModelGB}));
        QCOMPARE(plain.scale.top(), 2 * RangeHistogramModelGB);

        const auto low = Model::figures(bars, {growth(1, rangeHistogramModelMarch(1, 9))},
                                        DateBucketGranularity::day, berlin(), QSizeF(600, 210), &fixed);
        QCOMPARE(low.markers.size(), std::size_t(1));
        // The marker floats above its bar by 8% of the unlifted top: 500 MB + 0.08 * 2 GB = 660
        // MB. That is well below 2 GB, so the top stays as it was.
        QCOMPARE(low.markers[0].y, 660 * RangeHistogramModelMB);
        // The marker stands at the start of its bar, not at the event's own time of 09:00.
        QCOMPARE(low.markers[0].x, rangeHistogramModelMarch(1));
        QCOMPARE(low.scale.top(), 2 * RangeHistogramModelGB);

        const auto high = Model::figures(bars, {growth(2, rangeHistogramModelMarch(2, 13))},
                                         DateBucketGranularity::day, berlin(), QSizeF(600, 210), &fixed);
        // Over the tallest bar the marker is at 1.8 + 0.16 = 1.96 GB. The top must leave 6% above
        // it, 1.96 * 1.06 = 2.0776 GB, which is more than 2 GB and so lifts the scale.
        QCOMPARE(high.markers[0].y, 1.96 * RangeHistogramModelGB);
        QVERIFY(qAbs(high.scale.top() - 2.0776 * RangeHistogramModelGB) < 1);
        // Only the top is lifted; the ticks keep their round values and end at 2 GB, below the
        // top.
        QCOMPARE(high.scale.ticks().back(), 2 * RangeHistogramModelGB);
    }

    void noBarsOrEmptyBarsScaleToOneByte() {
        // No bars and bars of size 0 must give the same scale, with a top of 1 so that no position
        // is divided by zero.
        for (const auto& bars : {std::vector<HistogramBar>{}, dayBars({0, 0})}) {
            const auto figures =
                Model::figures(bars, {}, DateBucketGranularity::day, berlin(), QSizeF(600, 210), &fixed);
            QCOMPARE(figures.scale.ticks(), (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
            QCOMPARE(figures.scale.top(), 1.0);
            // Ticks below one byte all read as 0 B; the label of the last tick, at 1, is not
            // compared.
            for (std::size_t i = 0; i < 4; ++i) QCOMPARE(figures.scale.tickLabels()[i], std::string("0 B"));
        }
        QVERIFY(Model::markers({}, {growth(1, rangeHistogramModelMarch(1))}, DateBucketGranularity::day,
                               berlin(), 1)
                    .empty());
    }

    void markersOfEventsOnTheBars() {
        const auto bars = dayBars({100, 200, 300});
        // Events 1 and 2 both fall on 2 March. Event 3 is exactly at the end of the last bar,
        // which is exclusive, and event 4 is one second before the first bar, so both are dropped.
        const auto found = Model::markers(
            bars,
            {growth(1, rangeHistogramModelMarch(2, 1)), growth(2, rangeHistogramModelMarch(2, 20)),
             growth(3, rangeHistogramModelMarch(4)),
             growth(4, rangeHistogramModelMarch(1) - std::chrono::seconds(1))},
            DateBucketGranularity::day, berlin(), 1000);
        QCOMPARE(found.size(), std::size_t(2));
        QCOMPARE(found[0].event.id, std::int64_t(1));
        QCOMPARE(found[1].event.id, std::int64_t(2));
        QCOMPARE(found[0].x, found[1].x);
        // The last argument above is the scale's top, so the lift is 8% of 1000: 200 + 80 = 280.
        QCOMPARE(found[0].y, 280.0);
        // Two markers at one place: the first is the one hit.
        const auto figures = Model::figures(
            bars, {growth(1, rangeHistogramModelMarch(2, 1)), growth(2, rangeHistogramModelMarch(2, 20))},
            DateBucketGranularity::day, berlin(), QSizeF(600, 210), &fixed);
        const QPointF at =
            Model::markerPoint(figures.markers[1], figures.scale, DateBucketGranularity::day, berlin());
        // Starts at a value no marker has, so that the 0 below proves the index was written. The
        // point is taken from the second marker, yet the first must be reported.
        std::size_t hit = 99;
        QCOMPARE(Model::zoneAt(at, DayRange{rangeHistogramModelMarch(1), rangeHistogramModelMarch(3)},
                               figures.markers, figures.scale, DateBucketGranularity::day, berlin(), &hit),
                 Model::Zone::marker);
        QCOMPARE(hit, std::size_t(0));
    }

    void axisDates() {
        struct Case {
            std::size_t bars;
            std::vector<std::size_t> positions;
        };
        // At most eight dates are shown, with a step of the bar count divided by 8 and rounded up:
        // 9 bars give a step of 2, and 100 bars give 12.5, so 13, with 91 as the last position.
        for (const Case& c : std::vector<Case>{{8, {0, 1, 2, 3, 4, 5, 6, 7}},
                                               {9, {0, 2, 4, 6, 8}},
                                               {100, {0, 13, 26, 39, 52, 65, 78, 91}},
                                               {0, {}}}) {
            std::vector<HistogramBar> bars(c.bars);
            for (std::size_t i = 0; i < c.bars; ++i)
                bars[i].start = dateFromSeconds(static_cast<double>(i) * 86'400);
            std::vector<Date> expected;
            for (const auto position : c.positions) expected.push_back(bars[position].start);
            QCOMPARE(Model::axisDates(bars), expected);
        }
        const DayRange range{rangeHistogramModelMarch(4), rangeHistogramModelMarch(10)};
        // Both ends of a range count as inside, as the range's end is the start of its last day.
        QVERIFY(Model::inside(rangeHistogramModelMarch(10), range));
        QVERIFY(Model::inside(rangeHistogramModelMarch(4), range));
        QVERIFY(!Model::inside(rangeHistogramModelMarch(11), range));
    }

    void barsOverlappingTheRange() {
        const auto bars = dayBars(std::vector<double>(10, 100));
        const DayRange range{rangeHistogramModelMarch(4), rangeHistogramModelMarch(6)};
        int overlapping = 0;
        for (const auto& bar : bars) overlapping += Model::overlaps(bar, range) ? 1 : 0;
        // The bars of 4, 5 and 6 March. The last one starts exactly at the range's end and still
        // counts, because that day belongs to the range.
        QCOMPARE(overlapping, 3);
        // A week that begins before the range and ends after its start.
        HistogramBar week;
        week.start = dateFromSeconds(secondsSince1970(rangeHistogramModelMarch(2)));
        week.end = rangeHistogramModelMarch(9);
        QVERIFY(Model::overlaps(week, DayRange{rangeHistogramModelMarch(5), rangeHistogramModelMarch(20)}));
        HistogramBar before;
        // This bar ends at the very moment the range starts. A bar's end is exclusive, so the two
        // only touch.
        before.start = rangeHistogramModelMarch(1);
        before.end = rangeHistogramModelMarch(5);
        QVERIFY(
            !Model::overlaps(before, DayRange{rangeHistogramModelMarch(5), rangeHistogramModelMarch(20)}));
    }

    void bandEdgesAndZones() {
        // The three widths fit a third of the band held between 4 and 7 points: 9 gives 3, raised
        // to 4; 18 gives 6; 30 gives 10, lowered to 7.
        QCOMPARE(Model::edgeTolerance(9), 4.0);
        QCOMPARE(Model::edgeTolerance(18), 6.0);
        QCOMPARE(Model::edgeTolerance(30), 7.0);
        // The width used below leaves 620 points of plot beside the 30-point labels and a gap of
        // 6, so each of the 31 days is about 20 points wide.
        const auto bars = dayBars(std::vector<double>(31, 100));
        const auto figures =
            Model::figures(bars, {growth(1, rangeHistogramModelMarch(12))}, DateBucketGranularity::day,
                           berlin(), QSizeF(30 + 6 + 620, 210), &fixed);
        const ChartScale& scale = figures.scale;
        const auto edges = Model::bandEdges({rangeHistogramModelMarch(10, 15), rangeHistogramModelMarch(12)},
                                            scale, DateBucketGranularity::day, berlin());
        QVERIFY(edges.has_value());
        // The band covers whole days: a start at 15:00 on the 10th goes back to midnight, and an
        // end on the 12th reaches the start of the 13th.
        QCOMPARE(edges->first, scale.x(secondsSince1970(rangeHistogramModelMarch(10))));
        QCOMPARE(edges->second, scale.x(secondsSince1970(rangeHistogramModelMarch(13))));
        // A range beyond the bars is clamped into the plot, one past it has no band.
        const auto clamped =
            Model::bandEdges({rangeHistogramModelMarch(28),
                              dateFromSeconds(secondsSince1970(rangeHistogramModelMarch(31)) + 5 * 86'400)},
                             scale, DateBucketGranularity::day, berlin());
        // The range runs to 5 April, but the last bar ends with March, so the band stops at the
        // plot's right edge.
        QCOMPARE(clamped->second, scale.plot().right());
        QVERIFY(!Model::bandEdges({rangeHistogramModelMarch(31) + std::chrono::hours(48),
                                   rangeHistogramModelMarch(31) + std::chrono::hours(72)},
                                  scale, DateBucketGranularity::day, berlin()));

        // Close to the bottom of the plot, far below the marker on 12 March, which would otherwise
        // win over the band's zones.
        const double y = scale.plot().bottom() - 5;
        const auto zone = [&](double x, std::optional<DayRange> range = DayRange{
                                            rangeHistogramModelMarch(10), rangeHistogramModelMarch(12)}) {
            return Model::zoneAt({x, y}, range, figures.markers, scale, DateBucketGranularity::day, berlin());
        };
        // The band is three days or about 60 points wide, so the tolerance is at its limit of 7: 7
        // points outside the edge still grabs it, 8 do not.
        QCOMPARE(zone(edges->first - 7), Model::Zone::startEdge);
        QCOMPARE(zone(edges->first - 8), Model::Zone::outside);
        QCOMPARE(zone(edges->second + 7), Model::Zone::endEdge);
        QCOMPARE(zone((edges->first + edges->second) / 2), Model::Zone::inside);
        // The same kind of point that lies inside the band is outside when there is no range at
        // all.
        QCOMPARE(zone(edges->first + 30, std::nullopt), Model::Zone::outside);
        // A one-day band 20 points wide: both windows (6 points) meet in the middle.
        const auto narrow = Model::bandEdges({rangeHistogramModelMarch(5), rangeHistogramModelMarch(5)},
                                             scale, DateBucketGranularity::day, berlin());
        const double middle = (narrow->first + narrow->second) / 2;
        QCOMPARE(Model::zoneAt({narrow->first + 6, y},
                               DayRange{rangeHistogramModelMarch(5), rangeHistogramModelMarch(5)}, {}, scale,
                               DateBucketGranularity::day, berlin()),
                 Model::Zone::startEdge);
        QVERIFY(middle > narrow->first);
        // The marker over the band wins over inside.
        const QPointF marker =
            Model::markerPoint(figures.markers[0], scale, DateBucketGranularity::day, berlin());
        // The marker can be hit beside its centre too: 9 points off on both axes still counts. The
        // range covers the marker's day, so the two zones compete here.
        QCOMPARE(Model::zoneAt(marker + QPointF(9, -9),
                               DayRange{rangeHistogramModelMarch(10), rangeHistogramModelMarch(14)},
                               figures.markers, scale, DateBucketGranularity::day, berlin()),
                 Model::Zone::marker);
    }

    void plottedValuesAreReadOutAsDateAndBytes() {
        // The expected texts take their bytes from formatBytesAxis, so this table checks the
        // wording and how the date follows the granularity: a month bar drops the day.
        const struct {
            DateBucketGranularity granularity;
            double bytes;
            std::string text;
        } cases[] = {
            {DateBucketGranularity::day, 2e9, "Date Mar 3, 2026, Bytes " + formatBytesAxis(2'000'000'000)},
            {DateBucketGranularity::month, 0, "Date Mar 2026, Bytes " + formatBytesAxis(0)},
        };
        for (const auto& c : cases)
            QCOMPARE(
                Model::valuesText(rangeHistogramModelMarch(3), c.bytes, c.granularity, berlin(), "en_US"),
                c.text);

        // The hovered bar's values, none without hover; each marker's values beside its label.
        Model model(berlin());
        model.setBars(dayBars(std::vector<double>(20, 100)), DateBucketGranularity::day);
        QCOMPARE(model.hoveredValues(), QString());
        // The width and height have to be set before the plot is read, as the hover point is
        // computed from it.
        model.setChartWidth(400);
        model.setChartHeight(200);
        const QRectF plot = model.plotRect();
        // Twenty bars share the plot, so a fortieth of its width is the middle of the first bar.
        model.hoverAt(plot.left() + plot.width() / 40, plot.center().y());
        QVERIFY(model.hoveredValues().startsWith(QStringLiteral("Date ")));
        QVERIFY(model.hoveredValues().endsWith(QString::fromStdString(", Bytes " + formatBytesAxis(100))));
    }

    void accessibilityLabelNamesThePagesRange() {
        const DayRange range{rangeHistogramModelMarch(3), rangeHistogramModelMarch(9)};
        QCOMPARE(Model::accessibilityLabel("added", DateBucketGranularity::day, range, berlin(), "en_US"),
                 std::string("Bytes added per day, Mar 3, 2026 to Mar 9, 2026 selected"));
        // The end is 40 days after 31 March, which is 10 May, and month bars name only the month.
        QCOMPARE(Model::accessibilityLabel("modified", DateBucketGranularity::month,
                                           {rangeHistogramModelMarch(3),
                                            rangeHistogramModelMarch(31) + std::chrono::hours(24 * 40)},
                                           berlin(), "en_US"),
                 std::string("Bytes modified per month, Mar 2026 to May 2026 selected"));

        // A frozen drag is drawn as the current range and counts as dragging;
        // the label still names the page's range.
        Model model(berlin());
        model.setBars(dayBars(std::vector<double>(20, 100)), DateBucketGranularity::day);
        model.setRange(range);
        model.setVerb("modified");
        const DayRange frozen{rangeHistogramModelMarch(12), rangeHistogramModelMarch(14)};
        // Set after the page's range and without replacing it: current() gives the frozen range
        // while one is set, and the page's range again once it is cleared.
        model.setFrozenDrag(frozen);
        QVERIFY(model.dragging());
        QCOMPARE(model.current(), frozen);
        QVERIFY(model.startEmphasized());
        // The model writes its label in the system's locale, so the expected text is built with
        // that locale instead of a fixed en_US string.
        QCOMPARE(model.accessibleLabel().toStdString(),
                 Model::accessibilityLabel("modified", DateBucketGranularity::day, range, berlin(),
                                           DateText::systemLocale()));
        model.setFrozenDrag(std::nullopt);
        QVERIFY(!model.dragging());
        QCOMPARE(model.current(), range);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("RangeHistogramModel", velmora::test::RangeHistogramModelTests)

#include "RangeHistogramModelTests.moc"
