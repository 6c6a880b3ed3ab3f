// The Projects page model over a check the test drives from its worker
// threads: when a check starts, what a new scan or index revision clears,
// stale runs and late partial lists, progress, the filter and the orders,
// and the selection's upkeep as records change.
#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Projects/ProjectsModel.hpp"
#include "ProjectRecords.hpp"
#include "ScriptedProjectCheck.hpp"
#include "StateWorld.hpp"

namespace velmora::test {

namespace {


using Phase = ProjectRecord::Phase;
using Status = ProjectBuildFolder::Status;

// Base of the fake clock, and the reference from which the sort test counts its commit ages.
const auto checkedTime = std::chrono::system_clock::time_point{std::chrono::seconds{1'700'000'000}};

// The model over the scripted check and a real state with a scan "A".
struct ProjectsWorld {
    // Scan "A" is set as current from the start, because without a current scan the model starts
    // no check. A test for that case has to clear it again.
    ProjectsWorld() {
        ProjectsModel::Environment environment;
        environment.check = script.check();
        // Answers with an empty result whatever it is asked.
        environment.recheck = [](const auto&, const auto&, const auto&, const auto&) {
            return ProjectBuildRecheck::Result{};
        };
        // Each read moves the clock on by one second, so a time tells how many reads came before
        // it: the first gives checkedTime plus 1 s. Capturing this is sound because the struct,
        // with its unique_ptr and its destructor, can be neither copied nor moved.
        environment.now = [this] { return checkedTime + std::chrono::seconds{++clockReads}; };
        model = std::make_unique<ProjectsModel>(std::move(environment));
        world.state->setCurrentScanId("A");
    }
    // Runs before the members are destroyed, also when a failed check has left a test early. Held
    // workers must be let go first, or waitForDone would wait for them without end; after it, no
    // worker can still be using the script.
    ~ProjectsWorld() {
        script.releaseAll();
        world.pool.waitForDone();
    }
    VelmoraAppState& state() { return *world.state; }

    // A completed check of the current scan with these records.
    void checked(const ProjectsModel::Records& records) {
        // Read before refresh, so it is the index of the run about to start: 0 for the first
        // check, 1 for the second. Read afterwards, it might already count the new run.
        const auto index = script.runCount();
        model->refresh(state());
        QVERIFY(script.reached(index));
        script.finish(index, {records, false, false, false});
        // Keeps the event loop turning until the report has reached the model on this thread. A
        // failure here returns only from this helper, so the calling test goes on.
        QTRY_VERIFY(!model->isChecking());
    }

    // Members are destroyed in reverse order, so the model goes first, while the clock counter,
    // the script and the state it uses still exist. Keep the model last.
    StateWorld world;
    ScriptedProjectCheck script;
    int clockReads = 0;
    std::unique_ptr<ProjectsModel> model;
};

// Built anew on each call, so a comparison with it holds the model's list against untouched
// values. The freeable bytes are 300 and 100, and the differing totals of 1000 and 5000 are not
// part of any selection sum.
ProjectsModel::Records twoRepos() {
    return {projectRecord("/h/p/app", {buildFolder("/h/p/app/node_modules", 300)}, 1000),
            projectRecord("/h/p/lib", {buildFolder("/h/p/lib/target", 100)}, 5000)};
}

// Reduces records to their roots in list order, so a failed comparison prints readable paths.
QStringList roots(const ProjectsModel::Records& records) {
    QStringList list;
    for (const auto& record : records) list << QString::fromStdString(record.root);
    return list;
}

}  // namespace

// The model lives on the test's thread and its check runs in the pool, held by the script until a
// test releases it. So a test waits with reached before it steers a run, and uses a QTRY macro or
// delivers posted events before it looks at what the run brought. Assertions placed straight after
// a call check what the model does at once.
class ProjectsModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The number is the total of runs started, counted from 0. Loading again for the same scan and
    // revision adds none, whether the first check is still running or done; a new revision or
    // another scan adds one.
    void whenACheckStarts_data() {
        QTest::addColumn<QByteArray>("situation");
        QTest::addColumn<int>("checks");
        QTest::newRow("no current scan: load") << QByteArray("noScanLoad") << 0;
        QTest::newRow("no current scan: refresh") << QByteArray("noScanRefresh") << 0;
        QTest::newRow("a scan running") << QByteArray("scanRunning") << 0;
        QTest::newRow("load twice for one scan and revision") << QByteArray("twice") << 1;
        QTest::newRow("load again after completion") << QByteArray("afterCompletion") << 1;
        QTest::newRow("a new index revision") << QByteArray("newRevision") << 2;
        QTest::newRow("another scan") << QByteArray("newScan") << 2;
    }
    void whenACheckStarts() {
        QFETCH(QByteArray, situation);
        QFETCH(int, checks);
        ProjectsWorld world;
        if (situation.startsWith("noScan")) {
            world.state().setCurrentScanId(std::nullopt);
            // Created before the call, so it would also catch a check that starts and stops at
            // once, which the isChecking test below could not see.
            QSignalSpy anything(world.model.get(), &ProjectsModel::isCheckingChanged);
            if (situation == "noScanLoad") world.model->loadIfNeeded(world.state());
            else world.model->refresh(world.state());
            QVERIFY(!world.model->scanId());
            QVERIFY(!world.model->isChecking());
            QCOMPARE(anything.count(), 0);
        } else if (situation == "scanRunning") {
            // Scan "A" is still current here, so the running workflow alone is what holds the
            // check back.
            world.state().setWorkflow(WorkflowState::running(ScanWorkflowProgress{}));
            world.model->loadIfNeeded(world.state());
            QVERIFY(!world.model->isChecking());
        } else if (situation == "twice") {
            world.model->loadIfNeeded(world.state());
            world.model->loadIfNeeded(world.state());
            QVERIFY(world.model->isChecking());
        } else {
            // Three situations share this finished first check. "afterCompletion" changes nothing
            // before the second load, which makes it the control for the other two.
            world.model->loadIfNeeded(world.state());
            QVERIFY(world.script.reached(0));
            world.script.finish(0, {twoRepos(), false, false, false});
            QTRY_VERIFY(!world.model->isChecking());
            if (situation == "newRevision") world.state().setIndexRevision(world.state().indexRevision() + 1);
            if (situation == "newScan") world.state().setCurrentScanId("B");
            world.model->loadIfNeeded(world.state());
        }
        QCoreApplication::processEvents();
        // Runs are numbered from 0, so two expected checks mean waiting for run 1. With none
        // expected there is nothing to wait for, and the subtraction would go below zero.
        if (checks > 0) QVERIFY(world.script.reached(static_cast<std::size_t>(checks - 1)));
        // Every check the model asked for has reached the pool by now: once all
        // of them are let go and the pool is drained, none can start later.
        world.script.releaseAll();
        world.world.pool.waitForDone();
        // An exact count taken after the drain, so it catches one check too many as well as one
        // too few.
        QCOMPARE(static_cast<int>(world.script.runCount()), checks);
    }

    // Open rows and the list survive a new revision, so the page does not go blank during the new
    // check. The selection does not, since it was made on the figures of the earlier revision.
    void aNewRevisionKeepsRecordsAndOpenRowsButNotTheSelection() {
        ProjectsWorld world;
        world.checked(twoRepos());
        world.model->toggle(world.model->records()[0]);
        world.model->toggleExpanded("/h/p/app");
        QCOMPARE(world.model->summary().bytes, 300);

        world.state().setIndexRevision(world.state().indexRevision() + 1);
        world.model->loadIfNeeded(world.state());
        QVERIFY(world.model->isChecking());
        // Compared before any event is delivered, so this is the old list still standing and not a
        // result of the new run.
        QCOMPARE(world.model->records(), twoRepos());
        QCOMPARE(world.model->expanded(), std::set<std::string>{"/h/p/app"});
        QVERIFY(world.model->selection().isEmpty());
        // The summary follows the first list of the new run.
        QVERIFY(world.script.reached(1));
        // A partial list is enough to bring the summary up to date. The run is left unfinished,
        // and the destructor of the test's world releases it.
        world.script.update(1, twoRepos());
        QTRY_COMPARE(world.model->summary().bytes, 0);
    }

    // refresh starts a run even when scan and revision are unchanged, where loadIfNeeded would
    // not. The selected ids stay, but the time of the last check is cleared as soon as the new run
    // begins.
    void aRefreshOfTheSameRevisionKeepsTheSelection() {
        ProjectsWorld world;
        world.checked(twoRepos());
        world.model->toggle(world.model->records()[1]);
        world.model->refresh(world.state());
        QCOMPARE(world.model->selection().ids, std::set<std::string>{"/h/p/lib"});
        QVERIFY(!world.model->checkedAt());
    }

    void anotherScanEmptiesEverythingAtOnce() {
        ProjectsWorld world;
        world.checked(twoRepos());
        world.model->toggle(world.model->records()[0]);
        world.model->toggleExpanded("/h/p/lib");
        world.state().setCurrentScanId("B");
        // Set up after the scan id changed, so the one signal counted comes from refresh, which
        // empties the list before the new run has delivered anything.
        QSignalSpy records(world.model.get(), &ProjectsModel::recordsChanged);
        world.model->refresh(world.state());
        QCOMPARE(records.count(), 1);
        QVERIFY(world.model->records().empty());
        QVERIFY(world.model->expanded().empty());
        QVERIFY(world.model->selection().isEmpty());
        QCOMPARE(world.model->scanId(), std::optional<std::string>("B"));
        QVERIFY(world.script.reached(1));
        // The worker gets the new scan's id and the home folder from the state, not values left
        // over from the first run.
        QCOMPARE(world.script.run(1).scanId, std::string("B"));
        QCOMPARE(world.script.run(1).home, world.state().home());
    }

    void anOlderRunChangesNothingOnceANewerOneStarted() {
        ProjectsWorld world;
        world.model->refresh(world.state());
        QVERIFY(world.script.reached(0));
        // A second refresh does not wait for the first run. Both are held at the same time from
        // here on, so the pool needs at least two threads for run 1 to be reached.
        world.model->refresh(world.state());
        QVERIFY(world.script.reached(1));

        // The first run was told to stop; its partial list and its report are dropped.
        world.script.update(0, twoRepos());
        QVERIFY(world.script.drained(0));
        QTRY_VERIFY(world.script.run(0).cancelled);
        // Reports full records and sets every flag, so whatever leaked from this run would show in
        // one of the checks below.
        world.script.finish(0, {twoRepos(), true, true, true});
        // The first run's answer is posted before its worker is free again;
        // once only the second run still holds a worker, deliver what was posted.
        QVERIFY(QTest::qWaitFor([&] { return world.script.run(0).done && world.world.pool.activeThreadCount() == 1; },
                                10000));
        QCoreApplication::sendPostedEvents();
        QVERIFY(world.model->records().empty());
        QVERIFY(world.model->isChecking());
        QVERIFY(!world.model->truncated());
        QVERIFY(!world.model->checkedAt());
        QVERIFY(!world.script.run(1).cancelled);

        // One record instead of two, so the final list cannot be mistaken for the one the first
        // run reported.
        const ProjectsModel::Records one{twoRepos()[1]};
        world.script.finish(1, {one, false, false, false});
        QTRY_VERIFY(!world.model->isChecking());
        QCOMPARE(world.model->records(), one);
        // The clock may be read only for a report that is applied: the first read gives plus 1 s.
        // Had the dropped report read it too, this would be plus 2 s and the count below would be
        // 2.
        QCOMPARE(world.model->checkedAt(), std::optional(checkedTime + std::chrono::seconds{1}));
        QCOMPARE(world.clockReads, 1);
    }

    // A run can be the current one and still be too late: after its report, its own partial lists
    // must be ignored as well.
    void aPartialListAfterTheFinalReportChangesNothing() {
        ProjectsWorld world;
        world.model->refresh(world.state());
        QVERIFY(world.script.reached(0));
        world.script.finish(0, {twoRepos(), true, false, false});
        QTRY_VERIFY(!world.model->isChecking());
        QVERIFY(world.model->truncated());
        // A worker's last list that lands after the report was applied.
        world.script.sendLate(0, {inPhase(twoRepos()[0], Phase::sizing)});
        // The late list was posted before sendLate returned: deliver it now.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(world.model->records(), twoRepos());
        QVERIFY(world.model->checkedAt());
    }

    // Both flags are set by the report of a finished run and not reset when the next one starts,
    // so a notice built on them does not flicker during a refresh.
    void gitMissingAndTruncatedComeFromTheReport() {
        ProjectsWorld world;
        world.model->refresh(world.state());
        QVERIFY(world.script.reached(0));
        world.script.finish(0, {{unverified(twoRepos()[0])}, true, true, false});
        QTRY_VERIFY(!world.model->isChecking());
        QVERIFY(world.model->gitMissing());
        QVERIFY(world.model->truncated());
        // Kept while the next check runs.
        world.model->refresh(world.state());
        QVERIFY(world.model->gitMissing());
        QVERIFY(world.model->truncated());
    }

    // Progress is the share of records in the ready phase, and it has no value when no check runs
    // or nothing is listed. With two records, none ready gives 0.0 and one gives 0.5.
    void progressFollowsTheReadyRecords() {
        ProjectsWorld world;
        QVERIFY(!world.model->progress());
        world.model->refresh(world.state());
        QVERIFY(!world.model->progress());  // checking, nothing listed yet
        QVERIFY(world.script.reached(0));
        auto sizing = twoRepos();
        for (auto& record : sizing) record = inPhase(record, Phase::sizing);
        world.script.update(0, sizing);
        QTRY_COMPARE(world.model->progress(), std::optional<double>(0.0));
        auto half = twoRepos();
        // A record in the checking phase has its sizes but still counts as unfinished, so this is
        // 1 of 2.
        half[1] = inPhase(half[1], Phase::checking);
        world.script.update(0, half);
        QTRY_COMPARE(world.model->progress(), std::optional<double>(0.5));
        world.script.finish(0, {twoRepos(), false, false, false});
        QTRY_VERIFY(!world.model->isChecking());
        QVERIFY(!world.model->progress());

        world.model->refresh(world.state());
        // The new run starts with the previous list, whose two records are both ready, so progress
        // opens at 1.0 and not without a value.
        QCOMPARE(world.model->progress(), std::optional<double>(1.0));
    }

    // The selection is checked again with each new list, partial ones included, so a project that
    // stops being selectable in the middle of a run leaves it.
    void aRecordThatBecomesUnselectableDropsOut() {
        ProjectsWorld world;
        world.model->refresh(world.state());
        QVERIFY(world.script.reached(0));
        world.script.update(0, twoRepos());
        QTRY_COMPARE(world.model->records().size(), 2u);
        world.model->toggle(world.model->records()[0]);
        world.model->toggle(world.model->records()[1]);
        // 300 + 100 bytes, from one freeable folder in each of two projects.
        QCOMPARE(world.model->summary(), (ProjectSelection::Summary{400, 2, 2}));

        auto next = twoRepos();
        // The project's only folder is now in use, which leaves it nothing to free. It drops out
        // with its 300 bytes, and the summary falls from 400 to 100.
        next[0].folders[0].status = Status::inUse({"node (1)"});
        QSignalSpy selection(world.model.get(), &ProjectsModel::selectionChanged);
        world.script.update(0, next);
        QTRY_COMPARE(world.model->selection().ids, std::set<std::string>{"/h/p/lib"});
        QCOMPARE(world.model->summary(), (ProjectSelection::Summary{100, 1, 1}));
        // Asks for a notification but does not fix how many, since one update may lead to more
        // than one.
        QVERIFY(selection.count() >= 1);
    }

    void unselectableRecordsCannotBeToggled_data() {
        QTest::addColumn<int>("which");
        QTest::newRow("sizing") << 0;
        QTest::newRow("checking") << 1;
        QTest::newRow("unverified") << 2;
        QTest::newRow("nothing freeable") << 3;
    }
    void unselectableRecordsCannotBeToggled() {
        QFETCH(int, which);
        const auto base = twoRepos()[0];
        // The folder is still listed, but tracked by git, so the record is ready and verified and
        // yet has nothing to free.
        auto tracked = base;
        tracked.folders[0].status = Status::tracked();
        const ProjectsModel::Records records{inPhase(base, Phase::sizing), inPhase(base, Phase::checking),
                                             unverified(base), tracked};
        ProjectsWorld world;
        // Even records in an unfinished phase are delivered by a completed check, so the refusal
        // comes from the record itself and not from a check in progress.
        world.checked({records.at(which)});
        QSignalSpy selection(world.model.get(), &ProjectsModel::selectionChanged);
        world.model->toggle(world.model->records()[0]);
        QVERIFY(world.model->selection().isEmpty());
        QCOMPARE(world.model->summary(), ProjectSelection::Summary{});
        // An edit in place notifies even when it changes nothing.
        QCOMPARE(selection.count(), 1);
    }

    // Rows open and close by path alone: the model has no records here. Each toggle notifies, so
    // three calls give three signals, while setting the query to the value it already has gives
    // none.
    void openRowsToggleAndAlwaysNotify() {
        ProjectsWorld world;
        QSignalSpy expanded(world.model.get(), &ProjectsModel::expandedChanged);
        world.model->toggleExpanded("/a");
        world.model->toggleExpanded("/b");
        world.model->toggleExpanded("/a");
        QCOMPARE(world.model->expanded(), std::set<std::string>{"/b"});
        QCOMPARE(expanded.count(), 3);
        QSignalSpy query(world.model.get(), &ProjectsModel::queryChanged);
        world.model->setQuery("x");
        world.model->setQuery("x");
        QCOMPARE(query.count(), 1);
    }

    // The query is trimmed and compared without regard to case against the whole root, so " /p/ "
    // finds beta and gamma by their parent folder. Blank input counts as no filter, not as a
    // search for spaces.
    void rowsFilter_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("roots");
        const QStringList all = strings({"/h/Code/Alpha", "/h/p/beta", "/h/p/gamma"});
        QTest::newRow("empty") << "" << all;
        QTest::newRow("spaces and tabs only") << "  \t " << all;
        QTest::newRow("in the name, other case") << "ALP" << strings({"/h/Code/Alpha"});
        QTest::newRow("anywhere in the root") << "code/al" << strings({"/h/Code/Alpha"});
        QTest::newRow("a parent folder") << " /p/ " << strings({"/h/p/beta", "/h/p/gamma"});
        QTest::newRow("nothing") << "zzz" << QStringList{};
    }
    void rowsFilter() {
        QFETCH(QString, query);
        QFETCH(QStringList, roots);
        ProjectsWorld world;
        world.checked({projectRecord("/h/p/gamma"), projectRecord("/h/Code/Alpha"), projectRecord("/h/p/beta")});
        world.model->setQuery(query.toStdString());
        // None of these records has a total, so all tie on size and fall back to the order of
        // their roots. That makes the expected lists definite although the records arrive
        // unsorted.
        world.model->setSort(ProjectSort{ProjectSort::Case::size});
        // Qualified because the fetched variable of the same name hides the helper function.
        QCOMPARE(velmora::test::roots(world.model->rows()), roots);
    }

    // Build output runs from large to small: 50, 10, 10, 5, with /a before /b on the tie. By last
    // commit, /d at 9 days comes before /b at 5, then the undated /c and /a by their 50 and 10
    // bytes. By size, 500 leads, /c and /d tie at 100, and /a without a total comes last.
    void rowsSort_data() {
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("roots");
        QTest::newRow("build output, ties by root") << 0 << strings({"/c", "/a", "/b", "/d"});
        QTest::newRow("last commit: dated oldest first, then by build output")
            << 1 << strings({"/d", "/b", "/c", "/a"});
        QTest::newRow("size, undated last, ties by root") << 2 << strings({"/b", "/c", "/d", "/a"});
    }
    void rowsSort() {
        QFETCH(int, sort);
        QFETCH(QStringList, roots);
        const auto at = [](int days) { return checkedTime - std::chrono::hours{24 * days}; };
        auto a = projectRecord("/a", {buildFolder("/a/x", 10)});
        auto b = projectRecord("/b", {buildFolder("/b/x", 10)}, 500);
        b.lastCommit = at(5);
        auto c = projectRecord("/c", {buildFolder("/c/x", 50)}, 100);
        auto d = projectRecord("/d", {buildFolder("/d/x", 5)}, 100);
        d.lastCommit = at(9);
        ProjectsWorld world;
        // Handed over in reverse order of the roots, so a tie that merely kept its incoming order
        // would put /b before /a and fail.
        world.checked({d, c, b, a});
        // The row's number is an index into ProjectSort::allCases, so the rows depend on the order
        // in which that list names its cases.
        world.model->setSort(ProjectSort{ProjectSort::allCases.at(static_cast<std::size_t>(sort))});
        QCOMPARE(velmora::test::roots(world.model->rows()), roots);
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ProjectsModel", velmora::test::ProjectsModelTests)
#include "ProjectsModelTests.moc"
