// The Duplicates page's task and what it shows, over a real application
// state and the scripted search: the no-scan and running-scan states, a
// first search with its progress, stop, failure and retry, the result's
// lines, the key's changes (another scan, a cleanup starting and ending),
// leaving mid-search, the re-check after a cleanup (also one that ended
// while the page was away), review with refusals, and unfinished swaps.
#include <QTest>
#include <QThreadPool>

#include <fstream>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DuplicateFixtures.hpp"
#include "Features/Duplicates/DuplicatesPageController.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScriptedDuplicateSearch.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

using Kind = DuplicatesModel::Phase::Kind;

// The state, the model and the page are real, while the answers of the search, the facts about
// files and the open files are scripted. A search stays open until the test answers it, so the
// states in between can be checked without racing the pool.
struct PageWorld {
    TempDir dir;
    TempDefaults files;
    ScriptedDuplicateSearch search;
    QThreadPool pool;
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
    std::unique_ptr<VelmoraAppState> state;
    // Null until shownWith() fills it. Until then readFacts below answers with nothing for any
    // path.
    std::unique_ptr<FactTable> facts;
    std::shared_ptr<ScriptedOpenFiles> openFiles = std::make_shared<ScriptedOpenFiles>();
    std::unique_ptr<DuplicatesModel> model;
    DuplicatesPageController page;
    bool busy = false;

    PageWorld() {
        pool.setMaxThreadCount(2);
        AppStateEnvironment environment{files.defaults(), dir.path().string(), &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        // The scripted environment comes first and single parts of it are replaced after that,
        // before it is moved into the model. A change to this local object after the move would
        // not reach the model.
        auto duplicates = search.environment();
        duplicates.pool = &pool;
        duplicates.home = dir.path().string();
        duplicates.openFiles = openFiles;
        duplicates.ownPid = 1;
        // A fixed id and a fixed time make the plans the same on each run.
        duplicates.newID = [] { return std::string("PLAN-1"); };
        duplicates.now = [] { return std::chrono::system_clock::time_point{std::chrono::seconds{1'700'000'000}}; };
        // The table is looked up at each call and not captured, so a path that a test removes or
        // sets later is seen by the next re-check.
        duplicates.readFacts = [this](const std::string& path) {
            return facts ? facts->read(path) : std::optional<FileCloneFacts>();
        };
        // Nothing on disk is taken for an unfinished swap here. A test that needs one puts it into
        // a result itself.
        duplicates.inspectLeftover = [](const std::string&) { return std::optional<DuplicateLeftover>(); };
        model = std::make_unique<DuplicatesModel>(std::move(duplicates));
        search.cleanupBusy = false;
        // The page asks the flag of this struct, while the scripted search has one of its own. A
        // test that plays a cleanup has to switch both, and then call cleanupChanged() so that the
        // page reads its flag again.
        page.setCleanupBusy([this] { return busy; });
        page.setModel(model.get());
        page.setHome(dir.path().string());
        page.setAppState(state.get());
    }
    // Searches still held by the script are let go first. waitForDone() has no time limit here, so
    // a held search would keep it from returning.
    ~PageWorld() {
        search.releaseAll();
        pool.waitForDone();
    }

    // A real file in the temporary home, with the same content under each name. Paths such as /d/1
    // in other tests exist only in the table of facts.
    std::string file(const std::string& name) {
        const auto path = (dir / name).string();
        std::ofstream(path) << "same";
        return path;
    }
    int searches() { return static_cast<int>(search.scans().size()); }
    // The count has to be met exactly: a search too many makes the wait run out and return false.
    bool reached(int count) {
        return QTest::qWaitFor([&] { return searches() == count; }, 10000);
    }
    // Shows the page on scan A and lets its first search answer.
    bool shownWith(DuplicateSearchResult result) {
        state->setCurrentScanId(std::string("A"));
        page.setShown(true);
        if (!reached(1)) return false;
        // The order matters. The table is built from the result before the result is moved away,
        // and before the search is answered, so the facts are in place when the model begins to
        // use the groups.
        facts = std::make_unique<FactTable>(result);
        search.open(0, std::move(result));
        return QTest::qWaitFor([&] { return model->phase().kind == Kind::done; }, 10000);
    }
    // Plays the end of a cleanup as the page sees it: a new entry at the front of the history.
    // Give each call in a test its own id, as an id seen before does not stand for a new cleanup.
    // The files are not touched, so change the facts first.
    void cleanupFinished(std::int64_t id) {
        UndoLogEntry entry;
        entry.id = id;
        entry.scanId = "A";
        auto history = state->history();
        history.insert(history.begin(), entry);
        state->setHistory(std::move(history));
    }
};

// A missing key gives an empty string, so a comparison with QString() also passes when the key is
// not there.
QString text(const QVariantMap& map, const char* key) { return map.value(QString::fromLatin1(key)).toString(); }

}  // namespace

// Each test makes its own PageWorld, so the counts of searches start from zero.
class DuplicatesPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void withoutAScanNothingSearches() {
        PageWorld world;
        world.page.setShown(true);
        QCOMPARE(world.page.content(), QStringLiteral("noScan"));
        QCOMPARE(world.page.buttonText(), QStringLiteral("Search"));
        QVERIFY(!world.page.buttonEnabled());
        QVERIFY(!world.page.showsBar());
        // The call goes past the disabled button, so it shows that the page itself refuses to
        // search without a scan.
        world.page.search();
        QCoreApplication::processEvents();
        QCOMPARE(world.searches(), 0);
    }

    void aRunningScanHidesAnEarlierResult() {
        PageWorld world;
        QVERIFY(world.shownWith(duplicateResult("A", {singleFileGroup("g", {"/d/1", "/d/2"})})));
        QVERIFY(world.page.showsBar());
        world.state->setWorkflow(WorkflowState::running({}));
        // The key joins the scan id, whether a scan is running and whether a cleanup is running.
        // Here only the second part has changed.
        QCOMPARE(world.page.key(), QStringLiteral("A|true|false"));
        QCOMPARE(world.page.content(), QStringLiteral("noScan"));
        QVERIFY(!world.page.showsBar());
        QVERIFY(!world.page.buttonEnabled());
        // The earlier result was hidden and not dropped, so it is back at once when the scan is
        // over.
        world.state->setWorkflow(WorkflowState::idle());
        QCOMPARE(world.page.content(), QStringLiteral("result"));
        QCOMPARE(world.searches(), 1);  // the held result is not searched again
    }

    void aFirstSearchShowsItsStagesAndStops() {
        PageWorld world;
        world.state->setCurrentScanId(std::string("A"));
        world.page.setShown(true);
        QCOMPARE(world.page.content(), QStringLiteral("progress"));
        QCOMPARE(world.page.buttonText(), QStringLiteral("Stop"));
        QVERIFY(world.page.buttonSymbol().isEmpty());
        // These checks come before the event loop runs, so no report from the search has arrived
        // yet. The invalid fraction stands for progress of unknown length, unlike the 0.0 that
        // comes with the next stage.
        QCOMPARE(world.page.fetchLabel(), QStringLiteral("Reading"));
        QVERIFY(!world.page.fetchFraction().isValid());
        QCOMPARE(text(world.page.progress(), "title"), QStringLiteral("Reading the scan"));
        QVERIFY(world.reached(1));
        // The stage is reported from the pool and arrives through the event loop, hence the
        // waiting form of the comparison.
        QTRY_COMPARE(world.page.fetchLabel(), QStringLiteral("Matching sizes"));
        QCOMPARE(world.page.fetchFraction().toDouble(), 0.0);

        // Stopping takes effect at once on the page, although the scripted search has not been
        // answered. It is let go only when the world is destroyed.
        world.page.stop();
        QCOMPARE(world.page.content(), QStringLiteral("stopped"));
        QCOMPARE(world.page.buttonText(), QStringLiteral("Search"));
        QCOMPARE(world.page.buttonSymbol(), QStringLiteral("arrow.clockwise"));
        QVERIFY(!world.page.fetchFraction().isValid());
        QVERIFY(world.page.fetchLabel().isEmpty());
    }

    void stopDuringARepeatKeepsTheList() {
        PageWorld world;
        QVERIFY(world.shownWith(duplicateResult("A", {singleFileGroup("g", {"/d/1", "/d/2"})})));
        QCOMPARE(world.page.buttonText(), QStringLiteral("Search again"));
        // Asked for by hand, so it runs although a result for this scan is held. The list stays on
        // show and only the button changes.
        world.page.search();
        QVERIFY(world.reached(2));
        QCOMPARE(world.page.content(), QStringLiteral("result"));
        QCOMPARE(world.page.buttonText(), QStringLiteral("Stop"));
        world.page.stop();
        // Content and button both go back to the held result. Stopping a first search gives
        // "stopped" and "Search" instead, as there is nothing to go back to.
        QCOMPARE(world.page.content(), QStringLiteral("result"));
        QCOMPARE(world.page.buttonText(), QStringLiteral("Search again"));
    }

    void aFailedQueryOffersRetry() {
        PageWorld world;
        // Set before the page is shown, because showing it starts the search.
        world.search.failQuery = true;
        world.state->setCurrentScanId(std::string("A"));
        world.page.setShown(true);
        QTRY_COMPARE(world.page.content(), QStringLiteral("failed"));
        world.search.failQuery = false;
        world.page.search();  // Retry
        QCOMPARE(world.page.content(), QStringLiteral("progress"));
        // The count is 1 and not 2: the failed query ended before the scripted search was reached.
        QVERIFY(world.reached(1));
    }

    void resultLines() {
        PageWorld world;
        QVERIFY(world.shownWith(duplicateResult("A", {})));
        QCOMPARE(world.page.content(), QStringLiteral("result"));
        QVERIFY(!world.page.hasGroups());
        QVERIFY(!world.page.showsBar());
        QCOMPARE(world.page.emptyMessage(), QStringLiteral("No two files of 1 MB or more hold the same bytes."));
        QCOMPARE(text(world.page.hero(), "canFree"), QStringLiteral("0 B"));

        // Two files that share their space form a single copy, so there is a clone set but no
        // group. The empty page then says why nothing can be freed, instead of saying that no
        // files match.
        auto withSets = duplicateResult("A", {});
        withSets.cloneSets.push_back(duplicateCopy({duplicateFile("/d/a", 1, 1, 4), duplicateFile("/d/b", 1, 2, 4)}));
        world.model->setResult(withSets);
        QCOMPARE(world.page.emptyMessage(), QStringLiteral("Clones already share their space."));

        // Setting the result directly replaces the list without a search, which lets one world go
        // through several results.
        world.model->setResult(duplicateResult("A", {singleFileGroup("g", {"/d/1", "/d/2"})}));
        QCOMPARE(world.page.groupsLine(), QStringLiteral("1 group"));
        QCOMPARE(world.page.selectAllText(), QStringLiteral("Select all"));
        world.page.toggleAll();
        QCOMPARE(world.page.selectAllText(), QStringLiteral("Deselect all"));
        // Two files are in the group and one of them is kept, so one copy is counted.
        QCOMPARE(text(world.page.bar(), "counts"), QStringLiteral("· 1 copy in 1 group"));
        std::vector<DuplicateGroup> many;
        // The groups share their paths and differ only in id, which is enough for counting them.
        // With 1234 of them the line has to show a thousands separator.
        for (int i = 0; i < 1234; ++i) many.push_back(singleFileGroup("g" + std::to_string(i), {"/a", "/b"}));
        world.model->setResult(duplicateResult("A", std::move(many)));
        QCOMPARE(world.page.groupsLine(), QStringLiteral("1,234 groups"));
    }

    void leavingMidSearchKeepsTheSearchAndAnotherScanStartsOne() {
        PageWorld world;
        world.state->setCurrentScanId(std::string("A"));
        world.page.setShown(true);
        QVERIFY(world.reached(1));
        // Hiding the page does not stop the search. When it is shown again with the same scan, it
        // finds the search still going and starts no second one.
        world.page.setShown(false);
        world.page.setShown(true);
        QCoreApplication::processEvents();
        QCOMPARE(world.searches(), 1);
        QCOMPARE(world.page.content(), QStringLiteral("progress"));

        // The search of A is still unanswered at this point, and the change of scan does not wait
        // for it.
        world.state->setCurrentScanId(std::string("B"));
        QVERIFY(world.reached(2));
        QCOMPARE(world.search.scans().back(), std::string("B"));
    }

    void aCleanupHoldsTheSearchUntilItEnds() {
        PageWorld world;
        world.state->setCurrentScanId(std::string("A"));
        // Both flags are set before the page is shown, as showing it with either of them off could
        // start the search that this test wants held back.
        world.busy = true;
        world.search.cleanupBusy = true;
        world.page.cleanupChanged();
        world.page.setShown(true);
        QCOMPARE(world.page.key(), QStringLiteral("A|false|true"));
        // The page is shown and has a scan, so the running cleanup is the only thing that holds
        // the search.
        QCOMPARE(world.model->phase().kind, Kind::idle);
        world.busy = false;
        world.search.cleanupBusy = false;
        world.page.cleanupChanged();
        QCOMPARE(world.page.key(), QStringLiteral("A|false|false"));
        QVERIFY(world.reached(1));
    }

    void aCleanupThatEndsWhileShownDropsTrashedGroups() {
        PageWorld world;
        QVERIFY(world.shownWith(duplicateResult(
            "A", {singleFileGroup("g", {"/d/1", "/d/2"}), singleFileGroup("h", {"/d/3", "/d/4"})})));
        // The file has to be gone before the history changes, because the new entry sets off the
        // re-check that reads the facts.
        world.facts->remove("/d/2");
        world.cleanupFinished(7);
        QTRY_COMPARE(world.model->result()->groups.size(), 1u);
        QCOMPARE(world.model->result()->groups[0].id, std::string("h"));
        // Still the one search from shownWith(): group g, with one file left, was dropped by the
        // re-check alone.
        QCOMPARE(world.searches(), 1);
    }

    // An undo puts the trashed copy back: the index changes without a new
    // reclaim in the history, and the group is listed again without a search.
    void anUndoListsTheGroupAgain() {
        PageWorld world;
        QVERIFY(world.shownWith(duplicateResult(
            "A", {singleFileGroup("g", {"/d/1", "/d/2"}), singleFileGroup("h", {"/d/3", "/d/4"})})));
        // The facts are saved before the file is removed, so that the undo can put back the very
        // same ones.
        const auto copy = world.facts->read("/d/2");
        QVERIFY(copy);
        world.facts->remove("/d/2");
        world.cleanupFinished(7);
        QTRY_COMPARE(world.model->result()->groups.size(), 1u);
        world.facts->set("/d/2", *copy);
        // An undo adds no entry to the history, so the raised index revision is the signal the
        // page has to follow here.
        world.state->setIndexRevision(world.state->indexRevision() + 1);
        QTRY_COMPARE(world.model->result()->groups.size(), 2u);
        // The group returns to its old place ahead of h and is not added at the end.
        QCOMPARE(world.model->result()->groups[0].id, std::string("g"));
        QCOMPARE(world.searches(), 1);
        // Away during the undo: it is re-checked when shown.
        const auto fourth = world.facts->read("/d/4");
        QVERIFY(fourth);
        world.facts->remove("/d/4");
        world.cleanupFinished(8);
        // Now /d/4 is gone, so h is dropped and g is the group that stays.
        QTRY_COMPARE(world.model->result()->groups.size(), 1u);
        world.page.setShown(false);
        world.facts->set("/d/4", *fourth);
        world.state->setIndexRevision(world.state->indexRevision() + 1);
        // Waiting for the pool and then handling events would bring in the answer of any re-check.
        // The count is still 1 after that, so none ran while the page was away.
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(world.model->result()->groups.size(), 1u);
        world.page.setShown(true);
        QTRY_COMPARE(world.model->result()->groups.size(), 2u);
        QCOMPARE(world.searches(), 1);
    }

    void aCleanupThatEndedWhileAwayIsRecheckedOnShow() {
        PageWorld world;
        QVERIFY(world.shownWith(duplicateResult(
            "A", {singleFileGroup("g", {"/d/1", "/d/2"}), singleFileGroup("h", {"/d/3", "/d/4"})})));
        world.page.setShown(false);
        // The change and the history entry both come while the page is hidden, so it has to notice
        // on its next showing that the history has moved on.
        world.facts->remove("/d/2");
        world.cleanupFinished(8);
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(world.model->result()->groups.size(), 2u);  // nothing runs while away
        world.page.setShown(true);
        QTRY_COMPARE(world.model->result()->groups.size(), 1u);
        QCOMPARE(world.searches(), 1);
        // Shown again with no new cleanup: no re-check.
        world.facts->remove("/d/4");
        // /d/4 is missing now, but no history entry says so. If showing the page ran a re-check
        // anyway, h would go too and the count would be 0 and not 1.
        world.page.setShown(false);
        world.page.setShown(true);
        world.pool.waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(world.model->result()->groups.size(), 1u);
    }

    void reviewKeepsTheRefusalsWhenNothingIsLeft() {
        PageWorld world;
        const auto a = world.file("a"), b = world.file("b"), c = world.file("c");
        QVERIFY(world.shownWith(duplicateResult("A", {singleFileGroup("g", {a, b, c})})));
        // Without a selection a review opens no sheet and reports nothing as left out.
        world.page.review();
        QVERIFY(!world.state->activeSheet());
        QCOMPARE(text(world.page.bar(), "leftOut"), QString());
        QVERIFY(!world.page.bar().value(QStringLiteral("hasSelection")).toBool());

        world.page.toggleAll();
        // a is the kept copy, so the two files held open are exactly those that would go. The
        // process ids differ from the 1 that the world gives as its own.
        world.openFiles->uses = {{40, "Slack", b}, {41, "Code", c}};
        world.page.review();
        // With both copies refused there is nothing to plan, so no sheet opens and the reasons are
        // shown on the bar.
        QVERIFY(!world.state->activeSheet());
        QCOMPARE(text(world.page.bar(), "leftOut"), QStringLiteral("2 left out"));
        QCOMPARE(text(world.page.leftOut(), "holders"), QStringLiteral("Quit Slack, Code and search again."));
        // Nothing left to review: the button goes off, and the bar says why.
        QVERIFY(!world.page.bar().value(QStringLiteral("canReview")).toBool());
        QCOMPARE(text(world.page.bar(), "nothingPlanned"),
                 QStringLiteral("Nothing to review: every copy to remove was left out."));

        // Clear selection: the left-out list goes first, then the selection.
        QStringList order;
        connect(world.model.get(), &DuplicatesModel::skippedChanged, [&] { order << QStringLiteral("skipped"); });
        connect(world.model.get(), &DuplicatesModel::selectionChanged, [&] { order << QStringLiteral("selection"); });
        world.page.clearSelection();
        // The order is part of what is tested: the reasons go while the selection they belong to
        // is still there.
        QCOMPARE(order, (QStringList{QStringLiteral("skipped"), QStringLiteral("selection")}));

        QCOMPARE(text(world.page.bar(), "nothingPlanned"), QString());

        world.openFiles->uses.clear();
        // The selection was cleared above, so this selects the group again. With no file in use,
        // the review now plans both b and c.
        world.page.toggleAll();
        QVERIFY(world.page.bar().value(QStringLiteral("canReview")).toBool());
        world.page.review();
        QVERIFY(world.state->activeSheet());
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&world.state->activeSheet()->value);
        QVERIFY(sheet);
        QCOMPARE(sheet->plan.items.size(), 2u);
    }

    // An index kept outside the home folder (as with --db): its "-wal" file
    // in a group is refused when the plan is built, with the rule's
    // sentence among the left-out copies, not only later by the sheet.
    void aCopyThatIsTheIndexElsewhereIsRefusedWhenPlanned() {
        // Declared before the world, so the folder is removed only after the store inside it has
        // been let go.
        TempDir elsewhere;
        PageWorld world;
        // The page lets go of the old state first, because the assignment below destroys that
        // state while the page lives on.
        world.page.setAppState(nullptr);
        world.store = std::make_shared<IndexStore>(elsewhere.path() / "index.sqlite");
        AppStateEnvironment environment{world.files.defaults(), world.dir.path().string(), &world.pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        world.state = std::make_unique<VelmoraAppState>(world.store, std::move(environment));
        // From here on the page takes its state, and with it the place of the index, from the new
        // store.
        world.page.setAppState(world.state.get());
        const auto a = world.file("a"), b = world.file("b");
        const std::string wal = world.store->databasePath() + "-wal";
        // a comes first and is kept, so the index file and b are the two that would go.
        QVERIFY(world.shownWith(duplicateResult("A", {singleFileGroup("g", {a, wal, b})})));
        world.page.toggleAll();
        world.page.review();
        const auto& skipped = world.model->skipped();
        // One refusal does not stop the plan: the index file is left out with its reason, and b
        // alone goes into the sheet.
        QCOMPARE(skipped.size(), 1u);
        QCOMPARE(skipped[0].path, wal);
        QCOMPARE(skipped[0].reason, std::string("Velmora's own index is never reclaimed by Velmora."));
        QVERIFY(world.state->activeSheet());
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&world.state->activeSheet()->value);
        QVERIFY(sheet);
        QCOMPARE(sheet->plan.items.size(), 1u);
        QCOMPARE(sheet->plan.items[0].filePath(), std::optional<std::string>(b));
    }

    void anUnfinishedSwapOpensItsOwnPlan() {
        PageWorld world;
        auto result = duplicateResult("A", {});
        // The hidden file is really there while "a" is not, which fits a leftover whose place is
        // empty.
        world.file(".a.velmora-swap");
        result.leftovers.push_back({(world.dir / ".a.velmora-swap").string(), (world.dir / "a").string(),
                                    DuplicateLeftover::Kind::orphan, 5});
        // The search lists what its own query reports; these come as a re-check would give them.
        QVERIFY(world.shownWith(duplicateResult("A", {})));
        // Set only after the first search has answered, as that answer would otherwise replace it.
        world.model->setResult(result);
        const auto rows = world.page.swaps();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(text(rows[0].toMap(), "label"), QStringLiteral("Original, place empty"));
        // The hidden file lies directly in the temporary folder, which the page was given as home,
        // so its folder is shortened to "~".
        QCOMPARE(text(rows[0].toMap(), "folder"), QStringLiteral("~"));
        world.page.resolve(0);
        QVERIFY(world.state->activeSheet());
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&world.state->activeSheet()->value);
        QVERIFY(sheet);
        QCOMPARE(sheet->plan.items.size(), 1u);
        // The plan holds the item made by the leftover itself, so the sheet acts on the hidden
        // file of the row that was pressed.
        QCOMPARE(sheet->plan.items[0], result.leftovers[0].planItem());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DuplicatesPage", velmora::test::DuplicatesPageTests)
#include "DuplicatesPageTests.moc"
