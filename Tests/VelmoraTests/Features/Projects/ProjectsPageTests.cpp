// The Projects page's controller over a real state and the model with a
// check the test drives: the load task and its key, the states below the
// header, the hero, notes and bar texts, the controls over a filter, and the
// review from the bar.
#include <fmt/format.h>

#include <atomic>
#include <thread>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "Features/Projects/ProjectsPageController.hpp"
#include "Features/Projects/ProjectsPageTexts.hpp"
#include "Model/ByteUnits.hpp"
#include "ProjectRecords.hpp"
#include "ScriptedProjectCheck.hpp"
#include "StateWorld.hpp"

namespace velmora::test {

namespace {



using Status = ProjectBuildFolder::Status;

// One fixed time is the clock of both the model and the page, so commit ages made with daysAgo
// come out the same on whatever day the tests run.
const UnusedDate projectsPageNow = UnusedDate{std::chrono::seconds{1'767'225'600}};

UnusedDate daysAgo(int days) {
    return projectsPageNow - std::chrono::hours{24 * days};
}

// Members are destroyed in reverse order: the page first, then the model it was given as a raw
// pointer, then the script and the state. Keep the page declared after the other three, or it
// would outlive something it points to.
struct PageWorld {
    explicit PageWorld(ProjectsModel::Recheck recheck = {}) {
        ProjectsModel::Environment environment;
        environment.check = script.check();
        // A test that passes no re-check gets one that approves each requested folder, so a review
        // then has nothing to leave out.
        environment.recheck = recheck ? std::move(recheck) : [](const auto&, const auto&, const auto&,
                                                                 const auto& requests) {
            ProjectBuildRecheck::Result result;
            for (const auto& request : requests) result.approved.push_back(request.folder);
            return result;
        };
        environment.now = [] { return projectsPageNow; };
        model = std::make_unique<ProjectsModel>(std::move(environment));
        page.setModel(model.get());
        page.setNow([] { return projectsPageNow; });
        // The scan id is set before the page gets the state, so the first key a test reads already
        // names scan A.
        world.state->setCurrentScanId("A");
        page.setAppState(world.state.get());
    }
    ~PageWorld() {
        // Checks the script still holds back are let go before the wait. waitForDone blocks until
        // the pool's work has ended, so a held check running there would keep this destructor from
        // returning.
        script.releaseAll();
        world.pool.waitForDone();
    }
    VelmoraAppState& state() { return *world.state; }

    // The page shown and its first check finished with these records.
    void listed(const ProjectsModel::Records& records, bool truncated = false, bool gitMissing = false) {
        // Read before the page is shown, because showing it is what starts the check. With no run
        // so far the index is 0, and run 0 is then the one waited for and finished.
        const auto index = script.runCount();
        page.setShown(true);
        QVERIFY(script.reached(index));
        script.finish(index, {records, truncated, gitMissing, false});
        QTRY_VERIFY(!model->isChecking());
    }

    StateWorld world;
    ScriptedProjectCheck script;
    std::unique_ptr<ProjectsModel> model;
    ProjectsPageController page;
};

// Four projects, one per case. App (200 days) and lib (91 days) lie past the 90-day idle limit and
// web (2 days) does not; these three have folders that can be picked, of 3000, 1000 and 500 bytes.
// The only folder of docs is tracked by git, so docs stays out of a select-all. Tests change
// entries by index, so the order matters.
ProjectsModel::Records repos() {
    auto idleApp = projectRecord("/h/p/app", {buildFolder("/h/p/app/node_modules", 3000)}, 9000);
    idleApp.lastCommit = daysAgo(200);
    auto idleLib = projectRecord("/h/q/lib", {buildFolder("/h/q/lib/target", 1000)}, 4000);
    idleLib.lastCommit = daysAgo(91);
    auto fresh = projectRecord("/h/p/web", {buildFolder("/h/p/web/.next", 500)}, 2000);
    fresh.lastCommit = daysAgo(2);
    auto tracked = projectRecord("/h/p/docs", {buildFolder("/h/p/docs/dist", 700, Status::tracked())}, 800);
    return {idleApp, idleLib, fresh, tracked};
}

// Expected sizes go through ByteUnits instead of being written out, so the tests pin the number of
// bytes and not the way a unit is printed.
QString projectsPageBytes(std::int64_t value) {
    return QString::fromStdString(ByteUnits::format(value, " "));
}

}  // namespace

// Each slot that needs a page builds its own PageWorld, so picks, filters and load counts do not
// carry over from one test to the next.
class ProjectsPageTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void loadKeyAndTheLoadTask() {
        PageWorld world;
        // The key joins scan id, index revision and whether a scan is running. A change of any of
        // the three starts the load task again while the page is shown and has a scan to show.
        QCOMPARE(world.page.key(), QStringLiteral("A|0|false"));
        QCOMPARE(world.page.loads(), 0);  // not shown yet
        world.page.setShown(true);
        QCOMPARE(world.page.loads(), 1);
        QVERIFY(world.script.reached(0));
        world.script.finish(0, {repos(), false, false, false});
        QTRY_VERIFY(!world.model->isChecking());

        // A scan starting: the key changes, no scan is shown and nothing loads.
        world.state().setWorkflow(WorkflowState::running(ScanWorkflowProgress{}));
        QCOMPARE(world.page.key(), QStringLiteral("A|0|true"));
        QVERIFY(!world.page.hasScan());
        QVERIFY(!world.page.showsBar());
        QVERIFY(!world.page.refreshEnabled());
        QCOMPARE(world.page.loads(), 1);
        // It ends: the task runs again (the model finds its results current).
        world.state().setWorkflow(WorkflowState::failed("Scan stopped."));
        QCOMPARE(world.page.loads(), 2);
        // Two loads but still one run: loads() counts how often the page's task started,
        // runCount() the checks that reached the script. A load on unchanged results costs no new
        // check.
        QCOMPARE(world.script.runCount(), 1u);
        // A reclaim raised the revision: the same scan is checked again.
        world.state().setIndexRevision(1);
        QCOMPARE(world.page.key(), QStringLiteral("A|1|false"));
        QCOMPARE(world.page.loads(), 3);
        QVERIFY(world.script.reached(1));
        QCOMPARE(world.script.run(1).scanId, std::string("A"));

        // Hidden, a key change loads nothing; shown again, it loads once.
        world.page.setShown(false);
        world.state().setCurrentScanId("B");
        QCOMPARE(world.page.loads(), 3);
        // The run for revision 1 was not finished here, nor is anything this last load starts; the
        // destructor of PageWorld releases what is still held.
        world.page.setShown(true);
        QCOMPARE(world.page.loads(), 4);
    }

    void noScanShowsNothingToListAndNoBar() {
        PageWorld world;
        // Without a scan the first part of the key is empty, and showing the page does not count
        // as a load.
        world.state().setCurrentScanId(std::nullopt);
        world.page.setShown(true);
        QVERIFY(!world.page.hasScan());
        QVERIFY(!world.page.refreshEnabled());
        QVERIFY(!world.page.showsBar());
        QCOMPARE(world.page.loads(), 0);
        QCOMPARE(world.page.key(), QStringLiteral("|0|false"));
    }

    void noRepositoriesShowTheLoadingCardThenTheEmptyCard() {
        PageWorld world;
        world.page.setShown(true);
        QCOMPARE(world.page.content(), QStringLiteral("loading"));
        QVERIFY(world.page.checking());
        QVERIFY(!world.page.refreshEnabled());
        // The time of the last check has no text until a first check has finished, so the header
        // stays blank while the loading card is up.
        QVERIFY(world.page.checkedText().isEmpty());
        QVERIFY(world.script.reached(0));
        world.script.finish(0, {});
        QTRY_COMPARE(world.page.content(), QStringLiteral("empty"));
        QVERIFY(world.page.refreshEnabled());
        QVERIFY(world.page.checkedText().startsWith(QStringLiteral("Checked ")));
    }

    void heroCountsAreGrouped() {
        PageWorld world;
        ProjectsModel::Records many;
        for (int i = 0; i < 1234; ++i) {
            std::vector<ProjectBuildFolder> folders;
            // Even numbers from 0 to 1232 get a folder, which makes 617 of the 1,234 projects, and
            // 617 folders of 10 bytes give the 6,170 expected below. The counts pass one thousand
            // so that the grouping comma shows.
            if (i % 2 == 0) folders.push_back(buildFolder(fmt::format("/h/r{:04}/target", i), 10));
            many.push_back(projectRecord(fmt::format("/h/r{:04}", i), folders));
        }
        world.listed(many);
        const auto hero = world.page.hero();
        QCOMPARE(at(hero, "repos").toString(), QStringLiteral("1,234 repos"));
        QCOMPARE(at(hero, "withBuild").toString(), QStringLiteral(", 617 with build output"));
        QCOMPARE(at(hero, "build").toString(), projectsPageBytes(6170));
        QVERIFY(at(hero, "canFree").toBool());
        QCOMPARE(static_cast<KeyedRowModel*>(world.page.rowsObject())->count(), 1234);
    }

    void notesBanner_data() {
        QTest::addColumn<bool>("truncated");
        QTest::addColumn<bool>("gitMissing");
        QTest::addColumn<QString>("notes");
        QTest::newRow("neither") << false << false << "";
        QTest::newRow("truncated") << true << false << "Showing the first 2,000 repos";
        QTest::newRow("git missing") << false << true << "git is not installed, so nothing can be freed";
        // With both flags set only the git note appears: a missing git stops freeing altogether,
        // so it outranks the note about a shortened list.
        QTest::newRow("both: only git") << true << true << "git is not installed, so nothing can be freed";
    }
    void notesBanner() {
        QFETCH(bool, truncated);
        QFETCH(bool, gitMissing);
        QFETCH(QString, notes);
        PageWorld world;
        // The truncated note follows the flag alone. The list here has just four records, yet the
        // text still speaks of 2,000.
        world.listed(repos(), truncated, gitMissing);
        QCOMPARE(world.page.notes(), notes);
    }

    void nothingFreeableHasNoCanFreeAndNeverABar() {
        PageWorld world;
        auto records = repos();
        // Each project is blocked in its own way: app is unverified, lib is still being checked,
        // the folder of web is in use and that of docs is tracked. A project left freeable here
        // would bring the bar back.
        records[0] = unverified(records[0]);
        records[1] = inPhase(records[1], ProjectRecord::Phase::checking);
        records[2].folders[0].status = Status::inUse({"next (9)"});
        world.listed(records);
        QVERIFY(!at(world.page.hero(), "canFree").toBool());
        QVERIFY(!world.page.showsBar());
        QVERIFY(!world.page.toggleAllEnabled());
        QCOMPARE(world.page.toggleAllText(), QStringLiteral("Select all"));
    }

    void aFilterMatchingNothingKeepsTheBarForHiddenPicks() {
        PageWorld world;
        world.listed(repos());
        world.page.setQuery(QStringLiteral("zzz"));
        QVERIFY(world.page.nothingMatches());
        // A filter without matches leaves the content at "list"; the empty card is for a check
        // that found no repositories.
        QCOMPARE(world.page.content(), QStringLiteral("list"));
        QVERIFY(!world.page.selectIdleEnabled());
        QVERIFY(!world.page.toggleAllEnabled());
        QCOMPARE(world.page.toggleAllText(), QStringLiteral("Select all"));
        // The bar depends on the whole list and not on the filtered rows. It stays up here
        // although no row is visible and nothing has been picked.
        QVERIFY(world.page.showsBar());
    }

    void selectIdleAndDeselectAllWorkOnTheVisibleRows() {
        PageWorld world;
        world.listed(repos());
        // Web is picked first to show that selectIdle replaces the selection instead of adding to
        // it. The filter "/p/" matches app, web and docs but not /h/q/lib, so app is the one
        // project both visible and idle.
        world.page.toggle(QStringLiteral("/h/p/web"));
        world.page.setQuery(QStringLiteral("/p/"));
        // Only the visible idle project; the hidden idle one and the fresh pick go.
        world.page.selectIdle();
        QCOMPARE(world.page.selected(), strings({"/h/p/app"}));
        QCOMPARE(world.model->summary().bytes, 3000);

        world.page.setQuery(QStringLiteral(""));
        world.page.toggleAll();
        // Docs is missing from the result because toggleAll takes only projects with something to
        // free.
        QCOMPARE(world.page.selected(), (strings({"/h/p/app", "/h/p/web", "/h/q/lib"})));
        QCOMPARE(world.page.toggleAllText(), QStringLiteral("Deselect all"));
        world.page.setQuery(QStringLiteral("lib"));
        // The label looks at the visible rows: lib is the only one and it is picked, so the button
        // offers to deselect. Pressing it drops lib alone, and the hidden picks app and web stay
        // with 3000 + 500 = 3500 bytes.
        QCOMPARE(world.page.toggleAllText(), QStringLiteral("Deselect all"));
        world.page.toggleAll();
        QCOMPARE(world.page.selected(), (strings({"/h/p/app", "/h/p/web"})));
        QCOMPARE(world.model->summary(), (ProjectSelection::Summary{3500, 2, 2}));
        QCOMPARE(world.page.selectIdleHelp(), QStringLiteral("Repos with no commit in 90 days"));
    }

    // A row asks whether it is picked or open; every change of either moves
    // the revision its bindings read.
    void rowsAskForTheirPickAndOpenState() {
        PageWorld world;
        world.listed(repos());
        const QString app = QStringLiteral("/h/p/app");
        QVERIFY(!world.page.isSelected(app));
        QVERIFY(!world.page.isExpanded(app));
        QSignalSpy changed(&world.page, &ProjectsPageController::changed);
        // The revision is compared as "greater than" and not by an exact step, so one action may
        // raise it more than once.
        int revision = world.page.revision();
        world.page.toggle(app);
        QVERIFY(world.page.isSelected(app));
        QVERIFY(!world.page.isSelected(QStringLiteral("/h/q/lib")));
        QVERIFY(!changed.isEmpty());
        QVERIFY(world.page.revision() > revision);
        revision = world.page.revision();
        world.page.toggleExpanded(app);
        QVERIFY(world.page.isExpanded(app));
        QVERIFY(world.page.revision() > revision);
        world.page.clearSelection();
        QVERIFY(!world.page.isSelected(app));
        // Picks and open rows are kept apart: clearing the selection leaves the row open. A root
        // that is not in the list simply counts as not picked.
        QVERIFY(world.page.isExpanded(app));
        QVERIFY(!world.page.isSelected(QStringLiteral("/nowhere")));
    }

    void selectionBarTexts() {
        PageWorld world;
        world.listed(repos());
        auto bar = world.page.bar();
        QVERIFY(at(bar, "nothingSelected").toBool());
        QCOMPARE(at(bar, "hint").toString(), QStringLiteral("Nothing selected. Click a row to pick its build folders."));
        QVERIFY(!at(bar, "reviewEnabled").toBool());
        world.page.toggle(QStringLiteral("/h/p/app"));
        world.page.toggle(QStringLiteral("/h/q/lib"));
        // bar() returns a map of values as they were at the call, so it has to be fetched again
        // after the toggles. The two picks add up to 3000 + 1000 = 4000 bytes.
        bar = world.page.bar();
        QVERIFY(!at(bar, "nothingSelected").toBool());
        QCOMPARE(at(bar, "bytes").toString(), projectsPageBytes(4000));
        QCOMPARE(at(bar, "counts").toString(), QStringLiteral("· 2 build folders in 2 projects"));
        QVERIFY(at(bar, "reviewEnabled").toBool());
        world.page.clearSelection();
        QVERIFY(at(world.page.bar(), "nothingSelected").toBool());
        QCOMPARE(world.model->summary(), ProjectSelection::Summary{});
    }

    void leftOutPillListsTheFirstSix() {
        std::vector<ProjectBuildRecheck::Refusal> refused;
        // Seven refusals, one more than the help text lists: the title still counts 7, while the
        // help stops after p6 and gives no hint of the rest.
        for (int i = 1; i <= 7; ++i) refused.push_back({fmt::format("/home/u/p{}/node_modules", i), "Already gone"});
        QCOMPARE(QString::fromStdString(ProjectsPageTexts::leftOutTitle(refused)), QStringLiteral("7 left out"));
        const auto help = QString::fromStdString(ProjectsPageTexts::leftOutHelp(refused, "/home/u"));
        QCOMPARE(help.split(QLatin1Char('\n')).size(), 6);
        QCOMPARE(help.split(QLatin1Char('\n')).first(), QStringLiteral("~/p1/node_modules: Already gone"));
        QVERIFY(!help.contains(QStringLiteral("p7")));
        // The home folder itself shortens to a bare "~", without a slash behind it.
        QCOMPARE(QString::fromStdString(ProjectsPageTexts::leftOutHelp({{"/home/u", "Not a project folder"}}, "/home/u")),
                 QStringLiteral("~: Not a project folder"));
    }

    void reviewFromTheBarPlansAndShowsWhatWasLeftOut() {
        // Holds the re-check back so the planning state can be seen. The re-check captures this by
        // reference from another thread, so it must stay declared before world, whose destructor
        // runs first.
        std::atomic<int> waiting{1};
        PageWorld world([&](const auto&, const auto&, const auto&, const auto& requests) {
            while (waiting.load() != 0) std::this_thread::yield();
            ProjectBuildRecheck::Result result;
            for (const auto& request : requests) result.refused.push_back({request.folder, "Already gone"});
            return result;
        });
        world.listed(repos());
        world.page.toggle(QStringLiteral("/h/p/app"));
        world.page.review();
        QVERIFY(at(world.page.bar(), "planning").toBool());
        QVERIFY(!at(world.page.bar(), "reviewEnabled").toBool());
        waiting = 0;
        QTRY_VERIFY(!at(world.page.bar(), "planning").toBool());
        const auto bar = world.page.bar();
        QVERIFY(at(bar, "hasLeftOut").toBool());
        QCOMPARE(at(bar, "leftOut").toString(), QStringLiteral("1 left out"));
        QCOMPARE(at(bar, "leftOutHelp").toString(), QStringLiteral("/h/p/app/node_modules: Already gone"));
        // The single requested folder was refused, so there is nothing to plan and no review sheet
        // opens; the bar is the place where the outcome shows.
        QVERIFY(!world.state().activeSheet());
    }

    void sortIndexFollowsTheModel() {
        PageWorld world;
        world.listed(repos());
        QCOMPARE(world.page.sortTitles(), (strings({"Build output", "Last commit", "Size"})));
        const auto options = world.page.sortOptions();
        QCOMPARE(options.size(), 3);
        for (int index = 0; index < options.size(); ++index) {
            // Each option's value equals its position, which is what lets setSortIndex take a
            // value straight from the control.
            QCOMPARE(at(options.at(index).toMap(), "value").toInt(), index);
            QCOMPARE(at(options.at(index).toMap(), "label").toString(), world.page.sortTitles().at(index));
        }
        world.page.setSortIndex(1);
        QCOMPARE(world.model->sort().value, ProjectSort::Case::lastCommit);
        QCOMPARE(world.page.sortIndex(), 1);
        // An index past the three options is ignored and the former sort stays, where clamping
        // would have given 2.
        world.page.setSortIndex(7);
        QCOMPARE(world.page.sortIndex(), 1);
        // Sorted by last commit the oldest leads: app at 200 days, against 91 for lib and 2 for
        // web.
        const auto first = static_cast<KeyedRowModel*>(world.page.rowsObject())->get(0);
        QCOMPARE(at(first, "root").toString(), QStringLiteral("/h/p/app"));
    }
};

}  // namespace velmora::test

// The test class carries Q_OBJECT inside a .cpp file, so the generated .moc file has to be
// included below it, or its meta-object code would be missing at link time.
VELMORA_APP_TEST("ProjectsPage", velmora::test::ProjectsPageTests)
#include "ProjectsPageTests.moc"
