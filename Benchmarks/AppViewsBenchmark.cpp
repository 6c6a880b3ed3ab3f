// The desktop application's views, offscreen with the software renderer.
//
// The reclaim sheet: its model over a 100,000-item plan (one pass over the
// items, keeping the 200 largest) beside a bare stable sort of the same items
// by size; the sheet's first frame for that plan beside that of a 300-item
// plan (the list is lazy and shows at most 200 items, so the two should be
// close), alternated pair by pair; and scrolling the long list to its end,
// the longest frame printed.
//
// The agent action confirmation: the line diff and its folding of two
// configuration files differing in every 97th line, inside the full diff's
// limits (1,500 against 1,500 lines) alternated pair by pair with `diff -U2`
// of the same files (the tool's figure includes its start and its reading of
// both files), and past them (4,000 against 4,000 lines, every line listed as
// removed and then added) against an absolute target, as the tool does a
// real diff there; and the confirmation sheet's first frame with that diff
// open.
//
// The rows of Benchmarks/run-all.sh come from AgentDiff and
// SheetFirstFrames (Benchmarks/app-views.sh runs those two). Compare in a
// Release build without sanitizers on a quiet machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

#include <filesystem>
#include <fstream>

#include <QTemporaryDir>

#include <fmt/format.h>

#include "Agents/AgentClientDetector.hpp"
#include "Agents/LineDiff.hpp"
#include "AlternatedComparison.hpp"
#include "BenchProcess.hpp"
#include "BenchRow.hpp"
#include "BenchTimer.hpp"
#include "Features/AgentAccess/AgentsModel.hpp"
#include "Features/AgentAccess/DiffRows.hpp"
#include "Features/Reclaim/ReclaimSheetContent.hpp"
#include "Platform/ConfigFileSystem.hpp"
#include "Platform/QmlRuntime.hpp"
#include "QuickFrames.hpp"
#include "State/ReclaimSession.hpp"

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
        component.setData("import Velmora.Features.Reclaim\nReclaimSheet { width: 620; appState: null }",
                          QUrl());
        sheet = qobject_cast<QQuickItem*>(component.create());
        if (sheet == nullptr) {
            fmt::print(stderr, "the reclaim sheet could not be made: {}\n",
                       component.errorString().toStdString());
            std::exit(1);
        }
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

// Milliseconds of the sheet's first frame over a new session of the plan
// (the session made before the clock starts, the window closed after it).
double sheetFirstFrameMs(const ReclaimPlan& items) {
    auto session = ReclaimSession::make(items);
    std::unique_ptr<SheetWindow> shown;
    const double ms = bench::millisecondsOf([&] { shown = std::make_unique<SheetWindow>(session); });
    shown.reset();
    return ms;
}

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

// The long plan's first frame and the short plan's, alternated pair by pair.
void BM_SheetFirstFrames(benchmark::State& state) {
    std::vector<double> large;
    std::vector<double> small;
    for (auto _ : state) {
        sheetFirstFrameMs(plan(100'000));  // warms the components and the font caches for both
        sheetFirstFrameMs(plan(300));
        for (int i = 0; i < alternatedPairs(); ++i) {
            large.push_back(sheetFirstFrameMs(plan(100'000)));
            small.push_back(sheetFirstFrameMs(plan(300)));
        }
    }
    state.counters["largeMs"] = benchMedian(large);
    state.counters["smallMs"] = benchMedian(small);
    printPairRow("reclaim sheet first frame, 100,000-item plan / 300-item plan", large, small, "ms", "<=1.25",
                 "both lists show 200 rows; the long plan's content still reads every item once "
                 "(tier, totals, tool-cleaned items, the 200 largest)");
}
BENCHMARK(BM_SheetFirstFrames)->Unit(benchmark::kMillisecond)->Iterations(1);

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

// Two configuration texts of `lines` lines each; every 97th line differs.
std::pair<std::string, std::string> configTexts(int lines) {
    std::string before = "{\n";
    std::string after = "{\n";
    for (int i = 0; i < lines - 3; ++i) {
        const std::string line = "  \"setting-" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
        before += line;
        after += i % 97 == 13 ? "  \"setting-" + std::to_string(i) + "\": \"changed\",\n" : line;
    }
    before += "  \"last\": true\n}\n";
    after += "  \"last\": true\n}\n";
    return {before, after};
}

// What the sheet shows of the change: the diff and its folding.
DiffRows sheetDiff(const std::string& before, const std::string& after) {
    auto folded = DiffRows::make(LineDiff::diff(before, after));
    benchmark::DoNotOptimize(folded.rows.data());
    return folded;
}

// The removed and added lines of a diff -U2 output.
std::size_t changedLines(const std::string& unified) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < unified.size();) {
        const auto end = std::min(unified.find('\n', at), unified.size());
        if (unified.compare(at, 3, "---") != 0 && unified.compare(at, 3, "+++") != 0 &&
            (unified[at] == '-' || unified[at] == '+'))
            ++count;
        at = end + 1;
    }
    return count;
}

// Inside the full diff's limits (2,250,000 cells), ours and `diff -U2`
// alternated pair by pair; past them, our repetitions against one frame at
// 60 Hz, the tool's median in the note.
void BM_AgentDiff(benchmark::State& state) {
    const int lineCount = static_cast<int>(state.range(0));
    const auto [before, after] = configTexts(lineCount);
    const bool full =
        static_cast<std::size_t>(lineCount) * static_cast<std::size_t>(lineCount) <= LineDiff::maxCells &&
        static_cast<std::size_t>(lineCount) <= LineDiff::maxLines;
    QTemporaryDir dir;
    const std::string a = dir.filePath(QStringLiteral("a.json")).toStdString();
    const std::string b = dir.filePath(QStringLiteral("b.json")).toStdString();
    const std::string empty = dir.filePath(QStringLiteral("empty.json")).toStdString();
    std::ofstream(a) << before;
    std::ofstream(b) << after;
    std::ofstream(empty) << "";
    const auto tool = bench::onPath("diff");
    const std::string what = fmt::format("{0} against {0} lines", lineCount);
    if (!tool) {
        printSkipRow("agent sheet diff, " + what + " / diff -U2",
                     "diff (Debian's diffutils) is not installed");
        return;
    }
    std::vector<double> ours;
    std::vector<double> theirs;
    std::vector<double> starts;
    DiffRows shown;
    std::size_t toolChanged = 0;
    bool toolFailed = false;
    for (auto _ : state) {
        // One untimed run of each side first.
        shown = sheetDiff(before, after);
        bench::runProgram({*tool, "-U2", a, b});
        for (int i = 0; i < alternatedPairs(); ++i) {
            ours.push_back(bench::millisecondsOf([&] { shown = sheetDiff(before, after); }));
            std::string unified;
            theirs.push_back(bench::millisecondsOf([&] {
                toolFailed = toolFailed || bench::runProgram({*tool, "-U2", a, b}, &unified) != 1;
            }));
            toolChanged = changedLines(unified);
            std::string none;
            starts.push_back(bench::millisecondsOf([&] {
                bench::runProgram({*tool, "-U2", empty, empty}, &none);
            }));
        }
    }
    state.counters["oursMedianMs"] = benchMedian(ours);
    state.counters["diffToolMedianMs"] = benchMedian(theirs);
    const std::size_t rows = shown.rows.size();
    state.counters["rows"] = static_cast<double>(rows);
    if (toolFailed) {
        fmt::print(stderr, "diff -U2 did not find the files different\n");
        std::exit(1);
    }
    // Both diffs are shortest edits: inside the limits they change as many lines.
    if (full && shown.added + shown.removed != toolChanged) {
        fmt::print(stderr, "the sheet's diff changes {} lines, diff -U2 {}\n", shown.added + shown.removed,
                   toolChanged);
        std::exit(1);
    }
    if (full) {
        printPairRow(
            "agent sheet diff, " + what + " / diff -U2", ours, theirs, "ms", "<=1.00",
            fmt::format("inside the full diff's limits: {} rows; the tool's {} changed lines, its figure "
                        "with its start ({:.1f} ms on empty files) and its reading of both files",
                        rows, toolChanged, benchMedian(starts)));
    } else {
        printRepetitionRow(
            "agent sheet diff, " + what + ", past the full diff's limits", ours, "ms", "<=16",
            fmt::format("every line removed, then added: {} rows; diff -U2 of the same files {:.1f} "
                        "ms (a real diff, so no peer)",
                        rows, benchMedian(theirs)));
    }
}
BENCHMARK(BM_AgentDiff)->Arg(1500)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The AI client model over a temporary home whose Windsurf configuration has
// 4,000 lines; a connect request waits.
struct PendingEdit {
    QTemporaryDir dir;
    QThreadPool pool;
    std::unique_ptr<AgentsModel> model;

    PendingEdit() {
        const std::filesystem::path root = dir.path().toStdString();
        std::filesystem::create_directories(root / "home/.codeium/windsurf");
        std::string text = "{\n  \"mcpServers\": {\n    \"other\": {\"command\": \"x\"}\n  },\n";
        for (int i = 0; i < 3994; ++i)
            text += "  \"setting-" + std::to_string(i) + "\": " + std::to_string(i) + ",\n";
        text += "  \"last\": true\n}\n";
        std::ofstream(root / "home/.codeium/windsurf/mcp_config.json") << text;
        auto environment = AgentEnvironment::make(
            root / "home", std::vector<std::filesystem::path>{root / "apps"}, root / "config");
        AgentsServices services = AgentsServices::system();
        services.detect = [](AgentClientID client, const AgentEnvironment& env) {
            return AgentClientDetector::detect(
                client, env, [](std::string_view) { return false; }, ConfigFileSystem::system());
        };
        services.command = [root] { return root / "bin/velmora-mcp"; };
        services.mcpbURL = [] { return std::optional<std::filesystem::path>{}; };
        services.pool = &pool;
        model = std::make_unique<AgentsModel>(environment, UserDefaults(root / "defaults.json"), services);
        model->requestConnect(AgentClientID::windsurf);
        if (!model->pending()) std::abort();
    }
};

void BM_AgentSheetFirstFrame(benchmark::State& state) {
    PendingEdit pending;
    for (auto _ : state) {
        QQuickWindow window;
        window.resize(700, 700);
        QQmlComponent component(&engine());
        component.setData(
            "import QtQuick\nimport Velmora.Features.AgentAccess\nItem { anchors.fill: parent\n"
            "property alias sheet: sheet\nConfirmAgentActionSheet { id: sheet } }",
            QUrl());
        auto* item = qobject_cast<QQuickItem*>(component.create());
        if (item == nullptr) std::abort();
        item->setParentItem(window.contentItem());
        QObject* sheet = item->property("sheet").value<QObject*>();
        sheet->setProperty("agents", QVariant::fromValue(static_cast<QObject*>(pending.model.get())));
        if (auto* change = sheet->findChild<QObject*>(QStringLiteral("showChange")))
            change->setProperty("open", true);
        window.show();
        benchmark::DoNotOptimize(window.grabWindow());
        state.PauseTiming();
        delete item;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AgentSheetFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return velmora::bench::runQuickBenchmarks(argc, argv);
}
