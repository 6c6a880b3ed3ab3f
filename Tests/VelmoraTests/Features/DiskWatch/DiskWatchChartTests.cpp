// The disk watch chart's geometry without a window: the domain (half the
// capacity without points, the 5 % rule, the frozen domain of a drag), the
// floor band and line with the floor off, points at the right end, the
// forecast's end, ring and label, the growth marker at the capacity line, and
// the handles' drags and key and accessibility steps over the core's rules;
// a rising disk's forecast rising, and the axes around the plot.
#include <set>
#include <string>

#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatch/DiskForecastRules.hpp"
#include "DiskWatch/DiskWatchSettings.hpp"
#include "Features/DiskWatch/DiskWatchChartGeometry.hpp"
#include "Services/Watch/DiskWatchController.hpp"

namespace velmora::test {

namespace {

constexpr std::int64_t GB = 1'000'000'000;
constexpr std::int64_t capacity = 1000 * GB;
const Date day0 = dateFromUnix(1'800'000'000, 0);

using Geometry = DiskWatchChartGeometry;

DiskWatchChart::Point at(int day, std::int64_t used) {
    return {day0 + std::chrono::hours(24 * day), used};
}

// Ten days rising from 600 to 690 GB used, a 400-wide, 184-high chart.
Geometry::Input tenDays(std::int64_t floor = 50 * GB) {
    Geometry::Input input;
    for (int day = 0; day <= 10; ++day) input.points.push_back(at(day, (600 + 9 * day) * GB));
    input.capacity = capacity;
    input.floorBytes = floor;
    input.growthBytes = 10 * GB;
    input.width = 400;
    input.height = 184;
    return input;
}

DiskForecast forecast(double daysToFull, std::int64_t used = 690 * GB, std::int64_t perDay = 80 * GB) {
    DiskForecast value;
    value.daysToFull = daysToFull;
    value.usedBytes = used;
    value.bytesPerDay = perDay;
    value.capacityBytes = capacity;
    value.confidence = DiskForecast::Confidence::high;
    return value;
}

}  // namespace

class DiskWatchChartTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theDomain() {
        // No points: the smallest value is half the capacity.
        const auto empty = DiskWatchChart::domain({}, capacity, 0);
        QCOMPARE(empty.upper, double(capacity));
        QCOMPARE(empty.lower, 0.5 * capacity - 0.15 * 0.5 * capacity);
        // Capacity 0: the upper bound is one byte.
        QCOMPARE(DiskWatchChart::domain({}, 0, 0).upper, 1.0);
        // The floor line's level lies lower than every point: it bounds the domain.
        const auto floored = DiskWatchChart::domain({at(0, 900 * GB)}, capacity, 200 * GB);
        QCOMPARE(floored.lower, 800.0 * GB - 0.15 * 200.0 * GB);
        // Both within 5 % of the capacity: 0.75 % of it below the lower of the two.
        const auto full = DiskWatchChart::domain({at(0, 980 * GB), at(1, 990 * GB)}, capacity, 30 * GB);
        QCOMPARE(full.lower, 970.0 * GB - 0.0075 * capacity);
    }

    void theFloorOffDrawsNoBandAndSitsOnTheCapacityLine() {
        auto input = tenDays(0);
        input.points.back().used = 999 * GB;
        const Geometry chart(input);
        QVERIFY(!chart.floorBand());
        QVERIFY(!chart.floorLine());
        QCOMPARE(chart.floorY(), chart.capY());
        QVERIFY(!chart.belowFloor());
        QCOMPARE(chart.floorHandleText(), std::string("Off"));
        QCOMPARE(chart.floorHandleY(), 8.0);
    }

    void theFloorBandAndLineFollowActivityAndTheFloor() {
        auto input = tenDays(50 * GB);
        const Geometry rest(input);
        QCOMPARE(rest.floorBand()->y, rest.capY());
        QCOMPARE(rest.floorBand()->height, rest.floorY() - rest.capY());
        QCOMPARE(rest.floorBandPaint(), (Geometry::Paint{"white", 0.022}));
        QCOMPARE(*rest.floorLine(), (Geometry::Paint{"fg3", 1}));
        QVERIFY(!rest.growthMarker());
        input.hovering = true;
        const Geometry hovered(input);
        QCOMPARE(hovered.floorBandPaint(), (Geometry::Paint{"white", 0.035}));
        QCOMPARE(*hovered.floorLine(), (Geometry::Paint{"fg2", 1}));
        // Less free than the floor: the danger band.
        input.floorBytes = 400 * GB;
        const Geometry below(input);
        QVERIFY(below.belowFloor());
        QCOMPARE(below.floorBandPaint(), (Geometry::Paint{"danger", 0.1}));
        QCOMPARE(*below.floorLine(), (Geometry::Paint{"danger", 0.8}));
    }

    // Used is df's, so blocks reserved for root are neither used nor free:
    // the floor line stands the reserve lower than capacity less the floor,
    // where free space really reaches the floor, and a drag to it commits
    // the free space there.
    void theFloorLineAllowsForTheReserve() {
        auto input = tenDays(50 * GB);
        input.reservedBytes = 200 * GB;
        const Geometry chart(input);
        QCOMPARE(chart.floorY(), chart.y(750.0 * GB));
        // 690 GB used of 1000 GB with 200 GB reserved leaves 110 GB free.
        QVERIFY(!chart.belowFloor());
        input.floorBytes = 120 * GB;
        QVERIFY(Geometry(input).belowFloor());
        input.floorBytes = 50 * GB;
        input.editing = true;
        const Geometry editing(input);
        QVERIFY(editing.domain().lower <= 750.0 * GB);
        QCOMPARE(editing.dragChange(WatchThreshold::floor, editing.y(700.0 * GB)).drag->bytes,
                 DiskWatchSettings::snapFloor(100 * GB));
    }

    void pointsWithoutARangeSitAtTheRightEnd() {
        Geometry::Input input;
        input.capacity = capacity;
        input.width = 400;
        input.height = 76;
        input.forecast = forecast(3);
        const Geometry none(input);
        QCOMPARE(none.todayUsed(), std::int64_t(0));
        QVERIFY(!none.lastPoint());
        QVERIFY(!none.forecastLine());
        for (const auto& points :
             {std::vector{at(2, 500 * GB)}, std::vector{at(2, 500 * GB), at(2, 510 * GB)}}) {
            input.points = points;
            const Geometry chart(input);
            QVERIFY(!chart.forecastSegment());
            for (const auto& point : chart.linePoints()) QCOMPARE(point.x, 400.0 - Geometry::gutter);
        }
    }

    void aForecastWithinReachEndsAtTheCapacityWithItsRing() {
        auto input = tenDays(0);
        // Ten days recorded: six days of reach; full in four.
        input.forecast = forecast(4);
        const Geometry chart(input);
        QCOMPARE(chart.forecastSegment()->days, 4.0);
        QVERIFY(chart.forecastSegment()->reachesCapacity);
        const auto end = chart.forecastEnd();
        QVERIFY(end);
        // The end lands at the plot's right end, on the capped level.
        QCOMPARE(end->at.x, 400.0 - Geometry::gutter);
        QCOMPARE(end->at.y, chart.capY());
        QVERIFY(chart.forecastLine()->ring);
        QCOMPARE(chart.forecastLine()->paint, (Geometry::Paint{"fg2", 0.6}));
        QCOMPARE(chart.forecastLabelCenter(*end).y, end->at.y + 13);
        // A floor just below the label's place moves it below the floor line.
        input.floorBytes = 20 * GB;
        const Geometry floored(input);
        const auto moved = floored.forecastLabelCenter(*floored.forecastEnd());
        QCOMPARE(moved.y, floored.floorY() + 12);
        // Not reaching capacity: above the end, at least 10 under the capacity line.
        input.floorBytes = 0;
        input.forecast = forecast(30, 690 * GB, 5 * GB);
        input.forecast->confidence = DiskForecast::Confidence::low;
        const Geometry far(input);
        QVERIFY(!far.forecastLine()->ring);
        QCOMPARE(far.forecastLine()->paint.opacity, 0.35);
        const auto farEnd = *far.forecastEnd();
        QCOMPARE(far.forecastLabelCenter(farEnd).y, std::max(farEnd.at.y - 11, far.capY() + 10));
        // No days left: no end, and the recorded days fill the plot.
        input.forecast = forecast(0);
        const Geometry now(input);
        QVERIFY(!now.forecastEnd());
        QVERIFY(!now.forecastLine());
        QCOMPARE(now.lastPoint()->x, 400.0 - Geometry::gutter);
    }

    void theGrowthMarkerStopsAtTheCapacityLine() {
        auto input = tenDays();
        input.editing = true;
        input.growthBytes = 500 * GB;  // above the 310 GB free
        input.growthAlert = true;
        const Geometry chart(input);
        const auto marker = chart.growthMarker();
        QVERIFY(marker);
        QCOMPARE(marker->bracket[2].y, chart.capY());
        QCOMPARE(marker->bracket[1].x, chart.lastPoint()->x + 16);
        QCOMPARE(marker->color, std::string("warn"));
        QCOMPARE(marker->bar.width, 8.0);
        QCOMPARE(marker->bar.height, chart.lastPoint()->y - chart.capY());
        // The capacity label only while the marker's top lies 40 below the line.
        QVERIFY(!chart.capacityLabelCenter());
        input.growthBytes = 5 * GB;
        QVERIFY(Geometry(input).capacityLabelCenter());
        QCOMPARE(Geometry(input).growthHandleText(), std::string("+5 GB"));
    }

    // Root's reserve is neither used nor free: the growth marker and a
    // forecast that reaches full both stop where nothing is left free, the
    // reserve below the capacity line, as the floor line does.
    void theMarkerAndTheForecastStopWhereNothingIsFree() {
        auto input = tenDays(0);
        input.reservedBytes = 200 * GB;
        input.editing = true;
        input.growthBytes = 500 * GB;  // above the 110 GB free
        const Geometry chart(input);
        const double full = chart.y(800.0 * GB);
        QCOMPARE(chart.growthMarker()->bracket[2].y, full);
        QCOMPARE(chart.growthTopY(), full);
        input.editing = false;
        input.forecast = forecast(4);
        const auto end = Geometry(input).forecastEnd();
        QVERIFY(end && end->reachesCapacity);
        QCOMPARE(end->at.y, Geometry(input).y(800.0 * GB));
    }

    // Used space that rises draws a forecast that rises toward full: the
    // core's forecast over the samples of a disk with a large reserve for
    // root (as df counts it), through the card's series, and a forecast that
    // reaches full with the reserve below the capacity line.
    void aRisingDiskForecastsUpward() {
        // 271 GB, 169 GB of it reserved: used rises from 60 to 71 GB over ten
        // days, four samples a day, and free falls from 42 to 31 GB.
        std::vector<VolumeSample> samples;
        for (int quarter = 0; quarter <= 40; ++quarter) {
            VolumeSample sample;
            sample.id = quarter + 1;
            sample.volumeUUID = "uuid-home";
            sample.takenAt = day0 + std::chrono::hours(6 * quarter);
            const std::int64_t used = 60 * GB + quarter * 11 * GB / 40;
            sample.totalBytes = 271 * GB;
            sample.usedBytes = used;
            sample.availableImportant = sample.availableRaw = 102 * GB - used;
            samples.push_back(sample);
        }
        const Calendar utc("UTC", 2);
        const auto rules = DiskForecastRules::forecast(samples, samples.back().takenAt, utc);
        QVERIFY(rules.has_value());
        Geometry::Input fromSamples;
        fromSamples.points = DiskWatchController::downsample(samples, 240);
        fromSamples.capacity = samples.back().totalBytes;
        fromSamples.reservedBytes = samples.back().figures().reservedBytes;
        fromSamples.forecast = rules;
        fromSamples.width = 400;
        fromSamples.height = 120;

        auto reachingFull = tenDays(0);
        reachingFull.reservedBytes = 200 * GB;
        reachingFull.forecast = forecast(4);
        auto farOff = tenDays(0);
        farOff.forecast = forecast(30, 690 * GB, 5 * GB);

        const struct {
            const char* name;
            Geometry::Input input;
        } cases[] = {{"the core's forecast, a large reserve", fromSamples},
                     {"full within reach, a reserve", reachingFull},
                     {"full far off", farOff}};
        for (const auto& c : cases) {
            const Geometry chart(c.input);
            const auto last = chart.lastPoint();
            const auto line = chart.forecastLine();
            QVERIFY2(last && line, c.name);
            QCOMPARE(line->from, *last);
            // Up the screen: a smaller y, never above where nothing is free.
            QVERIFY2(line->to.y < line->from.y, c.name);
            QVERIFY2(line->to.y >= chart.y(static_cast<double>(chart.fullBytes())) - 1e-9, c.name);
            QVERIFY2(line->to.x > line->from.x, c.name);
        }
    }

    // The axes in the style of the app's other charts: round byte levels
    // inside the domain, labelled on the leading side, and the dates under
    // the plot with labels that never repeat; the used area reaches down to
    // the plot's bottom edge, just above the dates.
    void theAxesFrameThePlot() {
        const Calendar utc("UTC", 2);
        for (const double height : {76.0, 184.0, 300.0}) {
            auto input = tenDays();
            input.height = height;
            input.calendar = &utc;
            input.locale = "en_US";
            input.measure = [](const std::string& text) { return 7.0 * static_cast<double>(text.size()); };
            const Geometry chart(input);
            const auto& levels = chart.byteTicks();
            QVERIFY(!levels.empty());
            std::size_t widest = 0;
            std::set<std::string> labels;
            for (const auto& level : levels) {
                QVERIFY(level.at >= chart.capY() - 1e-9 && level.at <= chart.plotBottom() + 1e-9);
                QVERIFY2(labels.insert(level.label).second, level.label.c_str());
                widest = std::max(widest, level.label.size());
            }
            QCOMPARE(chart.plotLeft(), 7.0 * static_cast<double>(widest) + 6);
            QCOMPARE(chart.plotBottom(), height - 18);
            QCOMPARE(chart.y(chart.domain().lower), chart.plotBottom());
            QCOMPARE(chart.linePoints().front().x, chart.plotLeft());
            QCOMPARE(chart.linePoints().back().x, 400.0 - Geometry::gutter);
            QCOMPARE(chart.floorBand()->x, chart.plotLeft());
            const auto& dates = chart.dateTicks();
            QVERIFY(!dates.empty() && dates.size() <= 8);
            labels.clear();
            for (const auto& date : dates) {
                QVERIFY(date.at >= chart.plotLeft() && date.at <= 400.0 - Geometry::gutter);
                QVERIFY2(labels.insert(date.label).second, date.label.c_str());
            }
        }
        // Without a calendar there are no dates; a chart of one instant has one.
        QVERIFY(Geometry(tenDays()).dateTicks().empty());
        auto one = tenDays();
        one.points = {at(3, 600 * GB)};
        one.calendar = &utc;
        one.locale = "en_US";
        QCOMPARE(Geometry(one).dateTicks().size(), std::size_t(1));
    }

    void keyAndAccessibilitySteps() {
        using Drag = WatchThresholdDrag;
        const auto floor = WatchThreshold::floor;
        const auto growth = WatchThreshold::growth;
        const struct {
            const char* name;
            std::optional<Drag> step;
            std::optional<Drag> expected;
        } cases[] = {
            {"off, down arrow", Geometry::keyStep(floor, false, 0, 10 * GB), Drag{floor, 5 * GB}},
            {"off, up arrow", Geometry::keyStep(floor, true, 0, 10 * GB), std::nullopt},
            {"23 GB, down arrow", Geometry::keyStep(floor, false, 23 * GB, 10 * GB), Drag{floor, 30 * GB}},
            {"23 GB, up arrow", Geometry::keyStep(floor, true, 23 * GB, 10 * GB), Drag{floor, 20 * GB}},
            {"23 GB, increment", Geometry::accessibilityStep(floor, true, 23 * GB, 10 * GB),
             Drag{floor, 30 * GB}},
            {"23 GB, decrement", Geometry::accessibilityStep(floor, false, 23 * GB, 10 * GB),
             Drag{floor, 20 * GB}},
            {"1,000 GB, down arrow", Geometry::keyStep(floor, false, 1000 * GB, 10 * GB), std::nullopt},
            {"growth 500, up arrow", Geometry::keyStep(growth, true, 0, 500 * GB), std::nullopt},
            {"growth 5, down arrow", Geometry::keyStep(growth, false, 0, 5 * GB), std::nullopt},
            {"growth 10, up arrow", Geometry::keyStep(growth, true, 0, 10 * GB), Drag{growth, 15 * GB}},
        };
        for (const auto& test : cases) QVERIFY2(test.step == test.expected, test.name);
    }

    void dragsSnapAndKeepTheirFrozenDomain() {
        auto input = tenDays();
        input.editing = true;
        const Geometry chart(input);
        const auto domain = chart.domain();
        // The floor at the top: off; at the bottom: the domain's span, snapped.
        QCOMPARE(chart.dragChange(WatchThreshold::floor, 0).drag->bytes, std::int64_t(0));
        QCOMPARE(chart.dragChange(WatchThreshold::floor, 184).drag->bytes,
                 DiskWatchSettings::snapFloor(static_cast<std::int64_t>(domain.upper - domain.lower)));
        // Growth below the latest point: 5 GB; above the capacity: the free space, snapped.
        QCOMPARE(chart.dragChange(WatchThreshold::growth, 184).drag->bytes, 5 * GB);
        QCOMPARE(chart.dragChange(WatchThreshold::growth, 0).drag->bytes,
                 DiskWatchSettings::snapGrowth(310 * GB));
        // The same value again changes nothing.
        const auto first = chart.dragChange(WatchThreshold::floor, 100);
        QCOMPARE(first.frozen, domain);
        input.drag = first.drag;
        input.frozen = first.frozen;
        QVERIFY(!Geometry(input).dragChange(WatchThreshold::floor, 100).drag);
        // A new sample during the drag: the domain stays frozen.
        input.points.push_back(at(11, 100 * GB));
        QCOMPARE(Geometry(input).domain(), domain);
        input.frozen.reset();
        QVERIFY(Geometry(input).domain() != domain);
        // The shown floor follows the drag; its label too.
        input.drag = WatchThresholdDrag{WatchThreshold::floor, 20 * GB};
        QCOMPARE(Geometry(input).shownFloor(), 20 * GB);
        QCOMPARE(Geometry(input).floorHandleText(), std::string("20 GB"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchChart", velmora::test::DiskWatchChartTests)
#include "DiskWatchChartTests.moc"
