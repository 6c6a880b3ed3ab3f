// The Duplicates page model's rules over a search the test drives: when a
// search starts, what a new scan, a stop, a late report or a failed query
// leaves, the choices and the selection, the summary, the re-check after a
// cleanup and the plans.
#include <QTest>
#include <QThreadPool>

#include <filesystem>
#include <fstream>

#include "AppTestRegistry.hpp"
#include "DuplicateFixtures.hpp"
#include "Features/Duplicates/DuplicatesModel.hpp"
#include "ScriptedDuplicateSearch.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

namespace {

using Kind = DuplicatesModel::Phase::Kind;

// The model over the scripted search, on a pool of its own; every search
// still waiting is let go before the pool is drained.
struct DuplicatesWorld {
    explicit DuplicatesWorld(std::function<void(DuplicatesEnvironment&)> adjust = {}) {
        auto environment = search.environment();
        environment.pool = &pool;
        environment.home = "/home/user";
        environment.now = [] { return std::chrono::system_clock::time_point{std::chrono::seconds{1'700'000'000}}; };
        environment.newID = [] { return std::string("PLAN-1"); };
        environment.openFiles = std::make_shared<NoOpenFiles>();
        environment.ownPid = 1;
        if (adjust) adjust(environment);
        model = std::make_unique<DuplicatesModel>(std::move(environment));
    }
    ~DuplicatesWorld() {
        search.releaseAll();
        pool.waitForDone();
    }

    // Searches the scan and lets the finder answer at once.
    void searched(const std::string& scanId, DuplicateSearchResult answer) {
        const int index = static_cast<int>(search.scans().size());
        model->searchIfNeeded(nullptr, scanId, true);
        search.open(index, std::move(answer));
        QTRY_COMPARE(model->phase().kind, Kind::done);
    }
    // Waits until the finder runs search `index`.
    bool reached(int index) {
        return QTest::qWaitFor([&] { return static_cast<int>(search.scans().size()) > index; }, 10000);
    }

    ScriptedDuplicateSearch search;
    QThreadPool pool;
    std::unique_ptr<DuplicatesModel> model;
};

DuplicateSearchResult twoGroups(const std::string& scanId) {
    return duplicateResult(scanId, {singleFileGroup("g1", {"/d/a1", "/d/a2"}), singleFileGroup("g2", {"/d/b1", "/d/b2"})});
}

std::set<std::string> ids(std::initializer_list<const char*> list) { return {list.begin(), list.end()}; }

}  // namespace

class DuplicatesModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void unforcedSearchOfTheSameScanIsSkippedInEveryState_data() {
        QTest::addColumn<QByteArray>("state");
        QTest::addColumn<int>("searches");
        QTest::newRow("with a result") << QByteArray("result") << 1;
        QTest::newRow("while searching") << QByteArray("searching") << 1;
        QTest::newRow("after a stop") << QByteArray("stopped") << 0;
        QTest::newRow("after a failed query") << QByteArray("failed") << 0;
    }
    void unforcedSearchOfTheSameScanIsSkippedInEveryState() {
        QFETCH(QByteArray, state);
        QFETCH(int, searches);
        DuplicatesWorld world;
        if (state == "failed") world.search.failQuery = true;
        world.model->searchIfNeeded(nullptr, "A", false);
        if (state == "result") {
            QVERIFY(world.reached(0));
            world.search.open(0, twoGroups("A"));
            QTRY_COMPARE(world.model->phase().kind, Kind::done);
        } else if (state == "stopped") {
            world.model->stop();
            QCOMPARE(world.model->phase().kind, Kind::stopped);
        } else if (state == "failed") {
            QTRY_COMPARE(world.model->phase().kind, Kind::failed);
        } else {
            QVERIFY(world.reached(0));
        }
        const auto phase = world.model->phase();
        world.model->searchIfNeeded(nullptr, "A", false);
        QCOMPARE(world.model->phase(), phase);
        QCoreApplication::processEvents();
        QCOMPARE(static_cast<int>(world.search.scans().size()), searches);

        // Search and Retry force one.
        if (state != "searching") {
            world.search.failQuery = false;
            world.model->searchIfNeeded(nullptr, "A", true);
            QVERIFY(world.model->phase().isSearching());
            QVERIFY(world.reached(searches));
        }
    }

    void forcedRepeatKeepsTheOldListUntilTheNewResultPrunesIt() {
        DuplicatesWorld world;
        world.searched("A", twoGroups("A"));
        const auto& g2 = world.model->result()->groups[1];
        world.model->toggleAll();
        world.model->setKeep("/d/a2", world.model->result()->groups[0]);
        world.model->setKeep("/d/b2", g2);
        world.model->toggleExpanded("g1");

        world.model->searchIfNeeded(nullptr, "A", true);
        QVERIFY(world.model->phase().isSearching());
        QCOMPARE(world.model->result()->groups.size(), 2u);
        QCOMPARE(world.model->selection(), ids({"g1", "g2"}));
        QVERIFY(world.reached(1));
        const DuplicateSearchProgress hashing{DuplicateSearchProgress::Stage::hashing, 1, 4};
        world.search.report(hashing);
        QTRY_COMPARE(world.model->phase(), DuplicatesModel::Phase::searching(hashing));

        world.search.open(1, duplicateResult("A", {singleFileGroup("g2", {"/d/b1", "/d/b2"})}));
        QTRY_COMPARE(world.model->phase().kind, Kind::done);
        QCOMPARE(world.model->result()->groups.size(), 1u);
        QCOMPARE(world.model->selection(), ids({"g2"}));
        QCOMPARE(world.model->choices().size(), 1u);
        QCOMPARE(world.model->choices().begin()->first, std::string("g2"));
    }

    void anotherScanClearsEverythingOfTheOldOneAtOnce() {
        DuplicatesWorld world;
        world.searched("A", twoGroups("A"));
        world.model->toggleAll();
        world.model->setKeep("/d/a2", world.model->result()->groups[0]);
        world.model->toggleExpanded("g1");
        world.model->setSkipped({{"/d/a1", "In use by Slack"}});

        world.model->searchIfNeeded(nullptr, "B", false);
        QCOMPARE(world.model->scanId(), std::optional<std::string>("B"));
        QVERIFY(!world.model->result());
        QVERIFY(world.model->choices().empty());
        QVERIFY(world.model->selection().empty());
        QVERIFY(world.model->expanded().empty());
        QVERIFY(world.model->skipped().empty());
        QCOMPARE(world.model->phase(), DuplicatesModel::Phase::searching());
        QVERIFY(world.reached(1));
        QCOMPARE(world.search.scans().back(), std::string("B"));
    }

    void aBusyCleanupLeavesTheModelUntouched() {
        DuplicatesWorld world;
        FactTable facts(twoGroups("A"));
        world.searched("A", twoGroups("A"));
        world.model->toggleAll();
        world.search.cleanupBusy = true;

        world.model->searchIfNeeded(nullptr, "A", true);
        world.model->searchIfNeeded(nullptr, "B", true);
        QCOMPARE(world.model->phase().kind, Kind::done);
        QCOMPARE(world.model->scanId(), std::optional<std::string>("A"));
        QCOMPARE(world.model->selection(), ids({"g1", "g2"}));
        QCoreApplication::processEvents();
        QCOMPARE(world.search.scans().size(), 1u);
    }

    void theRecheckAsksNoSearchWhileACleanupIsBusy() {
        const auto result = duplicateResult("A", {duplicateGroup("g", {duplicateCopy({duplicateFile("/d/k", 1, 1)}),
                                                                        duplicateCopy({duplicateFile("/d/s1", 1, 2, 9),
                                                                                       duplicateFile("/d/s2", 1, 3, 9)})})});
        FactTable facts(result);
        DuplicatesWorld world([&](DuplicatesEnvironment& environment) {
            environment.readFacts = [&facts](const std::string& path) { return facts.read(path); };
        });
        world.searched("A", result);
        // The clone set came apart: a forced search is due, but a cleanup is busy.
        facts.set("/d/s2", factsOf(duplicateFile("/d/s2", 1, 3)));
        world.search.cleanupBusy = true;
        bool changed = false;
        connect(world.model.get(), &DuplicatesModel::resultChanged, [&] { changed = true; });
        world.model->revalidate(nullptr);
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(world.model->phase().kind, Kind::done);
        QCOMPARE(world.search.scans().size(), 1u);
        QVERIFY(!changed);
    }

    void stopKeepsAnEarlierResultAndDropsTheStoppedSearchsLateAnswer() {
        DuplicatesWorld world;
        // Idle: nothing.
        world.model->stop();
        QCOMPARE(world.model->phase().kind, Kind::idle);

        // A first search: stopped, no result, its late answer ignored.
        world.model->searchIfNeeded(nullptr, "A", false);
        QVERIFY(world.reached(0));
        world.model->stop();
        QCOMPARE(world.model->phase().kind, Kind::stopped);
        world.search.open(0, twoGroups("A"));
        world.search.report({DuplicateSearchProgress::Stage::hashing, 1, 2});
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(world.model->phase().kind, Kind::stopped);
        QVERIFY(!world.model->result());

        // A forced repeat: done with the old result.
        world.searched("A", twoGroups("A"));
        world.model->searchIfNeeded(nullptr, "A", true);
        QVERIFY(world.reached(2));
        world.model->stop();
        QCOMPARE(world.model->phase().kind, Kind::done);
        world.search.open(2, duplicateResult("A", {}));
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(world.model->result()->groups.size(), 2u);
    }

    void reportsCountOnlyWhileTheirSearchRuns() {
        DuplicatesWorld world;
        world.search.holdQuery = true;
        world.model->searchIfNeeded(nullptr, "A", false);
        // The first stage shows before the index query returns.
        const DuplicateSearchProgress sizes{DuplicateSearchProgress::Stage::sizes, 0, 0};
        QTRY_COMPARE(world.model->phase(), DuplicatesModel::Phase::searching(sizes));
        world.search.releaseQuery();
        QVERIFY(world.reached(0));
        world.search.open(0, twoGroups("A"));
        QTRY_COMPARE(world.model->phase().kind, Kind::done);

        world.search.report({DuplicateSearchProgress::Stage::hashing, 2, 3});
        QCoreApplication::processEvents();
        QCOMPARE(world.model->phase().kind, Kind::done);
    }

    void aFailingQueryEndsFailed() {
        DuplicatesWorld world;
        world.search.failQuery = true;
        world.model->searchIfNeeded(nullptr, "A", false);
        QTRY_COMPARE(world.model->phase().kind, Kind::failed);
        QVERIFY(!world.model->result());
        QVERIFY(world.search.scans().empty());
    }

    void aResultWithoutGroupsSelectsNothing() {
        DuplicatesWorld world;
        QVERIFY(!world.model->allSelected());
        world.model->toggleAll();
        QVERIFY(world.model->selection().empty());
        world.searched("A", duplicateResult("A", {}));
        QVERIFY(!world.model->allSelected());
        world.model->toggleAll();
        QVERIFY(world.model->selection().empty());
    }

    void toggleAllSelectsEveryGroupThenNone() {
        DuplicatesWorld world;
        world.searched("A", twoGroups("A"));
        world.model->toggle(world.model->result()->groups[0]);
        QVERIFY(!world.model->allSelected());
        world.model->toggleAll();
        QVERIFY(world.model->allSelected());
        world.model->toggleAll();
        QVERIFY(world.model->selection().empty());
    }

    void cloneModeNeedsAnEligibleGroupOnTheKeptCopysDevice() {
        DuplicatesModel model(DuplicatesEnvironment{});
        const auto notEligible = singleFileGroup("n", {"/d/n1", "/d/n2"}, false);
        const auto oneDevice = singleFileGroup("o", {"/d/o1", "/d/o2"}, true);
        auto twoDevices = duplicateGroup("t", {duplicateCopy({duplicateFile("/d/t1", 1, 1)}),
                                               duplicateCopy({duplicateFile("/d/t2", 1, 2)}),
                                               duplicateCopy({duplicateFile("/e/t3", 2, 3)})},
                                         true);

        QVERIFY(!DuplicatesModel::cloneAllowed(notEligible, "/d/n1"));
        QVERIFY(DuplicatesModel::cloneAllowed(oneDevice, "/d/o1"));
        QVERIFY(!DuplicatesModel::cloneAllowed(oneDevice, "/d/elsewhere"));
        QVERIFY(!DuplicatesModel::cloneAllowed(twoDevices, "/d/t1"));

        for (const DuplicateGroup* group : {&notEligible, static_cast<const DuplicateGroup*>(&twoDevices)}) {
            const auto before = model.choice(*group);
            model.setMode(DuplicateMode::clone, *group);
            model.setMode(DuplicateMode::restore, *group);
            QCOMPARE(model.choice(*group), before);
            model.setMode(DuplicateMode::trash, *group);
            QCOMPARE(model.choice(*group).mode, DuplicateMode::trash);
        }

        // An eligible group starts as clones; keeping a copy on another device turns it to the Trash.
        auto mixed = duplicateGroup("m", {duplicateCopy({duplicateFile("/d/m1", 1, 4)}),
                                          duplicateCopy({duplicateFile("/d/m2", 1, 5)})},
                                    true);
        QCOMPARE(model.choice(mixed).mode, DuplicateMode::clone);
        model.setKeep("/d/m2", mixed);
        QCOMPARE(model.choice(mixed), (DuplicateChoice{"/d/m2", DuplicateMode::clone}));
        mixed.copies[0].files[0].device = 2;  // the first copy moved to another volume
        model.setKeep("/d/m1", mixed);
        QCOMPARE(model.choice(mixed), (DuplicateChoice{"/d/m1", DuplicateMode::trash}));
    }

    void editsClearTheLeftOutListButOpeningDoesNot() {
        DuplicatesModel model(DuplicatesEnvironment{});
        const auto group = singleFileGroup("g", {"/d/1", "/d/2"}, true);
        const std::vector<DuplicatePlan::Refusal> refused{{"/d/2", "In use by Slack"}};
        const std::vector<std::pair<const char*, std::function<void()>>> edits{
            {"toggle", [&] { model.toggle(group); }},
            {"toggleAll", [&] { model.toggleAll(); }},
            {"setKeep", [&] { model.setKeep("/d/2", group); }},
            {"setMode", [&] { model.setMode(DuplicateMode::trash, group); }},
        };
        for (const auto& [name, edit] : edits) {
            model.setSkipped(refused);
            edit();
            QVERIFY2(model.skipped().empty(), name);
        }
        model.setSkipped(refused);
        model.toggleExpanded("g");
        QCOMPARE(model.skipped(), refused);
        QCOMPARE(model.expanded(), ids({"g"}));
        model.toggleExpanded("g");
        QVERIFY(model.expanded().empty());
    }

    void summaryCountsTheFilesThatGoAndWhatTheyFree() {
        DuplicatesWorld world;
        QCOMPARE(world.model->summary(), DuplicatesModel::Summary{});
        auto three = singleFileGroup("three", {"/d/1", "/d/2", "/d/3"});
        three.copies[2].files[0].privateSize = 500'000;  // shares most of its blocks elsewhere
        // A clone set of two files goes as two files but frees its blocks once.
        auto withSet = duplicateGroup("set", {duplicateCopy({duplicateFile("/d/k", 1, 50)}),
                                              duplicateCopy({duplicateFile("/d/s1", 1, 51, 7), duplicateFile("/d/s2", 1, 52, 7)})});
        world.searched("A", duplicateResult("A", {three, withSet, singleFileGroup("other", {"/d/o1", "/d/o2"})}));
        QCOMPARE(world.model->summary(), DuplicatesModel::Summary{});

        world.model->toggle(three);
        QCOMPARE(world.model->summary(), (DuplicatesModel::Summary{1, 2, duplicateSize + 500'000}));
        world.model->toggle(withSet);
        QCOMPARE(world.model->summary(), (DuplicatesModel::Summary{2, 4, 2 * duplicateSize + 500'000}));
        // Keeping the clone set instead: one file goes.
        world.model->setKeep("/d/s1", world.model->result()->groups[1]);
        QCOMPARE(world.model->summary(), (DuplicatesModel::Summary{2, 3, 2 * duplicateSize + 500'000}));
        // A protected copy stays: the footer counts what goes without it.
        ProtectionList list;
        list.add("/d/3", ProtectionKind::protected_, {}, "/h");
        world.model->setStays(DuplicateStays("/h", list));
        QCOMPARE(world.model->summary().bytes, 2 * duplicateSize);
        world.model->setStays({});
        // A selected id of no current group counts nothing.
        world.model->setSelection(ids({"gone"}));
        QCOMPARE(world.model->summary(), DuplicatesModel::Summary{});
    }

    void recheckDropsGroupsAndChoicesThatNoLongerHold() {
        const auto result = duplicateResult(
            "A", {singleFileGroup("pair", {"/d/p1", "/d/p2"}), singleFileGroup("trio", {"/d/t1", "/d/t2", "/d/t3"})});
        FactTable facts(result);
        DuplicatesWorld world([&](DuplicatesEnvironment& environment) {
            environment.readFacts = [&facts](const std::string& path) { return facts.read(path); };
            environment.inspectLeftover = [](const std::string&) { return std::optional<DuplicateLeftover>(); };
        });
        world.searched("A", result);
        world.model->toggleAll();
        world.model->setKeep("/d/p2", world.model->result()->groups[0]);
        world.model->setKeep("/d/t3", world.model->result()->groups[1]);
        world.model->setSkipped({{"/d/p1", "In use by Slack"}});

        // A cleanup trashed one copy of the pair and the kept copy of the trio.
        facts.remove("/d/p1");
        facts.remove("/d/t3");
        world.model->revalidate(nullptr);
        QTRY_COMPARE(world.model->result()->groups.size(), 1u);
        const auto& trio = world.model->result()->groups[0];
        QCOMPARE(trio.id, std::string("trio"));
        QCOMPARE(trio.copies.size(), 2u);
        QCOMPARE(world.model->selection(), ids({"trio"}));
        QVERIFY(world.model->choices().empty());
        QCOMPARE(world.model->choice(trio).keep, std::string("/d/t1"));
        QVERIFY(world.model->skipped().empty());
        QCOMPARE(world.search.scans().size(), 1u);
    }

    void recheckOfACopyThatCameApartSearchesAgain() {
        auto result = duplicateResult("A", {duplicateGroup("g", {duplicateCopy({duplicateFile("/d/k", 1, 1)}),
                                                                  duplicateCopy({duplicateFile("/d/s1", 1, 2, 9),
                                                                                 duplicateFile("/d/s2", 1, 3, 9)})})});
        FactTable facts(result);
        DuplicatesWorld world([&](DuplicatesEnvironment& environment) {
            environment.readFacts = [&facts](const std::string& path) { return facts.read(path); };
        });
        world.searched("A", result);
        // Rewritten: the two files no longer share their blocks.
        auto own = factsOf(duplicateFile("/d/s2", 1, 3));
        facts.set("/d/s2", own);
        world.model->revalidate(nullptr);
        QVERIFY(world.reached(1));
        QVERIFY(world.model->phase().isSearching());
        QCOMPARE(world.model->result(), std::optional<DuplicateSearchResult>(result));
    }

    void aRecheckOvertakenByASearchIsDropped() {
        const auto result = twoGroups("A");
        FactTable facts(result);
        DuplicatesWorld world([&](DuplicatesEnvironment& environment) {
            environment.readFacts = [&facts](const std::string& path) { return facts.read(path); };
        });
        world.searched("A", result);
        facts.remove("/d/a1");
        world.model->revalidate(nullptr);
        world.model->searchIfNeeded(nullptr, "A", true);
        QVERIFY(world.reached(1));
        // Only the search is left on the pool, waiting at its latch; the re-check's answer is queued.
        QVERIFY(QTest::qWaitFor([&] { return facts.reads() == 4 && world.pool.activeThreadCount() == 1; }, 10000));
        QCoreApplication::processEvents();
        QCOMPARE(world.model->result()->groups.size(), 2u);
        // Nothing runs while a search does.
        world.model->revalidate(nullptr);
        QCOMPARE(world.model->result()->groups.size(), 2u);
    }

    void thePlanOfTheSelectionKeepsTheRefusals() {
        TempDir dir;
        const auto path = [&](const char* name) {
            const auto file = (dir / name).string();
            std::ofstream(file) << "same";
            return file;
        };
        const auto a1 = path("a1"), a2 = path("a2"), a3 = path("a3");
        auto inUse = std::make_shared<ScriptedOpenFiles>();
        DuplicatesWorld world([&](DuplicatesEnvironment& environment) {
            environment.home = dir.path().string();
            environment.openFiles = inUse;
        });
        const NeverReclaimedPaths gate(dir.path().string(), "/data/index.sqlite");
        // No scan known: nothing.
        QVERIFY(!world.model->plan(std::nullopt, gate));

        world.searched("A", duplicateResult("A", {singleFileGroup("g", {a1, a2, a3})}));
        QVERIFY(!world.model->plan(std::nullopt, gate));
        QVERIFY(world.model->skipped().empty());

        world.model->toggleAll();
        auto plan = world.model->plan(std::nullopt, gate);
        QVERIFY(plan);
        QCOMPARE(plan->scanId, std::string("A"));
        QCOMPARE(plan->items.size(), 2u);
        QVERIFY(world.model->skipped().empty());

        inUse->uses = {{40, "Slack", a2}, {41, "Code", a3}};
        QVERIFY(!world.model->plan(std::string("A"), gate));
        const std::vector<DuplicatePlan::Refusal> refused{{a2, "In use by Slack"}, {a3, "In use by Code"}};
        QCOMPARE(world.model->skipped(), refused);
        // The choice the plan used is the row's.
        QVERIFY(world.model->choices().empty());
    }

    void anUnfinishedSwapBecomesAOneItemPlan() {
        DuplicatesWorld world;
        DuplicateLeftover leftover{"/d/.photo.jpg.velmora-swap", "/d/photo.jpg", DuplicateLeftover::Kind::orphan,
                                   2'000'000};
        QVERIFY(!world.model->plan(leftover, std::nullopt));
        const auto plan = world.model->plan(leftover, std::string("A"));
        QVERIFY(plan);
        QCOMPARE(plan->id, std::string("PLAN-1"));
        QCOMPARE(plan->scanId, std::string("A"));
        QCOMPARE(plan->createdAt, std::chrono::system_clock::time_point{std::chrono::seconds{1'700'000'000}});
        QCOMPARE(plan->items.size(), 1u);
        QCOMPARE(plan->items[0], leftover.planItem());
        QVERIFY(plan->alreadyGone.empty());
        QVERIFY(plan->protectedItems.empty());
        // The model's own scan stands in for a missing one.
        world.searched("B", duplicateResult("B", {}));
        QCOMPARE(world.model->plan(leftover, std::nullopt)->scanId, std::string("B"));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DuplicatesModel", velmora::test::DuplicatesModelTests)
#include "DuplicatesModelTests.moc"
