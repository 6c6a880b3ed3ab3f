// Reclaim plans of the application state on a fixture index with whole,
// member, unreadable and agent rows: the one entry to the sheet
// (presentPlan), the reviews built on the worker pool (a build on the GUI
// thread is refused), the four builders and the row lookup, the consequence
// texts, an application's sources, the plan of an investigated folder, and
// the ids of the sheets.
#include <atomic>

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "Action/DestructiveConsequence.hpp"
#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "BuiltPlan.hpp"
#include "Design/Components/ConsequenceText.hpp"
#include "Design/Theme/Theme.hpp"
#include "DevCacheRows.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Investigation/GrowthExplanation.hpp"
#include "Protection/ProtectionStore.hpp"
#include "ScanFixture.hpp"
#include "State/AppSourceSlice.hpp"
#include "State/GuiThreadReadCheck.hpp"
#include "State/PlanReviews.hpp"
#include "State/ProtectionModel.hpp"
#include "State/ReclaimActivity.hpp"
#include "State/VelmoraAppState.hpp"
#include "Unused/UnusedStore.hpp"
#include "UnusedItemFixture.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"

namespace velmora::test {

namespace {

// Forwards to the shared row maker. Without members a row is planned as its own path; with members
// the plan lists the members in its place, as the pip row shows: .cache/pip becomes .cache/pip/a
// and .cache/pip/b.
DevCacheRecord row(std::string detector, std::string path, std::string safety, std::int64_t size,
                   std::optional<std::vector<std::string>> members = std::nullopt) {
    return devCacheRow(std::move(detector), std::move(path), std::move(safety), size, std::move(members));
}

// A home of real folders, an index whose scan "S" holds the rows, and the state on it.
struct PlanWorld {
    // The order of these members matters. h is computed from dir, and destruction runs backwards:
    // the state goes first, while the store, the pool and the folder it works on still exist.
    TempDir dir;
    TempDefaults files;
    // A pool of its own lets a test wait for exactly the builds of its state with waitForDone,
    // without touching Qt's global pool.
    QThreadPool pool;
    // The home folder handed to the state and also the only root of scan "S". Test paths given as
    // relative names are joined to it by path().
    std::string h = (dir.path() / "h").string();
    std::shared_ptr<IndexStore> store;
    std::unique_ptr<VelmoraAppState> state;

    // With recordingDocker the state gets its Docker from RecordingDocker::make, which a test
    // needs before it can set a refusal through RecordingDocker::of.
    explicit PlanWorld(bool recordingDocker = false) {
        // The folders have to exist, because presenting a plan sorts its paths into present and
        // gone ones. a/b/c and a/bc stand side by side so that a comparison by plain text prefix,
        // which would take a/bc for a place in a/b, shows up.
        for (const auto* folder : {"g1", "g2", "g3", ".cache/pip/a", ".cache/pip/b", "bad", ".claude/projects",
                                   ".claude/todos", "a/b/c", "a/bc", "odd/inside", "fast/inside", "zero"}) {
            std::filesystem::create_directories(dir.path() / "h" / folder);
        }
        writeFile(dir.path() / "h/odd/inside/file", "abc");
        writeFile(dir.path() / "h/fast/inside/file", "abc");
        store = std::make_shared<IndexStore>(dir.path() / "index.sqlite");
        // Everything goes into the index before the state is made: the scan's metadata, its
        // records, the completion mark 100 seconds after the start, then the cache rows. The
        // loadScan below therefore finds a finished scan with its rows.
        ScanSummaryStore::writeScanMetadata(*store, "S", dateFromUnix(1'800'000'000, 0), {h});
        writeRecords(*store, "S", h, 0, 2);
        ScanSummaryStore::markScanComplete(*store, "S", dateFromUnix(1'800'000'100, 0));
        for (const auto& record : rows()) DevCacheStore::write(*store, record);
        // The volumes and the Docker factory must be set here, since the environment is moved into
        // the state on construction.
        AppStateEnvironment environment{files.defaults(), h, &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        if (recordingDocker) environment.makeDocker = &RecordingDocker::make;
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        bool loaded = false;
        // The load answers through a callback, so the constructor runs the event loop until it
        // arrives or 30 seconds pass. Tests can then count on "S" being the current scan.
        state->loadScan("S", [&] { loaded = true; });
        if (!QTest::qWaitFor([&] { return loaded; }, 30000)) qWarning("the fixture scan did not load");
    }

    // The sizes and tiers are chosen for the sums and lookups below. The auto rows are bad 50, pip
    // 20, fast 5 and zero 0, so the auto tier comes to 75 bytes. a and a/b are nested to test
    // which row wins, and "sometimes" is a tier word that the node plans turn into confirm.
    std::vector<DevCacheRecord> rows() const {
        return {row("gradle", h + "/g1", "confirm", 100), row("gradle", h + "/g2", "confirm", 200),
                row("gradle", h + "/g3", "confirm", 300),
                row("pip", h + "/.cache/pip", "auto", 20, std::vector<std::string>{h + "/.cache/pip/a", h + "/.cache/pip/b"}),
                [&] {
                    // The member text is spoilt after the row is made, because the row maker takes
                    // a list of members and not raw text. Such a row still counts in the auto tier
                    // but gives a plan no items.
                    auto bad = row("bad", h + "/bad", "auto", 50);
                    bad.membersJSON = "not json";
                    return bad;
                }(),
                row("ClaudeCode", h + "/.claude", "confirm", 30,
                    std::vector<std::string>{h + "/.claude/projects", h + "/.claude/todos"}),
                row("outer", h + "/a", "confirm", 5), row("inner", h + "/a/b", "confirm", 5),
                row("odd", h + "/odd", "sometimes", 5), row("fast", h + "/fast", "auto", 5),
                row("zero", h + "/zero", "auto", 0)};
    }

    std::string path(const std::string& relative) const { return h + "/" + relative; }

    // Saves a list holding just these paths straight to the store, past the state's
    // ProtectionModel. The state learns of it when presentPlan reads the list again, which is why
    // some tests call presentPlan right after this only to refresh it.
    void protect(const std::vector<std::string>& paths) const {
        ProtectionList list;
        for (const auto& path : paths) list.add(path, ProtectionKind::protected_, {}, h);
        ProtectionStore(*store).save(list);
    }
};

std::vector<std::string> appStatePlansItemPaths(const std::vector<ReclaimPlanItem>& items) {
    std::vector<std::string> paths;
    for (const auto& item : items) paths.push_back(item.filePath().value_or(item.path));
    return paths;
}

// Builds a plan by hand, past the builders and their checks: the paths may be missing, protected
// or forbidden, and sorting them out is left to presentPlan. All plans made here share one id, so
// an id alone can't tell two of them apart. It is written in lower case, while sheet ids show it
// in upper case.
ReclaimPlan planOf(std::vector<std::string> paths) {
    ReclaimPlan plan{"0c4e9a1b-7d2f-4e8a-9b3c-5d6e7f8a9b0c", "S", {}, {}, {}, {}};
    for (const auto& path : paths) {
        plan.items.push_back({ReclaimPlanItem::fileURL(path), 1, ReclaimSafety::confirm,
                              CleanCommand::removeDirectory(), ReclaimSource::path("x")});
    }
    return plan;
}

AppRemovalPlan removal(std::string bundleId, std::string name) {
    AppRemovalPlan plan;
    plan.bundleId = std::move(bundleId);
    plan.displayName = std::move(name);
    return plan;
}

// Atomic because the count may be raised from a pool thread. It lives outside the test class
// because the handler is installed as a plain function pointer, which can't carry captured state.
std::atomic<int> refusedReads{0};

void countRefusal() {
    ++refusedReads;
}

// Null means either that no sheet is open or that the open one is not a plan sheet, such as an
// application's removal. The pointer leads into the state's active sheet, so fetch it again after
// each change of sheet.
const ReclaimPlan* shownPlan(const VelmoraAppState& state) {
    if (!state.activeSheet()) return nullptr;
    const auto* sheet = std::get_if<ActiveSheet::Plan>(&state.activeSheet()->value);
    return sheet ? &sheet->plan : nullptr;
}

}  // namespace

// Qt Test runs each private slot as one test. No fixture is shared: a slot that needs an index
// makes its own PlanWorld. What is process-wide, the ReclaimActivity session and the
// GuiThreadReadCheck handler, is put back by the slot that changed it.
class AppStatePlansTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void presentPlan() {
        std::vector<std::string> many;
        // One path more than the 5000 up to which presentPlan looks at the disk. None of them
        // exists, so whether the look took place can be read from the counts: 5000 paths give 0
        // items and 5000 gone, 5001 paths give 5001 items and 0 gone.
        for (int i = 0; i < 5001; ++i) many.push_back("/nonexistent-velmora/" + std::to_string(i));
        struct Row {
            const char* name;
            std::optional<std::vector<std::string>> items;  // none: no plan
            bool cleanupRuns;
            bool opens;
            // The last three are the sizes expected in the shown plan: items still to reclaim,
            // items no longer on disk, and items withheld by protection. They are not read for
            // rows that open no sheet or have a running cleanup.
            std::size_t items_;
            std::size_t gone;
            std::size_t withheld;
        };
        // g1/x does not exist, yet "all protected" expects 2 withheld and 0 gone: protection
        // decides before the disk is looked at. That row also shows that a plan with nothing left
        // to reclaim still opens its sheet, while a plan that was empty from the start does not.
        const std::vector<Row> rows{
            {"no plan", std::nullopt, false, false, 0, 0, 0},
            {"a running cleanup wins", std::vector<std::string>{"g1"}, true, true, 0, 0, 0},
            {"all protected", std::vector<std::string>{"g1/x", "g1"}, false, true, 0, 0, 2},
            {"empty", std::vector<std::string>{}, false, false, 0, 0, 0},
            {"5000 items are checked", std::vector<std::string>(many.begin(), many.begin() + 5000), false, true, 0,
             5000, 0},
            {"5001 items are not", many, false, true, 5001, 0, 0},
            {"present and gone items", std::vector<std::string>{"g2", "gone"}, false, true, 1,
             1, 0},
        };
        for (const auto& row : rows) {
            // A new world for each row, so that neither an open sheet nor a reloaded protected
            // list carries over to the next.
            PlanWorld world;
            auto& state = *world.state;
            // Saved after the state has loaded, so the model does not know of it yet. A reading of
            // the list during presentPlan would change the revision taken on the next line, which
            // is how the running-cleanup row proves that none took place.
            world.protect({world.path("g1")});
            const auto revision = state.protection().revision();
            const ReclaimPlan running = planOf({world.path("g3")});
            if (row.cleanupRuns) {
                // A busy cleanup of an application's removal.
                auto cleanup = ReclaimSession::make(running, removal("org.example", "Example"));
                cleanup->setBusy(ReclaimSession::Busy::running);
                // The activity is shared by the whole process, not owned by this state, and
                // presentPlan consults it before anything else.
                ReclaimActivity::shared().setSession(cleanup);
            }
            QSignalSpy sheets(&state, &VelmoraAppState::activeSheetChanged);
            std::optional<ReclaimPlan> plan;
            if (row.items) {
                std::vector<std::string> paths;
                // Names without a leading slash are taken relative to the fixture's home; the long
                // list of missing paths is absolute already.
                for (const auto& item : *row.items) paths.push_back(item.starts_with('/') ? item : world.path(item));
                plan = planOf(paths);
            }
            state.presentPlan(plan);
            // The session is removed before the checks, because a failing QVERIFY2 returns from
            // the slot at once and the busy session would then reach later tests.
            ReclaimActivity::shared().setSession(nullptr);
            QVERIFY2(sheets.count() == (row.opens ? 1 : 0), row.name);
            // The plan handed in and the running one have the same id, so it is the "appremoval-"
            // prefix that tells the running removal from a new plan sheet.
            if (row.cleanupRuns) {
                // The running removal shows again, and the protected list was not read.
                QVERIFY2(state.activeSheet()->id() == "appremoval-0C4E9A1B-7D2F-4E8A-9B3C-5D6E7F8A9B0C",
                         row.name);
                QVERIFY2(state.protection().revision() == revision, row.name);
                continue;
            }
            // This is checked before the rows without a sheet are skipped: the protected list is
            // read again even when there is no plan or an empty one.
            QVERIFY2(state.protection().list().protectedPaths() == std::vector<std::string>{world.path("g1")}, row.name);
            if (!row.opens) continue;
            const auto* shown = shownPlan(state);
            QVERIFY2(shown != nullptr, row.name);
            QVERIFY2(shown->items.size() == row.items_, row.name);
            QVERIFY2(shown->alreadyGone.size() == row.gone, row.name);
            QVERIFY2(shown->protectedItems.size() == row.withheld, row.name);
        }
    }

    // The sheet's gate runs again on every plan it is handed: a place never
    // reclaimed leaves with its sentence, a path protected after the plan was
    // built is withheld, the rest keeps its order, and the caller's plan stays
    // as it was (the Storage Map presents its kept preview again).
    void presentPlanChecksAgain() {
        PlanWorld world;
        auto& state = *world.state;
        // SQLite keeps its write-ahead log in a file beside the database with this suffix, so the
        // rule must cover more than the database path itself.
        const std::string wal = world.store->databasePath() + "-wal";
        // The refused and the protected path stand between two that may stay, so the check of g2,
        // g3 below also proves that taking items out does not reorder the rest.
        const auto plan =
            std::optional<ReclaimPlan>(planOf({world.path("g2"), wal, world.path("g1/x"), world.path("g3")}));
        const auto built = plan;
        world.protect({world.path("g1")});
        // The first round reads a list that is new to the state, the second one it already holds.
        // Both must give the same result from the same plan, which fails if the first call altered
        // the plan.
        for (int time = 0; time < 2; ++time) {
            // Closing the sheet first makes sure that the plan examined below was opened by this
            // call and not by the round before.
            state.setActiveSheet(std::nullopt);
            state.presentPlan(plan);
            QCOMPARE(plan, built);
            const auto* shown = shownPlan(state);
            QVERIFY(shown != nullptr);
            QCOMPARE(shown->id, built->id);
            QCOMPARE(appStatePlansItemPaths(shown->items),
                     (std::vector<std::string>{world.path("g2"), world.path("g3")}));
            QCOMPARE(shown->neverReclaimed,
                     (std::vector<LeftOutPath>{{wal, "Velmora's own index is never reclaimed by Velmora."}}));
            QCOMPARE(shown->protectedItems.size(), std::size_t(1));
            // The withheld entry keeps the item unchanged, index 2 of the built plan, and names
            // the protected place that caused it: g1, although the item is g1/x.
            QCOMPARE(shown->protectedItems[0].item, built->items[2]);
            QCOMPARE(shown->protectedItems[0].protectedPath, std::optional<std::string>(world.path("g1")));
        }
    }

    // Docker's prune in a plan of several caches while its engine is not
    // running: the prune is left out with the reason, the caches stay
    // planned; with the engine running it stays.
    void aStoppedEnginesPruneIsLeftOutOfThePlan() {
        PlanWorld world(true);
        auto& state = *world.state;
        auto plan = planOf({world.path("g2"), world.path("g3")});
        ReclaimPlanItem prune{"docker://local/images", 7, ReclaimSafety::auto_,
                              CleanCommand::shellCommand("docker", {"image", "prune", "-f"}),
                              ReclaimSource::devCache("Docker")};
        plan.items.insert(plan.items.begin() + 1, prune);
        // Must be set before presentPlan, which asks the engine while it prepares the sheet. The
        // sheet passes this text on word for word as the reason.
        RecordingDocker::of(state).refusal = "Docker Desktop is not running. Start it, then check again.";
        state.presentPlan(plan);
        const auto* shown = shownPlan(state);
        QVERIFY(shown != nullptr);
        QCOMPARE(appStatePlansItemPaths(shown->items),
                 (std::vector<std::string>{world.path("g2"), world.path("g3")}));
        QCOMPARE(shown->neverReclaimed,
                 (std::vector<LeftOutPath>{
                     {"docker://local/images", "Docker Desktop is not running. Start it, then check again."}}));

        // The same plan is presented once more. The prune comes back, since it was left out of the
        // shown copy and not of the caller's plan, and the answer about the engine is asked for
        // anew.
        RecordingDocker::of(state).refusal.reset();
        state.setActiveSheet(std::nullopt);
        state.presentPlan(plan);
        QVERIFY(shownPlan(state) != nullptr);
        QCOMPARE(shownPlan(state)->items.size(), std::size_t(3));
        QVERIFY(shownPlan(state)->neverReclaimed.empty());
    }

    // The list read afresh differs (another window protected a folder) and
    // the view whose plan is presented drops it as the list changes, as the
    // Storage Map's preview does: the sheet opens with the plan all the same.
    void aPlanItsViewDropsOnTheReloadStillOpens() {
        PlanWorld world;
        auto& state = *world.state;
        // g1/x is there to be withheld once the list has been read: the count at the end shows
        // that the sheet used the new list although the preview was gone by then.
        std::optional<ReclaimPlan> preview = planOf({world.path("g2"), world.path("g1/x")});
        QObject view;
        // The lambda empties the very optional that is being presented, in the middle of the
        // presentPlan call. Whatever presentPlan still needs from its argument has to be held
        // separately before the list is reloaded. The view is the context object and is destroyed
        // before preview, which ends the connection in time.
        QObject::connect(&state.protection(), &ProtectionModel::listChanged, &view, [&] { preview.reset(); });
        world.protect({world.path("g1")});
        state.setActiveSheet(std::nullopt);
        state.presentPlan(preview);
        // Proves that the signal really came during the call; without it the test would pass
        // without having tried the case.
        QVERIFY(!preview);
        const auto* shown = shownPlan(state);
        QVERIFY(shown != nullptr);
        QCOMPARE(appStatePlansItemPaths(shown->items), std::vector<std::string>{world.path("g2")});
        QCOMPARE(shown->protectedItems.size(), std::size_t(1));
    }

    void devCachePlans() {
        PlanWorld world;
        auto& state = *world.state;
        const auto& p = [&](const char* relative) { return world.path(relative); };
        struct Row {
            const char* name;
            std::set<std::string> paths;
            // None means that no plan comes back at all, which is different from a plan without
            // items.
            std::optional<std::vector<std::string>> items;
        };
        const std::vector<Row> rows{
            {"two rows of one detector, not the third", {p("g1"), p("g2")},
             std::vector<std::string>{p("g1"), p("g2")}},
            {"a grouped row gives its members", {p(".cache/pip")},
             std::vector<std::string>{p(".cache/pip/a"), p(".cache/pip/b")}},
            {"an unreadable row alone gives nothing", {p("bad")}, std::nullopt},
            {"no path", {}, std::nullopt},
            {"an unknown path", {p("nowhere")}, std::nullopt},
        };
        for (const auto& row : rows) {
            // The build is handed over as a function and run by built() on the state's pool,
            // because the builder's reads are refused on the GUI thread.
            const auto plan = built(
                state, [&](const AppPlanBuilder& plans) { return plans.planForDevCachePaths(row.paths); });
            QVERIFY2(plan.has_value() == row.items.has_value(), row.name);
            if (plan) {
                // The expected lists are written in path order, while the builder has an order of
                // its own, so the result is sorted before it is compared.
                auto paths = appStatePlansItemPaths(plan->items);
                std::sort(paths.begin(), paths.end());
                QVERIFY2(paths == *row.items, row.name);
                QVERIFY2(plan->scanId == "S" && plan->alreadyGone.empty(), row.name);
            }
        }
        // The auto tier: rows above 0 bytes in the rows' order (largest first
        // from the index), and the one-click plan over them.
        std::vector<std::string> autoPaths;
        for (const auto& cache : state.autoTierCaches()) autoPaths.push_back(cache.path);
        QCOMPARE(autoPaths, (std::vector<std::string>{p("bad"), p(".cache/pip"), p("fast")}));
        // The 50 bytes of the unreadable row are part of this sum, although the one-click plan
        // below holds nothing from it: that plan has three items from two of the three rows.
        QCOMPARE(state.safeToReclaimBytes(), std::int64_t(20 + 50 + 5));
        QCOMPARE(appStatePlansItemPaths(built(state, PlanReviews::autoTier(state))->items),
                 (std::vector<std::string>{p("fast"), p(".cache/pip/a"), p(".cache/pip/b")}));
        // One member protected: the row still counts in full; the whole row protected: it does not.
        world.protect({p(".cache/pip/a")});
        // Presents nothing and opens no sheet; the call serves to make the state read the
        // protected list from the store again. Without it the sums below would still follow the
        // old list.
        state.presentPlan(std::nullopt);
        QCOMPARE(state.safeToReclaimBytes(), std::int64_t(20 + 50 + 5));
        world.protect({p(".cache/pip")});
        state.presentPlan(std::nullopt);
        QCOMPARE(state.safeToReclaimBytes(), std::int64_t(50 + 5));
        // No current scan: no plan.
        state.setCurrentScanId(std::nullopt);
        QVERIFY(!built(state,
                       [&](const AppPlanBuilder& plans) { return plans.planForDevCachePaths({p("g1")}); }));
        QVERIFY(!built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForFiles({{p("g1"), 1}});
        }));
    }

    // A review builds its plan on the worker pool and presents it when it
    // lands: nothing opens before, only the newest review's answer counts, a
    // scan opened meanwhile drops it, and a review that plans nothing opens
    // no sheet.
    void reviewsPresentTheNewestAnswer() {
        PlanWorld world;
        auto& state = *world.state;
        const auto& p = [&](const char* relative) { return world.path(relative); };
        using Answer = PlanReviews::Answer;
        const auto cache = [&](const char* relative) -> PlanReviews::Build {
            // The path is copied into the closure, since the build runs later and on another
            // thread.
            return [path = p(relative)](const AppPlanBuilder& plans) {
                // Never on the GUI thread: that is what the pool is for.
                if (GuiThreadReadCheck::onGuiThread()) return std::optional<ReclaimPlan>();
                return plans.planForDevCachePaths({path});
            };
        };
        struct Row {
            const char* name;
            std::vector<const char*> requests;  // in order; "switch" opens no scan in between
            std::vector<Answer> answers;        // each request's own answer
            std::optional<std::string> shown;   // the one sheet's only item
        };
        // A "switch" sends no review and so has no answer: {"g1", "switch"} expects one answer for
        // two steps. In the third row the newer review finds nothing, yet the older one is still
        // dropped and its finished plan must not open in its place.
        const std::vector<Row> rows{
            {"one review", {"g1"}, {Answer::presented}, p("g1")},
            {"the newer review wins", {"g1", "g2"}, {Answer::dropped, Answer::presented}, p("g2")},
            {"a newer review of nothing wins too",
             {"g1", "nowhere"},
             {Answer::dropped, Answer::none},
             std::nullopt},
            {"another scan drops it", {"g1", "switch"}, {Answer::dropped}, std::nullopt},
        };
        for (const auto& row : rows) {
            state.setActiveSheet(std::nullopt);
            // A row with a switch leaves the state without a scan, so "S" is loaded again for a
            // row that follows one.
            if (!state.currentScanId()) {
                bool loaded = false;
                state.loadScan("S", [&] { loaded = true; });
                QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000));
            }
            // Made after the sheet is closed and the scan is loaded, so that it counts only what
            // the reviews open.
            QSignalSpy sheets(&state, &VelmoraAppState::activeSheetChanged);
            std::vector<std::optional<Answer>> answers;
            for (const auto* request : row.requests) {
                if (std::string(request) == "switch") {
                    state.setCurrentScanId(std::nullopt);
                    continue;
                }
                // The callback gets the index by value and reaches the vector by reference. A
                // pointer to the element would not do, because a later emplace_back may move the
                // elements.
                const std::size_t index = answers.size();
                answers.emplace_back();
                PlanReviews::of(state).review(cache(request),
                                              [&answers, index](Answer answer) { answers[index] = answer; });
            }
            // No events have been processed since the requests were sent, so a sheet open at this
            // point would mean that a review had built its plan on the spot.
            QVERIFY2(sheets.isEmpty(), row.name);
            QVERIFY2(QTest::qWaitFor(
                         [&] {
                             return std::all_of(answers.begin(), answers.end(),
                                                [](auto& a) { return a.has_value(); });
                         },
                         30000),
                     row.name);
            // All answers are in, but an older build may still be running. Waiting for the pool
            // and then delivering the pending events gives a dropped plan its chance to open a
            // sheet by mistake, which the count below would show.
            world.pool.waitForDone();
            QCoreApplication::processEvents();
            for (std::size_t i = 0; i < answers.size(); ++i)
                QVERIFY2(*answers[i] == row.answers[i], row.name);
            QVERIFY2(sheets.count() == (row.shown ? 1 : 0), row.name);
            if (row.shown) {
                const auto* shown = shownPlan(state);
                QVERIFY2(
                    shown && appStatePlansItemPaths(shown->items) == std::vector<std::string>{*row.shown},
                    row.name);
            }
        }
    }

    // The check the test runners install holds the pages' plan builds off
    // the GUI thread: a build made there is refused (counted here, so that
    // the plan can still be compared), the same build on the pool is not.
    void aPlanBuiltOnTheGuiThreadIsRefused() {
        PlanWorld world;
        auto& state = *world.state;
        const PlanReviews::Build build = [path = world.path("g1")](const AppPlanBuilder& plans) {
            return plans.planForDevCachePaths({path});
        };
        // install returns the handler that was in place. The replacement only counts and lets the
        // build go on, so the refused build still returns a plan to compare.
        const auto previous = GuiThreadReadCheck::install(&countRefusal);
        refusedReads = 0;
        // Called directly, so it runs on the thread of the test, which is the GUI thread.
        const auto onGuiThread = build(PlanReviews::builder(state));
        // exchange reads the count and sets it back to 0 in one step, which keeps the refusals of
        // this build out of the count for the pool.
        const int refusedOnGuiThread = refusedReads.exchange(0);
        const auto onPool = built(state, build);
        const int refusedOnPool = refusedReads.exchange(0);
        // Put back before the first check, since a failed check leaves the slot and the counting
        // handler would otherwise stay for the tests that follow.
        GuiThreadReadCheck::install(previous);
        // Only more than zero is asked for: the exact number depends on how many reads the builder
        // makes.
        QVERIFY(refusedOnGuiThread > 0);
        QCOMPARE(refusedOnPool, 0);
        QVERIFY(onGuiThread && onPool);
        QCOMPARE(appStatePlansItemPaths(onPool->items), std::vector<std::string>{world.path("g1")});
        QCOMPARE(appStatePlansItemPaths(onGuiThread->items), appStatePlansItemPaths(onPool->items));
    }

    void rowsThatHoldAPath() {
        PlanWorld world;
        auto& state = *world.state;
        const auto& p = [&](const char* relative) { return world.path(relative); };
        // The deepest row that holds the path wins: a/b/c belongs to a/b, but a/bc only to a,
        // because names are compared whole. An ordinary row answers for anything below it, whether
        // it exists or not. The agent row answers for itself and its members but not for places
        // under a member, and the unreadable row does not answer even for its own path.
        const std::vector<std::pair<std::string, std::optional<std::string>>> rows{
            {p("a/b"), p("a/b")},
            {p("a/bc"), p("a")},
            {p("a/b/c"), p("a/b")},
            {p("g1/deep/er"), p("g1")},
            {p(".cache/pip/a/x"), p(".cache/pip")},
            {p(".claude"), p(".claude")},
            {p(".claude/todos"), p(".claude")},
            {p(".claude/todos/one"), std::nullopt},
            {p("bad"), std::nullopt},
            {p("elsewhere"), std::nullopt},
        };
        for (const auto& [path, expected] : rows) {
            const auto found = state.devCache(path);
            QVERIFY2((found ? std::optional<std::string>(found->path) : std::nullopt) == expected, path.c_str());
        }
    }

    void nodeAndFilePlans() {
        PlanWorld world;
        auto& state = *world.state;
        const auto& p = [&](const char* relative) { return world.path(relative); };
        // A node inside an ordinary row is re-tagged with the row's tier.
        for (const auto& [node, tier] : std::vector<std::pair<std::string, ReclaimSafety>>{
                 {p("odd/inside"), ReclaimSafety::confirm}, {p("fast/inside"), ReclaimSafety::auto_}}) {
            // The size is the caller's and is taken as given: the file inside has 3 bytes, yet the
            // item must carry 1,000,000.
            const auto plan = built(
                state, [&](const AppPlanBuilder& plans) { return plans.planForNodePath(node, 1'000'000); });
            QVERIFY(plan.has_value());
            QCOMPARE(plan->items.size(), std::size_t(1));
            const auto& item = plan->items.front();
            QCOMPARE(item.filePath(), std::optional<std::string>(node));
            QCOMPARE(item.safety, tier);
            QCOMPARE(item.sizeBytes, std::int64_t(1'000'000));
            QCOMPARE(item.cleanCommand, CleanCommand::removeDirectory());
            // The item names the detector of the row it lies in, not the folder that was asked
            // for.
            QCOMPARE(item.source, ReclaimSource::devCache(node == p("odd/inside") ? "odd" : "fast"));
        }
        // An agent row: a member alone, never a place under it.
        const auto member = built(
            state, [&](const AppPlanBuilder& plans) { return plans.planForNodePath(p(".claude/todos"), 1); });
        QVERIFY(member.has_value());
        QCOMPARE(appStatePlansItemPaths(member->items), std::vector<std::string>{p(".claude/todos")});
        // .claude/other lies in the agent row's folder but is not among its members, so the row
        // must not lend it a plan.
        QVERIFY(!built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForNodePath(p(".claude/other"), 1);
        }));
        // The row itself, and a place in no row.
        QCOMPARE(
            appStatePlansItemPaths(
                built(state, [&](const AppPlanBuilder& plans) { return plans.planForNodePath(p("g2"), 1); })
                    ->items),
            std::vector<std::string>{p("g2")});
        // Unlike planForFiles, which takes odd/inside/file on its own, a node plan needs a cache
        // row that holds the path.
        QVERIFY(!built(
            state, [&](const AppPlanBuilder& plans) { return plans.planForNodePath(p("elsewhere/x"), 1); }));

        // Files: the larger size of a path listed twice.
        const auto files = built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForFiles({{p("odd/inside/file"), 10}, {p("odd/inside/file"), 20}});
        });
        QVERIFY(files.has_value());
        QCOMPARE(files->items.back().sizeBytes, std::int64_t(20));
        QVERIFY(!built(state, [&](const AppPlanBuilder& plans) { return plans.planForFiles({}); }));
    }

    // Two functions are compared: for a destructive row both give the same warning, while for a
    // confirm row only rowConsequenceText has something to say.
    void consequenceTexts() {
        PlanWorld world;
        const auto& p = [&](const char* relative) { return world.path(relative); };
        const auto destructive = row("gradle", p("g1"), "destructive", 10);
        const auto warning = consequenceText(destructive);
        QVERIFY(warning && !warning->empty());
        QCOMPARE(rowConsequenceText(destructive), warning);
        // The unknown tier word stays without a text, just like auto, although a plan treats an
        // unknown word as confirm.
        for (const auto& quiet : {row("gradle", p("g1"), "auto", 10), row("gradle", p("g1"), "unknown", 10)}) {
            QVERIFY(!rowConsequenceText(quiet));
            QVERIFY(!consequenceText(quiet));
        }
        // A confirm row says what its detector's path costs, when the detector has a text.
        const auto confirm = row("gradle", p("g1"), "confirm", 10);
        QVERIFY(!consequenceText(confirm));
        // Compared as optionals, so the check also holds for a detector that has no text: both
        // sides are then empty.
        QCOMPARE(rowConsequenceText(confirm), DestructiveConsequence::devCacheConsequence("gradle", p("g1")));
        // A grouped row speaks of its first member.
        const auto grouped = row("ClaudeCode", p(".claude"), "destructive", 10,
                                 std::vector<std::string>{p(".claude/projects"), p(".claude/todos")});
        QVERIFY(rowConsequenceText(grouped).has_value());
    }

    void applicationSources() {
        struct Row {
            const char* breakdown;
            std::vector<AppSourceSlice> slices;
        };
        // Binary comes first even when it is the smallest, as in the second row with 1 byte. Zero
        // and negative amounts and values that are not numbers are dropped, and fractions are cut
        // off: 4.9 becomes 4. Text that is not a JSON object gives no slices and no error.
        const std::vector<Row> rows{
            {R"({"cache":0,"binary":10,"zeta":5,"alpha":7})", {{"binary", 10}, {"alpha", 7}, {"zeta", 5}}},
            {R"({"logs":3,"binary":1,"other":2,"container":4.9,"name":"x","webkit":-1})",
             {{"binary", 1}, {"container", 4}, {"logs", 3}, {"other", 2}}},
            {"", {}},
            {"{", {}},
            {"[1,2]", {}},
            {"{}", {}},
        };
        for (const auto& row : rows) {
            AppRollup rollup;
            rollup.breakdownJSON = row.breakdown;
            QVERIFY2(sourceSlices(rollup) == row.slices, row.breakdown);
        }
        AppRollup rollup;
        rollup.breakdownJSON = R"({"cache":4,"binary":10,"zeta":5})";
        QCOMPARE(binaryBytes(rollup), std::int64_t(10));
        const auto segments = barSegments(rollup);
        // cache with 4 stands before zeta with 5, so the segments are not ordered by size. zeta is
        // not a known source and takes the colour of "other", but it keeps its own name and its
        // own segment.
        QCOMPARE(segments.size(), std::size_t(3));
        QCOMPARE(segments[0], (BarSegment{"binary", 10.0, Theme::color("srcBinary"), 1.0}));
        QCOMPARE(segments[1], (BarSegment{"cache", 4.0, Theme::color("srcCache"), 1.0}));
        QCOMPARE(segments[2], (BarSegment{"zeta", 5.0, Theme::color("srcOther"), 1.0}));
        // An unreadable breakdown counts as 0 bytes and draws no bar, the same as an application
        // without one.
        rollup.breakdownJSON = "nope";
        QCOMPARE(binaryBytes(rollup), std::int64_t(0));
        QVERIFY(barSegments(rollup).empty());
        QCOMPARE(AppSourceSlice::label("httpStorage"), std::string("HTTP storage"));
        QCOMPARE(AppSourceSlice::label("mystery"), std::string("mystery"));
        QCOMPARE(AppSourceSlice::color("logs"), QColor(242, 85, 122));
        // Here a Flatpak app's data folder is its container, and the legend names only what apps hold.
        QCOMPARE(AppSourceSlice::label("container"), std::string("App data"));
        // Passing the words explicitly tests the macOS wording on whichever platform the test
        // runs; the call without them uses the wording of the system.
        QCOMPARE(AppSourceSlice::label("container", PlatformWords::macOS()), std::string("Containers"));
        const auto legendLabels = [](const PlatformWords& words) {
            std::vector<std::string> labels;
            for (const auto& entry : AppSourceSlice::headlineLegend(words)) labels.push_back(entry.first);
            return labels;
        };
        QCOMPARE(legendLabels(PlatformWords::system()),
                 (std::vector<std::string>{"Binary", "App data", "Other"}));
        QCOMPARE(
            legendLabels(PlatformWords::macOS()),
            (std::vector<std::string>{"Binary", "Containers", "Application Support", "Caches", "Other"}));
        // Index 1 is the container entry in both legends above, "App data" or "Containers"; its
        // colour does not depend on the wording.
        QCOMPARE(AppSourceSlice::headlineLegend()[1].second, Theme::color("srcContainer"));
    }

    // The plan of an investigated folder: developer-cache items at or under
    // it (every one for "/", a member of a wider row alone, a sibling whose
    // name only begins like it left out), then the unused items; the folder's
    // own plan when only an enclosing item is known; no plan for nothing.
    void planForInvestigation() {
        PlanWorld world;
        auto& state = *world.state;
        // The key and the path are the same here. The title and the size stay unset, because the
        // plans are checked by what the key finds in the index.
        auto candidate = [](ReclaimableSource source, const std::string& key) {
            InvestigationReclaimable made;
            made.source = source;
            made.planKey = key;
            made.path = key;
            return made;
        };
        auto folder = [](const std::string& path, std::vector<InvestigationReclaimable> reclaimable) {
            FolderInvestigation made;
            made.path = path;
            made.isIndexed = true;
            made.totalBytes = 5;
            made.reclaimable = std::move(reclaimable);
            return made;
        };
        const auto g1 = candidate(ReclaimableSource::devCache, world.path("g1"));
        const auto g2 = candidate(ReclaimableSource::devCache, world.path("g2"));
        const auto pip = candidate(ReclaimableSource::devCache, world.path(".cache/pip"));

        // "/" needs attention in a test for "under this folder": appending a slash to it gives
        // "//", with which no path begins, so every cache would be missed.
        const auto root = built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForInvestigation(folder("/", {g1, g2}));
        });
        QVERIFY(root.has_value());
        auto rootPaths = appStatePlansItemPaths(root->items);
        std::sort(rootPaths.begin(), rootPaths.end());  // in the builder's order
        QCOMPARE(rootPaths, (std::vector<std::string>{world.path("g1"), world.path("g2")}));
        QCOMPARE(root->scanId, std::string("S"));
        QVERIFY(root->alreadyGone.empty() && root->protectedItems.empty());
        const auto again = built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForInvestigation(folder("/", {g1, g2}));
        });
        // Each build gets a fresh id even for equal content. Sheet ids are made from it, so two
        // plans are never taken for the same sheet.
        QVERIFY(again->id != root->id);

        // The candidate is the whole pip row, which would give two items. The folder asked for is
        // one of its members, so the plan is narrowed to that one.
        const auto member = built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForInvestigation(folder(world.path(".cache/pip/a"), {pip}));
        });
        QCOMPARE(appStatePlansItemPaths(member->items), std::vector<std::string>{world.path(".cache/pip/a")});
        // "g" is not a folder holding "g1".
        QVERIFY(!built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForInvestigation(folder(world.path("g"), {g1}));
        }));
        // zero is itself the path of a cache row, yet there is no plan: the builder goes by the
        // candidates of the investigation and does not search the index for others.
        QVERIFY(!built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForInvestigation(folder(world.path("zero"), {}));
        }));

        // Only an enclosing item: the single-path plan of the folder itself.
        auto inside = folder(world.path("a/b/c"), {});
        // The row a/b is wider than the folder. The plan must name a/b/c alone, or reclaiming the
        // folder would also take what lies beside it in a/b.
        inside.enclosing = candidate(ReclaimableSource::devCache, world.path("a/b"));
        const auto enclosed =
            built(state, [&](const AppPlanBuilder& plans) { return plans.planForInvestigation(inside); });
        QVERIFY(enclosed.has_value());
        QVERIFY(!enclosed->items.empty());
        QCOMPARE(enclosed->items.front().filePath().value_or(""), world.path("a/b/c"));

        // Unused candidates: their builder's scan id; with developer-cache
        // candidates, the caches' items first, then the unused ones.
        UnusedReport report;
        report.summary.scanId = "S";
        report.items = {plainItem(UnusedKind::neverOpenedDownload, world.path("g3"), 9)};
        report.summary.itemCount = 1;
        // Written after the scan was loaded and not loaded again: the unused builder finds the
        // report in the store when the plan is built.
        UnusedStore::writeUnusedReport(*world.store, report);
        const auto g3 = candidate(ReclaimableSource::unused, world.path("g3"));
        const auto unusedOnly = built(state, [&](const AppPlanBuilder& plans) {
            return plans.planForInvestigation(folder(world.h, {g3}));
        });
        QVERIFY(unusedOnly.has_value());
        QCOMPARE(unusedOnly->scanId, std::string("S"));
        QCOMPARE(appStatePlansItemPaths(unusedOnly->items), std::vector<std::string>{world.path("g3")});
        const auto both = built(state, [&](const AppPlanBuilder& plans) {
            // The unused candidate is given first and the cache second, so the expected order g1,
            // g3 can't come from the order of the input.
            return plans.planForInvestigation(folder(world.h, {g3, g1}));
        });
        QCOMPARE(appStatePlansItemPaths(both->items),
                 (std::vector<std::string>{world.path("g1"), world.path("g3")}));
        world.pool.waitForDone();
    }

    // The plan of a growth explanation's reclaimable rows: developer-cache and
    // agent-model rows through the caches' builder (a path that is only an
    // unused item gives nothing there), the others through the unused
    // builder (a developer-cache path gives nothing there), the caches'
    // items first; one address with one command once, with two commands
    // twice; nothing to plan gives no plan and no sheet.
    void planForGrowth() {
        PlanWorld world;
        auto& state = *world.state;
        // a/bc gets a cache row whose command is a shell call, and further down also an unused
        // item. The same address thus has two different commands, which the last planned case
        // relies on.
        auto shell = row("docker", world.path("a/bc"), "confirm", 7);
        shell.cleanCommandJSON = CleanCommand::shellCommand("/usr/bin/docker", {"builder", "prune"}).jsonText();
        DevCacheStore::write(*world.store, shell);
        UnusedReport report;
        report.summary.scanId = "S";
        report.items = {plainItem(UnusedKind::neverOpenedDownload, world.path("g3"), 9),
                        plainItem(UnusedKind::neverOpenedDownload, world.path("a/bc"), 7),
                        plainItem(UnusedKind::neverOpenedDownload, world.path("zero"), 3),
                        plainItem(UnusedKind::neverOpenedDownload, world.path("a/b/c"), 2)};
        report.summary.itemCount = 4;
        UnusedStore::writeUnusedReport(*world.store, report);
        bool loaded = false;
        // The docker row was written after PlanWorld had loaded the scan, so the scan is loaded
        // again for the state to take it up before plans are built.
        state.loadScan("S", [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000));

        using S = ReclaimableSource;
        // The rows are real but asked for through the wrong builder: g1 is a cache row and not an
        // unused item, a/b/c is an unused item and not a cache row. Neither builder may fall back
        // on the other.
        const std::vector<std::pair<std::string, std::vector<std::pair<S, std::string>>>> none{
            {"no rows", {}},
            {"a developer-cache path as unused", {{S::unused, "g1"}}},
            {"an unused path as a developer cache", {{S::devCache, "a/b/c"}}},
        };
        auto explanationOf = [&](const std::vector<std::pair<S, std::string>>& rows) {
            GrowthExplanation explanation;
            for (const auto& [source, relative] : rows) {
                GrowthReclaimable made;
                made.source = source;
                made.planKey = world.path(relative);
                made.path = made.planKey;
                made.title = relative;
                explanation.reclaimable.push_back(made);
            }
            return explanation;
        };
        for (const auto& [name, rows] : none) {
            const auto explanation = explanationOf(rows);
            QVERIFY2(
                !built(state, [&](const AppPlanBuilder& plans) { return plans.planForGrowth(explanation); }),
                name.c_str());
            state.presentPlan(
                built(state, [&](const AppPlanBuilder& plans) { return plans.planForGrowth(explanation); }));
            QVERIFY2(!state.activeSheet(), name.c_str());
        }

        // Duplicates are judged by address and command together. g3 is removed as a folder by both
        // builders and appears once, also when it is listed as unused and as build output; a/bc
        // has a shell command and a folder removal and appears twice. The .claude row is replaced
        // by its two members.
        const std::vector<std::tuple<std::string, std::vector<std::pair<S, std::string>>, std::vector<std::string>>>
            planned{
                {"unused, stale worktree and build output", {{S::unused, "g3"}, {S::staleWorktree, "zero"}, {S::buildOutput, "g3"}},
                 {"g3", "zero"}},
                {"developer caches and agent models", {{S::devCache, "g1"}, {S::agentModel, ".claude"}},
                 {".claude/projects", ".claude/todos", "g1"}},
                {"the caches' items first", {{S::unused, "zero"}, {S::devCache, "g2"}}, {"g2", "zero"}},
                {"one path, one command", {{S::devCache, "g3"}, {S::unused, "g3"}}, {"g3"}},
                {"one path, two commands", {{S::devCache, "a/bc"}, {S::unused, "a/bc"}}, {"a/bc", "a/bc"}},
            };
        for (const auto& [name, rows, expected] : planned) {
            const auto plan = built(
                state, [&](const AppPlanBuilder& plans) { return plans.planForGrowth(explanationOf(rows)); });
            QVERIFY2(plan.has_value(), name.c_str());
            QCOMPARE(plan->scanId, std::string("S"));
            QVERIFY(plan->alreadyGone.empty() && plan->protectedItems.empty());
            auto paths = appStatePlansItemPaths(plan->items);
            std::vector<std::string> wanted;
            for (const auto& relative : expected) wanted.push_back(world.path(relative));
            // Only this case checks the order: the unused row is given first, yet g2 must come
            // before zero. The others are sorted, and their expected lists are written in sorted
            // order, with ".claude" before "g1".
            if (name == "the caches' items first") {
                QCOMPARE(paths, wanted);
            } else {
                std::sort(paths.begin(), paths.end());
                QVERIFY2(paths == wanted, name.c_str());
            }
        }
        world.pool.waitForDone();
    }

    // The ids of a plan sheet and of a removal sheet both come from the plan's id, in upper case,
    // and differ only in the prefix. An application's own sheet uses its bundle id, and the drives
    // sheet has a fixed one.
    void sheetIds() {
        const ReclaimPlan plan = planOf({});
        AppRollup app;
        app.bundleId = "org.example.App";
        const std::vector<std::pair<ActiveSheet, std::string>> rows{
            {ActiveSheet{ActiveSheet::Plan{plan}}, "plan-0C4E9A1B-7D2F-4E8A-9B3C-5D6E7F8A9B0C"},
            {ActiveSheet{ActiveSheet::CategorySheet{Category::devCache}}, "category-DevCache"},
            {ActiveSheet{ActiveSheet::CategorySheet{Category::systemData}}, "category-SystemData"},
            {ActiveSheet{ActiveSheet::App{app}}, "app-org.example.App"},
            {ActiveSheet{ActiveSheet::AppRemoval{removal("org.example.App", "App"), plan}},
             "appremoval-0C4E9A1B-7D2F-4E8A-9B3C-5D6E7F8A9B0C"},
            {ActiveSheet{ActiveSheet::Drives{}}, "drives"},
        };
        for (const auto& [sheet, id] : rows) QCOMPARE(sheet.id(), id);
    }
};

}  // namespace velmora::test

// Registers the class with the test runner under this name. The .moc include that follows is
// needed because the class with Q_OBJECT is defined in a .cpp file, where its generated code has
// to be compiled along with it.
VELMORA_APP_TEST("AppStatePlans", velmora::test::AppStatePlansTests)

#include "AppStatePlansTests.moc"
