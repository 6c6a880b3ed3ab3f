// The desktop application's views, offscreen with the software renderer.
//
// The reclaim sheet: its model over a 100,000-item plan beside a bare stable
// sort of the same items by size (the one step of the model that grows with
// the plan); the sheet's first frame for that plan beside that of a 300-item
// plan (the list is lazy and shows at most 200 items, so the two should be
// close); and scrolling the long list to its end, the longest frame printed.
//
// The agent action confirmation: the line diff and its folding of two
// 4,000-line configuration files differing in scattered lines, alternated
// pair by pair with `diff -U2` of the same files (the tool's figure includes
// its start); and the confirmation sheet's first frame with that diff open.
//
// Compare in a Release build without sanitizers on a quiet machine.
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

#include <QProcess>
#include <QTemporaryDir>

#include "Agents/AgentClientDetector.hpp"
#include "Agents/LineDiff.hpp"
#include "AlternatedComparison.hpp"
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
        component.setData("import Velmora.Features.Reclaim\nReclaimSheet { width: 620 }", QUrl());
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

// Two configuration texts of `lines` lines (the diff's own limit at 4,000);
// every 97th line differs.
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

void BM_AgentDiffBesideDiffTool(benchmark::State& state) {
    const auto [before, after] = configTexts(4000);
    QTemporaryDir dir;
    const std::string a = dir.filePath(QStringLiteral("a.json")).toStdString();
    const std::string b = dir.filePath(QStringLiteral("b.json")).toStdString();
    std::ofstream(a) << before;
    std::ofstream(b) << after;
    const int pairs = alternatedPairs();
    std::vector<double> ours;
    std::vector<double> tool;
    std::size_t rows = 0;
    for (auto _ : state) {
        for (int i = 0; i < pairs; ++i) {
            auto started = Clock::now();
            const auto lines = LineDiff::diff(before, after);
            const auto folded = DiffRows::make(lines);
            rows = folded.rows.size();
            benchmark::DoNotOptimize(folded.rows.data());
            ours.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
            started = Clock::now();
            QProcess diff;
            diff.start(QStringLiteral("diff"),
                       {QStringLiteral("-U2"), QString::fromStdString(a), QString::fromStdString(b)});
            diff.waitForFinished(30000);
            benchmark::DoNotOptimize(diff.readAllStandardOutput().size());
            tool.push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        }
    }
    state.counters["oursMedianMs"] = benchMedian(ours);
    state.counters["diffToolMedianMs"] = benchMedian(tool);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_AgentDiffBesideDiffTool)->Unit(benchmark::kMillisecond)->Iterations(1);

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
