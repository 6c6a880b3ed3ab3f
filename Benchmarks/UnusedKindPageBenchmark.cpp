// The Unused section's kind page, offscreen with the software renderer: the
// first frame of the page of one kind group holding 10,000 entries beside
// one holding 100 (the list is lazy, so the two should be close), with the
// delegates the long page made printed.
//
// Compare in a Release build without sanitizers on a quiet machine.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "Features/Unused/UnusedPageModel.hpp"
#include "Platform/QmlRuntime.hpp"
#include "QuickFrames.hpp"

namespace {

using namespace velmora;

std::vector<UnusedItem> downloads(int count) {
    std::vector<UnusedItem> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        UnusedItem item;
        item.kind = UnusedKind::neverOpenedDownload;
        item.path = "/home/user/Downloads/installer-" + std::to_string(i) + ".iso";
        item.title = "installer-" + std::to_string(i) + ".iso";
        item.allocSize = 1'000'000 + (i * 7919) % 997 * 4096;
        item.confidence = UnusedConfidence::high;
        item.safety = ReclaimSafety::confirm;
        item.signals = {{UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused, std::nullopt,
                         "Not opened in 200 days", "Desktop search", true, std::nullopt},
                        {UnusedSignalKind::dateAdded, UnusedVerdict::unused, std::nullopt,
                         "Added 2 years ago", "file system", false, std::nullopt}};
        item.suggestedAction = UnusedAction::trash(item.path);
        items.push_back(std::move(item));
    }
    return items;
}

QQmlEngine& engine() {
    static QQmlEngine* shared = [] {
        auto* made = new QQmlEngine;
        QmlRuntime::prepare(*made);
        return made;
    }();
    return *shared;
}

void BM_KindPageFirstFrame(benchmark::State& state) {
    UnusedPageModel model;
    model.browser().rebuild(downloads(static_cast<int>(state.range(0))), std::nullopt);
    model.browser().open(UnusedKindGroup::downloads);
    bench::timeFirstFrames(state, engine(), "import Velmora.Features.Unused\nUnusedKindPage { width: 1000; height: 900 }", &model,
                           QStringLiteral("kindRow"));
}
BENCHMARK(BM_KindPageFirstFrame)->Arg(100)->Arg(10'000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::runQuickBenchmarks(argc, argv);
}
