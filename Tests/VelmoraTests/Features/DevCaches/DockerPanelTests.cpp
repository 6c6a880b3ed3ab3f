// The Docker card's rules: the engine-state row's texts for every state (in
// both word tables), the status pill, the engine section's rows and
// hairlines, the totals and whether there is a card; the review of a stored
// row, of one built in memory and of one that cannot be planned; and, over a
// fixture index held by a compaction, the card's review of an in-memory row
// reaching the reclaim sheet.
#include <filesystem>
#include <fstream>

#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "BuiltPlan.hpp"
#include "DelayedCallClock.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Docker/VMDiskImages.hpp"
#include "Features/DevCaches/DockerPanelBinding.hpp"
#include "Features/DevCaches/DockerPanelFigures.hpp"
#include "Features/DevCaches/DockerPanelModel.hpp"
#include "Features/DevCaches/EngineStateRow.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/CleanCommand.hpp"
#include "Model/UUIDText.hpp"
#include "OwnRead.hpp"
#include "Platform/DockerCommand.hpp"
#include "Platform/ToolLocator.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora::test {

namespace {

using Kind = DockerEngineState::Kind;

// Makes a row of scan "A" with the same image prune command whatever the path is. Tests that
// depend on the safety or the command overwrite those fields afterwards.
DevCacheRecord dockerRow(const std::string& path, std::int64_t bytes) {
    DevCacheRecord row;
    row.scanId = "A";
    row.detectorName = "Docker";
    row.path = path;
    row.sizeBytes = bytes;
    row.safety = "confirm";
    row.cleanCommandJSON =
        CleanCommand::shellCommand("/usr/bin/docker", {"image", "prune", "-a", "-f"}).jsonText();
    return row;
}

// An empty usage still gives a running engine, just one with no reported categories, which is
// enough for tests that look at the state alone.
DockerEngineState runningWith(DockerUsage usage) {
    DockerEngine engine;
    engine.executable = "/usr/bin/docker";
    engine.usage = std::move(usage);
    return DockerEngineState::running(std::move(engine));
}

// With image false the snapshot has a state but no disk image. The pill and the engine section
// both vanish in that case, even for a running engine.
DockerPanelSnapshot snapshotOf(DockerEngineState state, bool image = true) {
    DockerPanelSnapshot snapshot;
    if (image)
        snapshot.inspection.image =
            VMDiskImage{VMDiskImage::Engine::dockerDesktop, "/home/u/Docker.raw", 64, 21, "Docker Desktop"};
    snapshot.inspection.state = std::move(state);
    snapshot.scanId = "A";
    return snapshot;
}

// An index in the folder holding the finished scan "A".
std::shared_ptr<IndexStore> storeWithScanA(const TempDir& data) {
    // The scan's metadata is written first and then marked complete, five seconds after its start,
    // so that the tests can make "A" the current scan.
    auto store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
    const Date base = dateFromUnix(1'800'000'000, 0);
    ScanSummaryStore::writeScanMetadata(*store, "A", base, {"/data/A"});
    ScanSummaryStore::markScanComplete(*store, "A", base + std::chrono::seconds(5));
    return store;
}

// The last value is half the size by integer division, so entry(8) carries 4 and entry(1) carries
// 0.
DockerUsageEntry entry(std::int64_t size) {
    return DockerUsageEntry{3, 1, size, size / 2};
}

}  // namespace

// The first tests call the figure and text functions directly with hand-made values. The last two
// build an application state over a temporary home and index, and drive the card through
// DockerPanelBinding.
class DockerPanelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The table holds the Linux wording, which is what copy returns when no word table is passed.
    // The macOS expectation is derived from it, so a new state needs just one entry here unless
    // its text names a platform's locations.
    void engineStateCopyForEveryState() {
        const struct {
            DockerEngineState state;
            EngineStateRow::Copy linux;
        } cases[] = {
            {DockerEngineState::daemonDown("/usr/bin/docker"),
             {"power", "Start Docker to see inside", "Then check again to clean it in parts.", std::nullopt}},
            {DockerEngineState::cannotStart("/usr/bin/docker"),
             {"exclamationmark.triangle", "docker could not start",
              "Check that Docker Desktop is installed correctly.", std::nullopt}},
            {DockerEngineState::otherEngine("/usr/bin/docker", "OrbStack"),
             {"arrow.triangle.branch", "Docker Desktop is not answering",
              "The docker command answers for OrbStack.",
              "Velmora only cleans Docker Desktop's engine, so a prune never reaches another engine. Start "
              "Docker "
              "Desktop and check again."}},
            {DockerEngineState::noBreakdown("/usr/bin/docker", "unix:///s", {},
                                            "docker system df timed out."),
             {"questionmark.circle", "Docker did not report its disk usage", "Check again in a moment.",
              "docker system df timed out."}},
            {runningWith({}), {"checkmark.circle", "Docker is running", "", std::nullopt}},
            {DockerEngineState::notInstalled(),
             {"terminal", "No docker command found",
              "Velmora looks on your shell PATH and in /usr/local/bin and /usr/bin.", std::nullopt}},
        };
        for (const auto& test : cases) {
            QCOMPARE(EngineStateRow::copy(test.state), test.linux);
            auto mac = test.linux;
            // The one text that differs between the word tables is the list of places searched for
            // the docker command. Any other difference on macOS fails the comparison below.
            if (test.state.kind == Kind::notInstalled)
                mac.line = "Velmora looks on your shell PATH and in Docker.app.";
            QCOMPARE(EngineStateRow::copy(test.state, PlatformWords::macOS()), mac);
        }
    }

    // A missing snapshot and a missing disk image both give no pill, the latter even while the
    // engine runs. A stopped engine and a foreign one share "Not running", since in both cases
    // Docker Desktop's own engine is not the one answering.
    void statusPillByEngineState() {
        using DockerPanelFigures::StatusPill;
        const struct {
            std::optional<DockerPanelSnapshot> snapshot;
            std::optional<StatusPill> pill;
        } cases[] = {
            {std::nullopt, std::nullopt},
            {snapshotOf(runningWith({}), false), std::nullopt},
            {snapshotOf(runningWith({})), StatusPill{"Running", "blue"}},
            {snapshotOf(DockerEngineState::daemonDown("d")), StatusPill{"Not running", "grey"}},
            {snapshotOf(DockerEngineState::otherEngine("d", "Colima")), StatusPill{"Not running", "grey"}},
            {snapshotOf(DockerEngineState::cannotStart("d")), StatusPill{"No details", "grey"}},
            {snapshotOf(DockerEngineState::noBreakdown("d", "h", {}, "r")), StatusPill{"No details", "grey"}},
            {snapshotOf(DockerEngineState::notInstalled()), StatusPill{"No docker command", "grey"}},
        };
        for (const auto& test : cases) QCOMPARE(DockerPanelFigures::statusPill(test.snapshot), test.pill);
    }

    void theEngineSectionListsThePartsDockerReported() {
        using Section = DockerPanelFigures::Section;
        // The containers row is deliberately listed before the images row, so the order expected
        // below must come from the reported usage and not from the order of the rows.
        const std::vector<DevCacheRecord> rows = {dockerRow("docker://containers", 5),
                                                  dockerRow("docker://images", 7)};

        // No build-cache line: three rows, the images row without a hairline.
        DockerUsage three{entry(8), entry(4), entry(2), std::nullopt};
        // Usage decides which parts appear, and a row is attached to a part when one matches. Here
        // images finds its row, while the third part has a reported size but no row, so its record
        // stays empty.
        auto section = DockerPanelFigures::engineSection(snapshotOf(runningWith(three)), rows, false);
        QCOMPARE(section.kind, Section::Kind::parts);
        QCOMPARE(section.parts.size(), std::size_t(3));
        QCOMPARE(section.parts[0].kind, DockerPruneKind(DockerPruneKind::images));
        QVERIFY(!section.parts[0].hairline);
        QCOMPARE(section.parts[0].record->path, std::string("docker://images"));
        QVERIFY(section.parts[1].hairline && section.parts[2].hairline);
        QVERIFY(!section.parts[2].record);

        // No images line: the containers row comes first, with its hairline.
        DockerUsage noImages{std::nullopt, entry(4), std::nullopt, entry(1)};
        // The missing hairline belongs to the images part and not to whichever part comes first:
        // containers leads this list and still has its hairline. The absent images line also drops
        // the images row, although that row is still passed in.
        section = DockerPanelFigures::engineSection(snapshotOf(runningWith(noImages)), rows, false);
        QCOMPARE(section.parts.size(), std::size_t(2));
        QCOMPARE(section.parts[0].kind, DockerPruneKind(DockerPruneKind::containers));
        QVERIFY(section.parts[0].hairline);

        // Any other state: the state and the whole-image rows.
        const std::vector<DevCacheRecord> whole = {dockerRow("/home/u/Docker.raw", 21),
                                                   dockerRow("docker://images", 7)};
        section =
            DockerPanelFigures::engineSection(snapshotOf(DockerEngineState::daemonDown("d")), whole, false);
        QCOMPARE(section.kind, Section::Kind::engine);
        QCOMPARE(section.state->kind, Kind::daemonDown);
        QCOMPARE(section.wholeImages.size(), std::size_t(1));
        QCOMPARE(section.wholeImages[0].path, std::string("/home/u/Docker.raw"));

        // Before any check: checking while there are rows or a pass runs.
        QCOMPARE(DockerPanelFigures::engineSection(std::nullopt, rows, false).kind, Section::Kind::checking);
        // With no rows, the last argument decides: true means a pass is running and the section
        // shows checking, false leaves nothing to show.
        QCOMPARE(DockerPanelFigures::engineSection(std::nullopt, {}, true).kind, Section::Kind::checking);
        QCOMPARE(DockerPanelFigures::engineSection(std::nullopt, {}, false).kind, Section::Kind::none);
        // A snapshot without a disk image hides the section even though the engine runs, reports
        // three parts and has rows.
        QCOMPARE(DockerPanelFigures::engineSection(snapshotOf(runningWith(three), false), rows, false).kind,
                 Section::Kind::none);
    }

    void totalsAndTheCard() {
        const std::vector<DevCacheRecord> rows = {dockerRow("docker://images", 7),
                                                  dockerRow("/home/u/Docker.raw", 21),
                                                  dockerRow("docker://volumes", 3)};
        QCOMPARE(DockerPanelFigures::prunableBytes(rows), std::int64_t(10));
        QCOMPARE(DockerPanelFigures::headerTotal(rows), std::int64_t(31));

        // The detector name decides whether a row is Docker's, so renaming it to "npm" is enough
        // to have the row dropped.
        auto npm = dockerRow("/p/.npm", 4);
        npm.detectorName = "npm";
        QCOMPARE(DockerPanelFigures::dockerRows({npm, rows[1]}).size(), std::size_t(1));

        QVERIFY(!DockerPanelFigures::showsCard(std::nullopt, {}));
        QVERIFY(DockerPanelFigures::showsCard(std::nullopt, rows));
        // A check that found no command, no image and no rows gives no card. One disk image of
        // another engine in others is then enough to bring the card back, as is Docker Desktop's
        // own image in the last line.
        auto bare = snapshotOf(DockerEngineState::notInstalled(), false);
        QVERIFY(!DockerPanelFigures::showsCard(bare, {}));
        bare.others.push_back(
            VMDiskImage{VMDiskImage::Engine::orbStack, "/home/u/.orbstack/data.img", 9, 4, "OrbStack"});
        QVERIFY(DockerPanelFigures::showsCard(bare, {}));
        QVERIFY(DockerPanelFigures::showsCard(snapshotOf(DockerEngineState::notInstalled()), {}));
    }

    // The row's origin decides the path taken. A row found among the stored ones is planned
    // through the index callback, and a row that is not there gets a plan assembled from the row
    // itself with the injected id and time.
    void reviewPlansAStoredRowFromTheIndexAndAnInMemoryRowAlone() {
        std::vector<std::set<std::string>> asked;
        const auto created = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));
        // The first callback records every set of paths it is asked for. The size of asked
        // therefore shows whether the index was consulted, which the plan alone would not prove.
        const DockerPanelFigures::ReviewWorld world{[&](const std::set<std::string>& paths) {
                                                        asked.push_back(paths);
                                                        ReclaimPlan plan;
                                                        plan.id = "FROM-INDEX";
                                                        return std::optional<ReclaimPlan>(plan);
                                                    },
                                                    [] { return std::string("FRESH-ID"); },
                                                    [=] { return created; }};
        const std::vector<DevCacheRecord> stored = {dockerRow("docker://images", 7)};

        auto plan = DockerPanelFigures::reviewPlan(stored[0], stored, world);
        QCOMPARE(plan->id, std::string("FROM-INDEX"));
        QCOMPARE(asked, (std::vector<std::set<std::string>>{{"docker://images"}}));

        // This row differs from the stored one in both path and scan id, so it cannot be taken for
        // it. The plan must carry the row's own scan "B" and leave asked at one entry.
        auto built = dockerRow("docker://volumes", 3);
        built.scanId = "B";
        plan = DockerPanelFigures::reviewPlan(built, stored, world);
        QCOMPARE(asked.size(), std::size_t(1));
        QCOMPARE(plan->id, std::string("FRESH-ID"));
        QCOMPARE(plan->scanId, std::string("B"));
        QVERIFY(plan->createdAt == created);
        QCOMPARE(plan->items.size(), std::size_t(1));
        QCOMPARE(plan->items[0].source, ReclaimSource::devCache("Docker"));
        QVERIFY(plan->alreadyGone.empty() && plan->protectedItems.empty());

        // The row's command has to be parsed to build a plan in memory. Unreadable JSON yields no
        // plan at all, and there is no fallback to the index, so asked still has one entry.
        built.cleanCommandJSON = "{not json";
        QVERIFY(!DockerPanelFigures::reviewPlan(built, stored, world));
        QCOMPARE(asked.size(), std::size_t(1));
    }

    // While none of Docker's prunes can run (its engine stopped, the docker
    // command answering for another engine, no docker command, or one that
    // does not start) none is offered: the card's whole-image review is
    // refused with the reason, Quick Clean's safe rows leave Docker's out,
    // and a plan that reaches the sheet anyway is refused by the same
    // sentence.
    void nothingOfDockerIsOfferedWhileItsPrunesCannotRun() {
        // A stopped engine and a foreign one are refused with this same sentence, because the
        // remedy is the same for both.
        const std::string notRunning = "Docker Desktop is not running. Start it, then check again.";
        struct Case {
            const char* name;
            std::optional<DockerPanelSnapshot> snapshot;
            std::optional<std::string> refused;
        };
        // An empty refusal means the prune is offered. That holds before any check, and also for
        // an engine that answers without reporting its disk usage: lacking the breakdown does not
        // stop a prune.
        const std::vector<Case> cases{
            {"before the first check", std::nullopt, std::nullopt},
            {"running", snapshotOf(runningWith({})), std::nullopt},
            {"running without a breakdown",
             snapshotOf(DockerEngineState::noBreakdown("d", "unix:///s", {}, "No answer.")), std::nullopt},
            {"no docker command", snapshotOf(DockerEngineState::notInstalled()), "No docker command found."},
            {"docker does not start", snapshotOf(DockerEngineState::cannotStart("d")), "docker could not start."},
            {"stopped", snapshotOf(DockerEngineState::daemonDown("d")), notRunning},
            {"another engine answers", snapshotOf(DockerEngineState::otherEngine("d", "OrbStack")), notRunning},
        };
        for (const auto& c : cases) {
            const bool offered = !c.refused;
            // Each case gets its own home, index, settings and pool, so no row or open sheet
            // carries over. The pool is declared before the application state and therefore
            // outlives it.
            TempHome home;
            TempDir data;
            TempDefaults files;
            QThreadPool pool;
            auto store = storeWithScanA(data);
            const std::string image = home.path().string() + "/.docker/desktop/vms/0/data/Docker.raw";
            // The whole-image row is marked destructive, which keeps it apart from the auto rows
            // that the Quick Clean check looks at. Its recorded size is independent of the small
            // file created at that path below.
            auto whole = dockerRow(image, 209'700'000);
            whole.safety = "destructive";
            whole.cleanCommandJSON =
                CleanCommand::shellCommand("/usr/bin/docker", {"system", "prune", "-a", "--volumes", "-f"})
                    .jsonText();
            auto buildCache = dockerRow("docker://build-cache", 5000);
            buildCache.safety = "auto";
            // The npm row is the control: it is as safe as the build cache but not Docker's, so it
            // must stay available in every case.
            auto npm = dockerRow(home.path().string() + "/.npm/_cacache", 7000);
            npm.detectorName = "npm";
            npm.safety = "auto";
            for (const auto& row : {whole, buildCache, npm}) DevCacheStore::write(*store, row);

            AppStateEnvironment environment{files.defaults(), home.path().string(), &pool, {}};
            environment.volumes = std::make_shared<FixedMountedVolumes>();
            std::filesystem::create_directories(std::filesystem::path(image).parent_path());
            { std::ofstream(image) << std::string(4096, 'x'); }
            auto snapshot = c.snapshot;
            // Rows marked as stored make the panel use the index's rows. These snapshots carry no
            // locations, so rows built from them would be empty and the whole-image row could not
            // be reviewed.
            if (snapshot) snapshot->rowsStored = true;
            // The fixed model holds the given snapshot and runs no detection, so the outcome does
            // not depend on a Docker installation on the test machine.
            environment.makeDocker = [&](VelmoraAppState&) -> std::unique_ptr<DockerReclaimWatching> {
                return DockerPanelModel::fixed(snapshot, std::nullopt, false);
            };
            VelmoraAppState state(store, std::move(environment));
            // The scan and its rows are put in place before the binding is attached, so the
            // binding starts from a complete state.
            state.setCurrentScanId("A");
            state.setDevCaches(ownRead([&] { return DevCacheStore::devCaches(*store, "A"); }));

            DockerPanelBinding binding;
            binding.setAppState(&state);
            // The binding expresses "no refusal" as an empty string, hence the value_or.
            QVERIFY2(binding.pruneRefusal() == QString::fromStdString(c.refused.value_or("")), c.name);

            std::set<std::string> safe;
            for (const auto& row : state.autoTierCaches()) safe.insert(row.path);
            // Finding npm first proves that the list was filled, so a missing build-cache row
            // below really is the effect of the refused prune.
            QVERIFY2(safe.contains(npm.path), c.name);
            QVERIFY2(safe.contains(buildCache.path) == offered, c.name);

            // Building the plan succeeds in refused cases too. The refusal is a separate question
            // put to the finished plan, which is how a plan reaching the sheet by another route is
            // still stopped.
            const auto plan = built(
                state, [&](const AppPlanBuilder& plans) { return plans.planForDevCachePaths({image}); });
            QVERIFY2(plan.has_value(), c.name);
            const auto refusal = state.docker().pruneRefusal(*plan);
            QVERIFY2(refusal == c.refused, c.name);
            // A plan without Docker items is not refused, whatever state the engine is in.
            const auto npmPlan = built(
                state, [&](const AppPlanBuilder& plans) { return plans.planForDevCachePaths({npm.path}); });
            QVERIFY2(npmPlan && !state.docker().pruneRefusal(*npmPlan), c.name);

            // The card's review only while the prune is offered; the
            // snapshot-less card has no whole-image row to review.
            if (c.snapshot) {
                binding.review(QString::fromStdString(image));
                // Built on the worker pool: the sheet opens when it lands.
                QVERIFY(pool.waitForDone(30000));
                // Once the worker is done, its result still has to be delivered on this thread, so
                // events are processed after the wait and not before it. In a refused case no
                // sheet may have appeared by then.
                QCoreApplication::processEvents();
                QVERIFY2(state.activeSheet().has_value() == offered, c.name);
            }
            // Closes the sheet and drains the pool before the locals of this round go away, so
            // that no worker outlives the store or the state it uses.
            state.setActiveSheet(std::nullopt);
            QVERIFY(pool.waitForDone(30000));
        }
    }

    void theCardReviewsARowBuiltWhileACompactionHoldsTheIndex() {
        TempHome home;
        TempDir data;
        TempDefaults files;
        QThreadPool pool;
        TestClock clock;
        auto store = storeWithScanA(data);
        // This stored row is what the card has before the check. It must disappear from the view
        // afterwards, when the rows come from the new inspection.
        DevCacheStore::write(*store, dockerRow("docker://images", 7));
        // A Docker Desktop image beside an engine that answers its version but
        // not its disk usage: one whole-image row, whose prune can run.
        const auto image = VMDiskImages::dockerDesktopPath(home.path().string());
        std::filesystem::create_directories(std::filesystem::path(image).parent_path());
        { std::ofstream(image) << std::string(4096, 'x'); }
        // The engine that answers has its socket in Docker Desktop's place.
        const auto socket = DockerEngineProbe::desktopSocket(home.path().string());
        writeFile(socket, "");

        AppStateEnvironment environment{files.defaults(), home.path().string(), &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        // Delayed calls, both here and in the panel model below, go through the test's clock
        // instead of real timers.
        environment.schedule = clock.schedule();
        environment.makeDocker = [&](VelmoraAppState& state) -> std::unique_ptr<DockerReclaimWatching> {
            DockerPanelModel::Environment made;
            made.home = state.home();
            made.pool = &pool;
            made.sleep = clock.schedule();
            // The factory and the callbacks inside it capture their strings by value, because the
            // detector goes on using them after the factory has returned.
            made.makeDetector = [home = state.home()](double) {
                const std::string docker = home + "/bin/docker";
                // The search path has one folder and the predicate accepts one file in it, so a
                // docker command installed on the machine cannot be picked up. No such file is
                // created: the predicate alone makes it count as found.
                const ToolLocator found(
                    home, [home] { return std::vector<std::string>{home + "/bin"}; },
                    [docker](const std::string& path) { return path == docker; });
                const std::string own = DockerEngineProbe::desktopSocket(home);
                const DockerRun answers = [](const std::string&, const std::vector<std::string>& args,
                                             double) -> std::optional<DockerCommandOutput> {
                    // The subcommand is expected as the third argument, and the size check guards
                    // that access. A version request succeeds and names Docker Desktop, while any
                    // other request fails with code 1, which leads to an engine that is known but
                    // has no breakdown.
                    if (args.size() > 2 && args[2] == "version")
                        return DockerCommandOutput{
                            0, R"({"Server":{"ApiVersion":"1.45","Platform":{"Name":"Docker Desktop 4.30"}}})", "",
                            false};
                    return DockerCommandOutput{1, "", "disk usage is not reported", false};
                };
                // Docker Desktop's socket path is the single one the last callback accepts, so the
                // engine that answers is taken for Docker Desktop's own and its prune stays
                // allowed.
                return DockerDetector(home, found,
                                      DockerEngineProbe(home, found, answers, home + "/none.sock", 4, 12,
                                                        [own](const std::string& path) { return path == own; }));
            };
            return std::make_unique<DockerPanelModel>(std::move(made));
        };
        VelmoraAppState state(store, std::move(environment));
        state.setCurrentScanId("A");
        state.setDevCaches(ownRead([&] { return DevCacheStore::devCaches(*store, "A"); }));
        // The cast to a reference throws if the state holds another kind of model, so a wrong
        // setup ends the test here. The concrete type is needed to start a check below.
        auto& model = dynamic_cast<DockerPanelModel&>(state.docker());

        DockerPanelBinding binding;
        binding.setAppState(&state);
        QVERIFY(binding.shown());
        // No snapshot exists yet but the index has a Docker row, so the card is shown and its
        // section says it is checking.
        QCOMPARE(binding.section(), QStringLiteral("checking"));
        {
            // The compaction must begin before the check and end after its callback, so that it
            // covers the moment when the check would store its rows. The rows seen afterwards are
            // then the ones built in memory.
            IndexActivity::beginCompacting(store->databasePath());
            bool done = false;
            model.check(state, true, [&] { done = true; });
            QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
            IndexActivity::endCompacting(store->databasePath());
        }
        QCOMPARE(binding.section(), QStringLiteral("engine"));
        QCOMPARE(binding.rows().size(), std::size_t(1));
        QCOMPARE(binding.rows()[0].path, image);
        QCOMPARE(binding.wholeImages().size(), 1);

        // The plan is built in the background, so the test keeps the event loop running until the
        // sheet appears.
        binding.review(QString::fromStdString(image));
        QVERIFY(QTest::qWaitFor([&] { return state.activeSheet().has_value(); }, 30000));
        // The pointer is null when the sheet is not a plan, hence the check before it is used. It
        // points into the state's active sheet, so it must not be used after the sheet is cleared
        // below.
        const auto* sheet = std::get_if<ActiveSheet::Plan>(&state.activeSheet()->value);
        QVERIFY(sheet);
        // The plan is tied to scan "A" although its row was not stored under it, and its id is a
        // newly made UUID.
        QCOMPARE(sheet->plan.scanId, std::string("A"));
        QVERIFY(isUUIDText(sheet->plan.id));
        QCOMPARE(sheet->plan.items.size(), std::size_t(1));
        QCOMPARE(sheet->plan.items[0].filePath(), std::optional<std::string>(image));

        // A path the card does not show opens nothing new.
        state.setActiveSheet(std::nullopt);
        // This path exists in the index, which makes it a stronger test than an unknown one: what
        // the card shows decides, not what is stored.
        binding.review(QStringLiteral("docker://images"));
        QVERIFY(!state.activeSheet());
        QVERIFY(pool.waitForDone(30000));
    }
};

}  // namespace velmora::test

// The class is declared in a .cpp file with Q_OBJECT, so the generated .moc file has to be
// included below, after the class definition.
VELMORA_APP_TEST("DockerPanel", velmora::test::DockerPanelTests)
#include "DockerPanelTests.moc"
