// The Projects page's table over 2,000 scripted repositories, offscreen with
// the software renderer: its first frame (the list is lazy, so only the rows
// in view are made), then a filter keystroke and a sort change, each timed
// from the edit of the page's model to the next swapped frame (the rows are
// filtered, sorted and drawn again).
//
// Compare in a Release build without sanitizers on a quiet machine.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include "Features/Projects/ProjectsModel.hpp"
#include "Features/Projects/ProjectsPageController.hpp"
#include "Platform/QmlRuntime.hpp"
#include "QuickFrames.hpp"

namespace {

using namespace velmora;

const UnusedDate drawnAt = UnusedDate{std::chrono::seconds{1'767'225'600}};

std::vector<ProjectRecord> repos(int count) {
    std::vector<ProjectRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        ProjectRecord made;
        made.root = fmt::format("/home/user/Code/{}/repo-{:04}", i % 3 == 0 ? "work" : "play", i);
        made.phase = ProjectRecord::Phase::ready;
        ProjectGitState git;
        git.branch = "main";
        git.upstream = "origin/main";
        git.hasRemote = true;
        git.changes = i % 5;
        made.git = git;
        made.totalBytes = 50'000'000 + 104'729LL * i;
        made.lastCommit = drawnAt - std::chrono::hours{24 * (i % 400)};
        made.folders = {{made.root + "/node_modules", 10'000'000 + 7'919LL * i, ProjectBuildFolder::Status::freeable()},
                        {made.root + "/dist", 1'000'000, ProjectBuildFolder::Status::tracked()}};
        records.push_back(std::move(made));
    }
    return records;
}

struct Page {
    ProjectsModel model{ProjectsModel::Environment{}};
    ProjectsPageController controller;
    Page() {
        model.setRecords(repos(2000));
        controller.setModel(&model);
        controller.setNow([] { return drawnAt; });
        controller.setHome("/home/user");
    }
};

Page& page() {
    static Page* shared = new Page;
    return *shared;
}

QQmlEngine& engine() {
    static QQmlEngine* shared = [] {
        auto* made = new QQmlEngine;
        QmlRuntime::prepare(*made);
        return made;
    }();
    return *shared;
}

// The table's rows as the page lists them, one ProjectRow per row.
constexpr const char* table = R"(import QtQuick
import Velmora.Features.Projects
ListView {
    property var pageModel: null
    width: 1000
    height: 900
    model: pageModel ? pageModel.rows : null
    delegate: Item {
        id: slot
        required property var row
        width: 1000
        height: shown.implicitHeight
        ProjectRow {
            id: shown
            width: parent.width
            row: slot.row
        }
    }
})";

void BM_TableFirstFrame(benchmark::State& state) {
    bench::timeFirstFrames(state, engine(), table, &page().controller, QStringLiteral("projectRow"));
}
BENCHMARK(BM_TableFirstFrame)->Unit(benchmark::kMillisecond);

// The table shown once; `edit` runs before each timed frame.
void timeEdits(benchmark::State& state, const std::function<void(int)>& edit) {
    QQmlComponent component(&engine());
    component.setData(table, QUrl());
    std::unique_ptr<QQuickItem> view(qobject_cast<QQuickItem*>(component.create()));
    if (!view) std::abort();
    view->setProperty("pageModel", QVariant::fromValue(static_cast<QObject*>(&page().controller)));
    QQuickWindow window;
    window.resize(1000, 900);
    view->setParentItem(window.contentItem());
    window.show();
    benchmark::DoNotOptimize(window.grabWindow());
    int round = 0;
    for (auto _ : state) {
        const double seconds = bench::secondsToNextFrame(window, [&] { edit(round++); });
        state.SetIterationTime(seconds);
    }
    page().controller.setQuery({});
    page().controller.setSortIndex(0);
}

void BM_FilterKeystroke(benchmark::State& state) {
    // "w", "wo", "wor", "work" and back to empty, one keystroke a frame.
    const QString typed = QStringLiteral("work");
    timeEdits(state, [&](int round) { page().controller.setQuery(typed.left(round % 5)); });
}
BENCHMARK(BM_FilterKeystroke)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SortChange(benchmark::State& state) {
    timeEdits(state, [](int round) { page().controller.setSortIndex((round + 1) % 3); });
}
BENCHMARK(BM_SortChange)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::runQuickBenchmarks(argc, argv);
}
