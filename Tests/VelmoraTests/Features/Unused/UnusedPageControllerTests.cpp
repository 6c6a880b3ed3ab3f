// The Unused page's controller over a real application state and index: the
// header's values by situation, the scan task (selection emptied at once,
// stored results loaded, a first computation when none is stored, an older
// task's continuation dropped), the recompute after a recorded reclaim, the
// rebuilds on protection and run changes, the kept set that survives a failed
// read, and the review of the selection.
#include <algorithm>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Unused/UnusedPageModel.hpp"
#include "Model/PlatformWords.hpp"
#include "State/ProtectionModel.hpp"
#include "UnusedPageWorld.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

UndoLogEntry entry(std::int64_t id) {
    UndoLogEntry made;
    made.id = id;
    made.planId = "plan-" + std::to_string(id);
    made.scanId = "A";
    return made;
}

}  // namespace

class UnusedPageControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void headerBySituation() {
        UnusedPageWorld world;
        auto& state = *world.state;
        UnusedPageModel page;
        page.setAppState(&state);
        // Without a scan: no fetch status, Refresh disabled, no bar, whatever the catalog holds.
        state.setUnusedItems({world.liveItem("a.zip", 10)});
        QVERIFY(!page.browser().catalog().isEmpty());
        QVERIFY(!page.hasScan());
        QVERIFY(!page.showsFetchStatus());
        QVERIFY(!page.refreshEnabled());
        QVERIFY(!page.showsBar());

        state.setCurrentScanId(std::string("A"));
        world.settle();
        // No stored run and nothing computed: checking, a fetch status without a fraction.
        QVERIFY(page.hasScan() && page.checking() && page.showsFetchStatus());
        QVERIFY(!page.fetchFraction().isValid());
        QVERIFY(page.checkedText().isEmpty());
        QVERIFY(page.refreshEnabled());

        UnusedRunSummary run;
        run.scanId = "A";
        run.computedAt = fixtureDay();
        state.setUnusedRun(run);
        state.setUnusedItems({world.liveItem("a.zip", 10)});
        QVERIFY(!page.checking() && !page.showsFetchStatus());
        QVERIFY(page.checkedText().startsWith(QStringLiteral("Checked Mar")));
        QVERIFY(page.showsBar());

        // Computing: the checked time goes and Refresh is disabled; the fraction shows.
        state.setIsComputingUnused(true);
        state.setUnusedProgress(0.42);
        QVERIFY(page.checking() && page.showsFetchStatus());
        QCOMPARE(page.fetchFraction().toDouble(), 0.42);
        QVERIFY(page.checkedText().isEmpty());
        QVERIFY(!page.refreshEnabled());
        // Refreshing the state only: both stay.
        state.setIsComputingUnused(false);
        state.setIsRefreshing(true);
        QVERIFY(page.checking());
        QVERIFY(!page.checkedText().isEmpty());
        QVERIFY(page.refreshEnabled());
        state.setIsRefreshing(false);

        // An empty catalog: no bar even while computing.
        state.setIsComputingUnused(true);
        state.setUnusedItems({});
        QVERIFY(!page.showsBar());
        state.setIsComputingUnused(false);

        // A running scan: no scan to show, Refresh disabled.
        state.setWorkflow(WorkflowState::running({}));
        QVERIFY(!page.hasScan());
        QVERIFY(!page.refreshEnabled());
        QVERIFY(!page.showsFetchStatus());
    }

    void noScanInfoNamesWhatThisSystemChecks() {
        QCOMPARE(UnusedPageModel::noScanInfo(),
                 std::string(
                     "Run a quick scan first. Velmora then checks git, Docker, apps, downloads and documents "
                     "for things you no longer use."));
        QCOMPARE(
            UnusedPageModel::noScanInfo(PlatformWords::macOS(), true),
            std::string("Run a quick scan first. Velmora then checks Spotlight, git, simulators, Docker and "
                        "backups for things you no longer use."));
    }

    void pageKeys() {
        UnusedPageModel page;
        QCOMPARE(page.pageKey(), QStringLiteral("home"));
        QSignalSpy changed(&page, &UnusedPageModel::pageKeyChanged);
        page.browser().setPage(UnusedBrowserModel::Page::of(UnusedKindGroup::iosBackups));
        QCOMPARE(page.pageKey(), QStringLiteral("iosBackups"));
        page.browser().setPage(UnusedBrowserModel::Page::of(UnusedKindGroup::inactiveBuilds));
        QCOMPARE(page.pageKey(), QStringLiteral("inactiveBuilds"));
        QCOMPARE(changed.count(), 2);
    }

    // Showing the page loads the stored run; another scan empties the
    // selection at once, and one never checked is computed.
    void theScanTaskLoadsAndComputesOnce() {
        UnusedPageWorld world;
        auto& state = *world.state;
        const auto first = world.liveItem("first.zip", 3000);
        const auto second = world.liveItem("second.zip", 2000);
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {first, second}));
        world.engine->reports["B"] = reportOf("B", {second});
        state.setCurrentScanId(std::string("A"));

        UnusedPageModel page;
        page.setAppState(&state);
        world.settle();
        QCOMPARE(state.unusedItems().size(), std::size_t(2));
        QVERIFY(world.engine->refreshed().empty());
        QVERIFY(!page.checking());

        const auto* group = page.browser().catalog().group(UnusedKindGroup::downloads);
        QVERIFY(group);
        page.browser().toggle(group->entries.front());
        QCOMPARE(page.browser().summary().count, std::int64_t(1));

        state.setCurrentScanId(std::string("B"));
        // Emptied before anything loads.
        QVERIFY(page.browser().selection().isEmpty());
        QCOMPARE(page.browser().summary().count, std::int64_t(0));
        world.settle();
        QCOMPARE(world.engine->refreshed(), (std::vector<std::string>{"B"}));
        QVERIFY(QTest::qWaitFor([&] { return !state.isComputingUnused(); }, 30000));
        world.settle();
        QCOMPARE(state.unusedRun()->scanId, std::string("B"));
        QCOMPARE(state.unusedItems().size(), std::size_t(1));

        // A switch while loading: the older task computes nothing for its scan.
        state.setCurrentScanId(std::string("C"));
        state.setCurrentScanId(std::string("A"));
        world.settle();
        QCOMPARE(world.engine->refreshed(), (std::vector<std::string>{"B"}));
        QCOMPARE(state.unusedRun()->scanId, std::string("A"));

        // A scan ending while the scan stays the same starts nothing.
        state.setWorkflow(WorkflowState::running({}));
        state.setWorkflow(WorkflowState{});
        world.settle();
        QCOMPARE(world.engine->refreshed(), (std::vector<std::string>{"B"}));
    }

    void aNewNewestHistoryEntryEmptiesTheSelectionAndRecomputes() {
        UnusedPageWorld world;
        auto& state = *world.state;
        const auto first = world.liveItem("first.zip", 3000);
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {first}));
        state.setHistory({entry(1)});
        state.setCurrentScanId(std::string("A"));
        UnusedPageModel page;
        page.setAppState(&state);
        world.settle();
        page.browser().toggle(page.browser().catalog().groups.front().entries.front());
        QVERIFY(!page.browser().selection().isEmpty());

        // The same newest entry again (a reload) changes nothing.
        state.setHistory({entry(1), entry(0)});
        world.settle();
        QVERIFY(!page.browser().selection().isEmpty());
        QVERIFY(world.engine->refreshed().empty());

        state.setHistory({entry(2), entry(1)});
        QVERIFY(page.browser().selection().isEmpty());
        QCOMPARE(page.browser().summary().count, std::int64_t(0));
        world.settle();
        QCOMPARE(world.engine->refreshed(), (std::vector<std::string>{"A"}));
    }

    void protectionAndRunChangesRebuild() {
        UnusedPageWorld world;
        auto& state = *world.state;
        const auto first = world.liveItem("first.zip", 3000);
        const auto second = world.liveItem("second.zip", 2000);
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {first, second}));
        state.setCurrentScanId(std::string("A"));
        UnusedPageModel page;
        page.setAppState(&state);
        world.settle();
        const auto selectable = [&] {
            return page.browser().catalog().group(UnusedKindGroup::downloads)->selectableIDs().size();
        };
        QCOMPARE(selectable(), std::size_t(2));

        // The protection list changes, the items do not: the catalog follows the list.
        QSignalSpy catalog(&page.browser(), &UnusedBrowserModel::catalogChanged);
        state.protection().add({first.path}, ProtectionKind::protected_);
        QVERIFY(catalog.count() >= 1);
        QCOMPARE(selectable(), std::size_t(1));

        // The kept set is read on a new computedAt, on the worker pool.
        UnusedStore::keepUnused(*world.store, "/repo", "/repo/wt", fixtureDay());
        auto run = *state.unusedRun();
        run.computedAt = fixtureDay(1);
        state.setUnusedRun(run);
        QVERIFY(QTest::qWaitFor([&] { return !page.browser().kept().empty(); }, 30000));
        QCOMPARE(page.browser().kept(), (std::set<std::string>{"/repo|/repo/wt"}));

        // A kept set that fails to read keeps the last one read.
        world.store->pool().write([](SQLiteDatabase& db) { db.execute("DROP TABLE unused_keep"); });
        run.computedAt = fixtureDay(2);
        state.setUnusedRun(run);
        world.settle();
        QCOMPARE(page.browser().kept(), (std::set<std::string>{"/repo|/repo/wt"}));
        UnusedPageModel fresh;
        fresh.setAppState(&state);
        QVERIFY(fresh.browser().kept().empty());
        world.settle();
    }

    void reviewOpensThePlanOfTheSelectionAndKeepsIt() {
        UnusedPageWorld world;
        auto& state = *world.state;
        const auto first = world.liveItem("first.zip", 3000);
        const auto second = world.liveItem("second.zip", 2000);
        const auto third = world.liveItem("third.zip", 1000);
        UnusedStore::writeUnusedReport(*world.store, reportOf("A", {first, second, third}));
        state.setCurrentScanId(std::string("A"));
        UnusedPageModel page;
        page.setAppState(&state);
        world.settle();

        // Nothing selected: nothing opens.
        page.review();
        world.settle();
        QVERIFY(!state.activeSheet());

        for (const auto& entry : page.browser().catalog().group(UnusedKindGroup::downloads)->entries) {
            if (entry.path != second.path) page.browser().toggle(entry);
        }
        const auto selection = page.browser().selection();
        page.review();
        // The sheet opens once the plan built on the worker pool lands.
        QVERIFY(QTest::qWaitFor([&] { return state.activeSheet().has_value(); }, 30000));
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&state.activeSheet()->value);
        QVERIFY(sheet);
        std::set<std::string> paths;
        for (const auto& item : sheet->plan.items) paths.insert(item.path);
        QCOMPARE(paths.size(), std::size_t(2));
        QVERIFY(
            std::any_of(paths.begin(), paths.end(), [&](const auto& p) { return p.ends_with("first.zip"); }));
        QVERIFY(
            std::any_of(paths.begin(), paths.end(), [&](const auto& p) { return p.ends_with("third.zip"); }));
        QCOMPARE(page.browser().selection(), selection);

        // The plan is of the selection at the click, whatever changes while it builds.
        UnusedSelection onlySecond;
        for (const auto& entry : page.browser().catalog().group(UnusedKindGroup::downloads)->entries) {
            if (entry.path == second.path) onlySecond.ids.insert(entry.id);
        }
        QCOMPARE(onlySecond.ids.size(), std::size_t(1));
        const auto sheetPaths = [&] {
            std::set<std::string> out;
            const auto* shown = std::get_if<ActiveSheet::Plan>(&state.activeSheet()->value);
            if (shown)
                for (const auto& item : shown->plan.items) out.insert(item.path);
            return out;
        };
        state.setActiveSheet(std::nullopt);
        page.review();
        page.browser().setSelection(onlySecond);
        world.settle();
        QVERIFY(state.activeSheet().has_value());
        QCOMPARE(sheetPaths(), paths);

        // A newer review wins: the older one's plan never opens.
        state.setActiveSheet(std::nullopt);
        page.browser().setSelection(selection);
        page.review();
        page.browser().setSelection(onlySecond);
        page.review();
        QSignalSpy opened(&state, &VelmoraAppState::activeSheetChanged);
        world.settle();
        QCOMPARE(opened.count(), 1);
        QVERIFY(state.activeSheet().has_value());
        QCOMPARE(sheetPaths().size(), std::size_t(1));
        QVERIFY(sheetPaths().begin()->ends_with("second.zip"));
    }
};

VELMORA_APP_TEST("UnusedPageController", UnusedPageControllerTests)

}  // namespace velmora::test

#include "UnusedPageControllerTests.moc"
