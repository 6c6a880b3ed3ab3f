// The desktop application's views, offscreen with the software renderer.
//
// The reclaim sheet: its model over a 100,000-item plan beside a bare stable
// sort of the same items by size (the one step of the model that grows with
// the plan); the sheet's first frame for that plan beside that of a 300-item
// plan (the list is lazy and shows at most 200 items, so the two should be
// close); and scrolling the long list to its end, the longest frame printed.
//
// Compare in a Release build without sanitizers on a quiet machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QtQml/qqmlextensionplugin.h>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "Features/Reclaim/ReclaimSheetContent.hpp"
#include "Platform/QmlRuntime.hpp"
#include "State/ReclaimSession.hpp"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;

// Sizes repeat every 997 items, so equal sizes keep their plan order.
ReclaimPlan planOf(std::size_t count) {
    ReclaimPlan plan{
        "5B000000-0000-4000-8000-00000000BE" + std::to_string(count % 100), "BENCH", {}, {}, {}, {}};
    plan.items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::string path = "/home/user/cache/item-" + std::to_string(i);
        plan.items.push_back({ReclaimPlanItem::fileURL(path),
                              static_cast<std::int64_t>((i * 7919) % 997) * 4096, ReclaimSafety::confirm,
                              CleanCommand::removeDirectory(),
                              ReclaimSource::path("item-" + std::to_string(i))});
    }
    return plan;
}

const ReclaimPlan& plan(std::size_t count) {
    static const ReclaimPlan large = planOf(100'000);
    static const ReclaimPlan small = planOf(300);
    return count == 300 ? small : large;
}

void BM_SheetModel(benchmark::State& state) {
    const ReclaimPlan& items = plan(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto content = ReclaimSheetContent::make(items, std::nullopt, {});
        benchmark::DoNotOptimize(content.rows.data());
    }
}
BENCHMARK(BM_SheetModel)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_BareStableSort(benchmark::State& state) {
    const ReclaimPlan& items = plan(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::size_t> order(items.items.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return items.items[a].sizeBytes > items.items[b].sizeBytes;
        });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_BareStableSort)->Arg(100'000)->Unit(benchmark::kMillisecond);

QQmlEngine& engine() {
    static QQmlEngine* shared = [] {
        auto* made = new QQmlEngine;
        QmlRuntime::prepare(*made);
        return made;
    }();
    return *shared;
}

// A window holding the sheet over a session of the plan, shown and rendered once.
struct SheetWindow {
    std::shared_ptr<ReclaimSession> session;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem* sheet = nullptr;

    explicit SheetWindow(std::shared_ptr<ReclaimSession> made) : session(std::move(made)) {
        QQmlComponent component(&engine());
        component.setData("import Velmora\nReclaimSheet { width: 620 }", QUrl());
        sheet = qobject_cast<QQuickItem*>(component.create());
        if (sheet == nullptr) std::abort();
        window = std::make_unique<QQuickWindow>();
        window->resize(660, 900);
        sheet->setParentItem(window->contentItem());
        sheet->setProperty("session", QVariant::fromValue(static_cast<QObject*>(session.get())));
        window->show();
        frame();
    }
    ~SheetWindow() { delete sheet; }

    void frame() { benchmark::DoNotOptimize(window->grabWindow()); }

    QQuickItem* list() const { return sheet->findChild<QQuickItem*>(QStringLiteral("planList")); }
};

void BM_SheetFirstFrame(benchmark::State& state) {
    const ReclaimPlan& items = plan(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto session = ReclaimSession::make(items);
        state.ResumeTiming();
        SheetWindow shown(session);
        state.PauseTiming();
        shown.window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SheetFirstFrame)->Arg(300)->Arg(100'000)->Unit(benchmark::kMillisecond);

void BM_SheetScrolling(benchmark::State& state) {
    SheetWindow shown(ReclaimSession::make(plan(100'000)));
    QQuickItem* list = shown.list();
    double longest = 0;
    for (auto _ : state) {
        const double end = list->property("contentHeight").toDouble() - list->height();
        for (double y = 0; y <= end; y += 40) {
            list->setProperty("contentY", y);
            const auto start = Clock::now();
            shown.frame();
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        list->setProperty("contentY", 0);
    }
    state.counters["longestFrameMs"] = longest;
}
BENCHMARK(BM_SheetScrolling)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
