// The Time Range chart's bars while the range is dragged: 400 day buckets of
// six categories each, stacked inside the range. One drag step of the real
// chart in a 1200 x 260 window (the pointer moved by one bucket, to the
// swapped frame that shows the new range; offscreen, the software renderer,
// pixel ratio 1), beside the same bar layer painted straight into an image.
// Run in a Release build: RangeHistogramBenchmark
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include "DateRange/DateSeconds.hpp"
#include "Features/TimeRange/RangeHistogramBars.hpp"
#include "Features/TimeRange/RangeHistogramModel.hpp"
#include "Platform/QmlRuntime.hpp"
#include "QuickFrames.hpp"

namespace {

using velmora::Calendar;
using velmora::Category;
using velmora::Date;
using velmora::DateBucketGranularity;
using velmora::DayRange;
using velmora::HistogramBar;
using velmora::RangeHistogramBars;
using velmora::RangeHistogramModel;

constexpr int barCount = 400;
constexpr double chartWidth = 1200;
constexpr double chartHeight = 260;

const Calendar& utc() {
    static const Calendar calendar("UTC", 2);
    return calendar;
}

Date dayAt(int index) {
    return velmora::dateFromSeconds(*utc().makeDate(2025, 1, 1) + index * 86'400.0);
}

std::vector<HistogramBar> bars() {
    std::vector<HistogramBar> out;
    for (int i = 0; i < barCount; ++i) {
        HistogramBar bar;
        bar.start = dayAt(i);
        bar.end = dayAt(i + 1);
        for (const Category category : velmora::Categories::allCases) {
            const std::int64_t bytes = (1 + (i * 37 + static_cast<int>(category) * 11) % 17) * 10'000'000;
            bar.byCategory.push_back({category, bytes, 3});
            bar.allocSize += bytes;
        }
        bar.fileCount = 18;
        out.push_back(std::move(bar));
    }
    return out;
}

// The chart's model as the page keeps it: 400 stacked day bars, a 60-day
// range, and each dragged range passed straight back.
void fill(RangeHistogramModel& model) {
    model.setBars(bars(), DateBucketGranularity::day);
    model.setStacked(true);
    model.setRange({dayAt(200), dayAt(259)});
    model.onDrag = [&model](const DayRange& range) { model.setRange(range); };
}

void send(QQuickWindow& window, QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, window.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &event);
}

// The bar layer painted into an image of the chart's size, once per step.
void paintIntoImage(benchmark::State& state) {
    RangeHistogramModel model(utc());
    model.setChartWidth(chartWidth);
    model.setChartHeight(chartHeight);
    fill(model);
    RangeHistogramBars layer;
    layer.setModelObject(&model);
    QImage image(static_cast<int>(chartWidth), static_cast<int>(chartHeight),
                 QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::transparent);
        QPainter painter(&image);
        layer.paint(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["bars"] = barCount;
}

// The band moved by one bucket with the pointer held, to the frame showing it.
void dragStepFrame(benchmark::State& state) {
    QQmlEngine engine;
    velmora::QmlRuntime::prepare(engine);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport Velmora.Design\nimport Velmora.Features.TimeRange\nWindow { width: 1200; height: 260; visible: true\n"
        "  color: Theme.colors.page\n  property alias chart: chart\n"
        "  RangeHistogram { id: chart; width: 1200; height: 260 } }",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr) {
        state.SkipWithError("the chart did not load");
        return;
    }
    RangeHistogramModel model(utc());
    fill(model);
    auto* chart = root->property("chart").value<QQuickItem*>();
    chart->setProperty("model", QVariant::fromValue<QObject*>(&model));
    for (int i = 0; i < 10; ++i) velmora::bench::secondsToNextFrame(*window, [] {});
    auto* layer = chart->findChild<RangeHistogramBars*>(QStringLiteral("histogramBars"));
    const int paintsBefore = layer ? layer->paintCount() : 0;

    const double y = model.plotRect().bottom() - 10;
    const auto xOf = [&](int index) {
        return model.scale().x(velmora::secondsSince1970(dayAt(index)) + 43'200);
    };
    send(*window, QEvent::MouseButtonPress, {xOf(230), y}, Qt::LeftButton);
    int at = 230;
    int step = 1;
    for (auto _ : state) {
        if (at >= 300 || at <= 160) step = -step;
        at += step;
        state.SetIterationTime(velmora::bench::secondsToNextFrame(*window, [&] {
            send(*window, QEvent::MouseMove, {xOf(at), y}, Qt::LeftButton);
        }));
    }
    send(*window, QEvent::MouseButtonRelease, {xOf(at), y}, Qt::NoButton);
    state.counters["bars"] = barCount;
    // Each step should repaint the bars once.
    state.counters["paints_per_step"] =
        benchmark::Counter(static_cast<double>((layer ? layer->paintCount() : 0) - paintsBefore),
                           benchmark::Counter::kAvgIterations);
}

}  // namespace

// Alternated: the straight paint, then the drag step, then both again.
BENCHMARK(paintIntoImage)->Unit(benchmark::kMillisecond);
BENCHMARK(dragStepFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(paintIntoImage)->Unit(benchmark::kMillisecond);
BENCHMARK(dragStepFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return velmora::bench::runQuickBenchmarks(argc, argv);
}
