// The disk watch chart's geometry without a window: the domain (half the
// capacity without points, the 5 % rule, the frozen domain of a drag), the
// floor band and line with the floor off, points at the right end, the
// forecast's end, ring and label, the growth marker at the capacity line, and
// the handles' drags and key and accessibility steps over the core's rules;
// a rising disk's forecast rising, and a drawing without axes.
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatch/DiskForecastRules.hpp"
#include "DiskWatch/DiskWatchSettings.hpp"
#include "Features/DiskWatch/DiskWatchChartDrawing.hpp"
#include "Features/DiskWatch/DiskWatchChartGeometry.hpp"
#include "Features/DiskWatch/DiskWatchChartModel.hpp"
#include "Gigabytes.hpp"
#include "Services/Watch/DiskWatchController.hpp"

namespace velmora::test {

namespace {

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

double msOf(Date date) {
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count());
}

// A paint device that keeps what is drawn on it: the texts, the straight
// lines and the bounds of the paths filled with a gradient.
class PaintRecorder : public QPaintDevice {
public:
    explicit PaintRecorder(QSize size) : engine_(this), size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine_; }

    QStringList texts;
    QList<QLineF> lines;
    QList<QRectF> filled;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return QPaintDevice::metric(metric);
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(PaintRecorder* device) : QPaintEngine(AllFeatures), device_(device) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState& state) override {
            if (state.state() & DirtyBrush) brush_ = state.brush();
        }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            device_->texts.append(item.text());
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int i = 0; i < count; ++i) device_->lines.append(lines[i]);
        }
        void drawLines(const QLine* lines, int count) override {
            for (int i = 0; i < count; ++i) device_->lines.append(QLineF(lines[i]));
        }
        void drawPath(const QPainterPath& path) override {
            if (brush_.gradient()) device_->filled.append(path.boundingRect());
        }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

    private:
        PaintRecorder* device_;
        QBrush brush_;
    };

    mutable Engine engine_;
    QSize size_;
};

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
        fromSamples.reservedBytes = samples.back().figures()->reservedBytes;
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

    // The painted chart draws no axes: no text at all (its only texts are
    // the items over it), and no line but the capacity line across the chart,
    // the floor line and the forecast from the latest point; the used area
    // reaches down to the chart's bottom edge, from its leading edge.
    void theDrawingHasNoAxes() {
        for (const bool editing : {false, true}) {
            DiskWatchChartModel model;
            QVariantList points;
            for (int day = 0; day <= 10; ++day)
                points.append(QVariantMap{{QStringLiteral("dateMs"), msOf(at(day, 0).date)},
                                          {QStringLiteral("used"), double((600 + 9 * day) * GB)}});
            model.setPoints(points);
            model.setCapacity(double(capacity));
            model.setFloorBytes(double(50 * GB));
            model.setGrowthBytes(double(10 * GB));
            model.setEditing(editing);
            model.setForecast(QVariantMap{{QStringLiteral("daysToFull"), 4.0},
                                          {QStringLiteral("bytesPerDay"), double(80 * GB)},
                                          {QStringLiteral("usedBytes"), double(690 * GB)},
                                          {QStringLiteral("capacityBytes"), double(capacity)},
                                          {QStringLiteral("basisDays"), 10},
                                          {QStringLiteral("confidence"), QStringLiteral("high")},
                                          {QStringLiteral("fullDateMs"), msOf(at(14, 0).date)},
                                          {QStringLiteral("asOfMs"), msOf(at(10, 0).date)}});
            const double height = editing ? 300 : 120;
            model.setWidth(400);
            model.setHeight(height);
            DiskWatchChartDrawing drawing;
            drawing.setSize(QSizeF(400, height));
            drawing.setModelObject(&model);

            PaintRecorder recorder(QSize(400, int(height)));
            {
                QPainter painter(&recorder);
                drawing.paint(&painter);
            }
            const auto& g = model.geometry();
            const auto name = editing ? "editing" : "at rest";
            QVERIFY2(recorder.texts.isEmpty(), qPrintable(recorder.texts.join(QStringLiteral(", "))));
            const auto forecast = g.forecastLine();
            QVERIFY(forecast.has_value());
            QCOMPARE(recorder.lines.size(), 3);
            for (const auto& line : recorder.lines) {
                const bool across = line.y1() == line.y2() && line.x1() == 0 && line.x2() == 400 &&
                                    (line.y1() == g.capY() || line.y1() == g.floorY());
                const bool ahead = line.p1() == QPointF(forecast->from.x, forecast->from.y) &&
                                   line.p2() == QPointF(forecast->to.x, forecast->to.y);
                QVERIFY2(across || ahead, name);
            }
            QVERIFY2(!recorder.filled.isEmpty(), name);
            const auto area = recorder.filled.front();
            QCOMPARE(area.bottom(), height);
            QCOMPARE(area.left(), 0.0);
        }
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
