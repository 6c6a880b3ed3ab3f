// The Duplicates page over a result of 50,000 groups, every one selected:
// the selection bar's summary, the hero's two sums, the sidebar badge's sum,
// each walked anew as the page reads them, and the page's first frame
// offscreen with the software renderer (the list is lazy), with the row
// delegates it made printed.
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

#include "Features/Duplicates/DuplicatesModel.hpp"
#include "Features/Duplicates/DuplicatesPageTexts.hpp"
#include "Platform/QmlRuntime.hpp"
#include "QuickFrames.hpp"
#include "Shell/SidebarBadges.hpp"

namespace {

using namespace velmora;

DuplicateFile file(const std::string& path, std::uint64_t id) {
    DuplicateFile made;
    made.path = path;
    made.size = 2'000'000;
    made.allocSize = 2'002'944;
    made.device = 1;
    made.fileID = id;
    return made;
}

DuplicateSearchResult result(int groups) {
    DuplicateSearchResult made;
    made.scanId = "A";
    made.groups.reserve(static_cast<std::size_t>(groups));
    for (int i = 0; i < groups; ++i) {
        const auto name = std::to_string(i);
        made.groups.push_back(DuplicateGroup{
            "g" + name, 2'000'000,
            {DuplicateCopy::make({file("/home/user/a/" + name + ".bin", 3 * i)}),
             DuplicateCopy::make({file("/home/user/b/" + name + ".bin", 3 * i + 1)}),
             DuplicateCopy::make({file("/home/user/c/" + name + ".bin", 3 * i + 2)})},
            false});
    }
    return made;
}

DuplicatesModel& model() {
    static DuplicatesModel* shared = [] {
        auto* made = new DuplicatesModel(DuplicatesEnvironment{});
        made->setScanId(std::string("A"));
        made->setResult(result(50'000));
        made->toggleAll();
        return made;
    }();
    return *shared;
}

void BM_Summary(benchmark::State& state) {
    auto& shown = model();
    for (auto _ : state) benchmark::DoNotOptimize(shown.summary());
}
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond);

void BM_HeroSums(benchmark::State& state) {
    auto& shown = model();
    for (auto _ : state) benchmark::DoNotOptimize(DuplicatesPageTexts::hero(*shown.result(), shown.choices()));
}
BENCHMARK(BM_HeroSums)->Unit(benchmark::kMillisecond);

void BM_SidebarBadge(benchmark::State& state) {
    auto& shown = model();
    SidebarBadgeSources sources;
    sources.currentScanId = std::string("A");
    sources.duplicatesScanId = shown.scanId();
    sources.duplicates = &shown.result();
    sources.duplicateChoices = &shown.choices();
    for (auto _ : state) benchmark::DoNotOptimize(SidebarBadges::duplicateBytes(sources));
}
BENCHMARK(BM_SidebarBadge)->Unit(benchmark::kMillisecond);

QQmlEngine& engine() {
    static QQmlEngine* shared = [] {
        auto* made = new QQmlEngine;
        QmlRuntime::prepare(*made);
        return made;
    }();
    return *shared;
}

void BM_ListFirstFrame(benchmark::State& state) {
    bench::timeFirstFrames(state, engine(), "import Velmora.Features.Duplicates\nDuplicateList { width: 1000; height: 900 }", &model(),
                           QStringLiteral("duplicateGroupRow"));
}
BENCHMARK(BM_ListFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::runQuickBenchmarks(argc, argv);
}
