// The storage map's painting, beside its first frame on screen: a layout
// painted straight into an image (TreemapRenderer), and the same layout
// given to the map's canvas in a 1280 x 820 window, timed until the frame
// that shows it is swapped (offscreen, the software renderer, pixel ratio 1).
// Also the painting of a 100,000-node tree per drawn tile, and one hover
// frame of the interactive map (the pointer moved onto another tile), with
// the time the pointer event itself took (event_ms).
// Run in a Release build: TreemapCanvasBenchmark
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include "Features/StorageMap/TreemapCanvas.hpp"
#include "Features/StorageMap/TreemapLayoutValue.hpp"
#include "Features/StorageMap/TreemapRenderer.hpp"
#include "Platform/QmlRuntime.hpp"
#include "QuickFrames.hpp"
#include "StorageMap/TreemapLayoutResult.hpp"
#include "TreemapTrees.hpp"

namespace {

using velmora::TreemapCanvas;
using velmora::TreemapLayoutResult;
using velmora::TreemapLayoutValue;
using velmora::TreemapRenderer;

constexpr double mapWidth = 1280;
constexpr double mapHeight = 820;

std::shared_ptr<const TreemapLayoutResult> layoutOf(int folders, int files) {
    return std::make_shared<const TreemapLayoutResult>(
        TreemapLayoutResult::make(velmora::bench::generatedTree(folders, files), {mapWidth, mapHeight}));
}

// Tiles that get paint: every group, and the leaves of at least a point each way.
double drawnTiles(const TreemapLayoutResult& layout) {
    double drawn = static_cast<double>(layout.groups.size());
    for (const auto& leaf : layout.leaves) {
        if (leaf.rect.width >= 1 && leaf.rect.height >= 1) ++drawn;
    }
    return drawn;
}

void paintIntoImage(benchmark::State& state) {
    const auto layout = layoutOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        QImage image = TreemapRenderer::render(*layout, 1);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["tiles"] = static_cast<double>(layout->groups.size() + layout->leaves.size());
    state.counters["drawn"] = drawnTiles(*layout);
    state.counters["per_drawn_tile"] = benchmark::Counter(
        drawnTiles(*layout), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// From the canvas getting its layout to the swapped frame that shows it.
void firstFrame(benchmark::State& state) {
    QQuickWindow window;
    window.resize(static_cast<int>(mapWidth), static_cast<int>(mapHeight));
    window.show();
    TreemapCanvas canvas(window.contentItem());
    canvas.setSize(QSizeF(mapWidth, mapHeight));
    velmora::bench::secondsToNextFrame(window, [] {});
    const int folders = static_cast<int>(state.range(0));
    const int files = static_cast<int>(state.range(1));
    std::size_t tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto layout = layoutOf(folders, files);  // a new identity each time, as a new folder is
        tiles = layout->groups.size() + layout->leaves.size();
        state.ResumeTiming();
        const int framesBefore = canvas.frameCount();
        double seconds = 0;
        bool shown = false;
        canvas.setLayoutResult(nullptr);
        seconds += velmora::bench::secondsToNextFrame(window, [&] { canvas.setLayoutResult(layout); });
        while (!shown) {
            shown = canvas.frameCount() > framesBefore;
            if (!shown) seconds += velmora::bench::secondsToNextFrame(window, [] {});
        }
        // The frame after the picture arrived puts it on screen.
        seconds += velmora::bench::secondsToNextFrame(window, [] {});
        state.SetIterationTime(seconds);
    }
    state.counters["tiles"] = static_cast<double>(tiles);
}

// One pointer move onto another tile of the interactive map, to the frame that shows its highlight.
void hoverFrame(benchmark::State& state) {
    QQmlEngine engine;
    velmora::QmlRuntime::prepare(engine);
    QQmlComponent component(&engine);
    component.setData(
        "import QtQuick\nimport Velmora.Features.StorageMap\nWindow { width: 1280; height: 820; visible: true\n"
        "  property alias map: map\n  TreemapInteractiveMap { id: map; width: 1280; height: 820 } }",
        QUrl());
    std::unique_ptr<QObject> root(component.create());
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    if (window == nullptr) {
        state.SkipWithError("the map did not load");
        return;
    }
    auto* map = root->property("map").value<QQuickItem*>();
    const auto layout = layoutOf(41, 41);
    map->setProperty("layout", QVariant::fromValue(TreemapLayoutValue(layout)));
    for (int i = 0; i < 20; ++i) velmora::bench::secondsToNextFrame(*window, [] {});
    const QPointF a(layout->leaves.front().rect.x + 2, layout->leaves.front().rect.y + 2);
    const QPointF b(layout->leaves.back().rect.x + 1, layout->leaves.back().rect.y + 1);
    bool atA = false;
    double eventSeconds = 0;
    for (auto _ : state) {
        const QPointF to = atA ? b : a;
        atA = !atA;
        state.SetIterationTime(velmora::bench::secondsToNextFrame(*window, [&] {
            QElapsedTimer timer;
            timer.start();
            QMouseEvent move(QEvent::MouseMove, to, window->mapToGlobal(to), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(window, &move);
            eventSeconds += static_cast<double>(timer.nsecsElapsed()) / 1e9;
        }));
    }
    state.counters["event_ms"] = benchmark::Counter(eventSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(paintIntoImage)->Args({41, 41})->Args({300, 333})->Unit(benchmark::kMillisecond);
BENCHMARK(firstFrame)->Args({41, 41})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(hoverFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return velmora::bench::runQuickBenchmarks(argc, argv);
}
