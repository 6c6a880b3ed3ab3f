// The Docker panel's model over a fixture index and a temporary home: the
// check rules on a counting detector factory and a test clock (the 30 s
// throttle, coalesced forced passes and their usage time-outs, a pass that
// ends after a switch of scans, the fixed form), the rows built in memory
// while a compaction holds the index, the disk image's baseline and follow-up on a
// real sparse file, and the real docker client against a fake Engine API on
// Docker Desktop for Linux's socket.
#include <algorithm>
#include <filesystem>

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "DelayedCallClock.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Docker/VMDiskImages.hpp"
#include "FakeDockerEngine.hpp"
#include "Features/DevCaches/DockerPanelBinding.hpp"
#include "Features/DevCaches/DockerPanelModel.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "OwnRead.hpp"
#include "Platform/DockerCommand.hpp"
#include "Platform/ToolLocator.hpp"
#include "State/VelmoraAppState.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"

Q_DECLARE_METATYPE(std::vector<double>)

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t mebibyte = 1024 * 1024;

DevCacheRecord fixtureRow(const std::string& scanId, const std::string& detector, const std::string& path) {
    DevCacheRecord row;
    row.scanId = scanId;
    row.detectorName = detector;
    row.path = path;
    row.sizeBytes = 7;
    row.safety = "confirm";
    row.cleanCommandJSON = R"({"type":"removeDirectory"})";
    return row;
}

ReclaimPlan planOf(std::vector<std::string> detectors) {
    ReclaimPlan plan;
    plan.id = "plan";
    plan.scanId = "A";
    for (const auto& detector : detectors) {
        ReclaimPlanItem item;
        item.path = "docker://local/images";
        item.source = ReclaimSource::devCache(detector);
        plan.items.push_back(std::move(item));
    }
    return plan;
}

// Runs a real tool by its argument vector; the test fails when it fails.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning() << program << arguments << process.readAllStandardError();
        return QStringLiteral("<failed>");
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::optional<std::string> dockerClient() {
    for (const char* folder : {"/usr/local/bin", "/usr/bin", "/bin"}) {
        std::string path = std::string(folder) + "/docker";
        if (ToolLocator::isExecutableFile(path)) return path;
    }
    return std::nullopt;
}

// Scans "A" and "B" with one npm row each, and a Docker row in "A" that an
// inspection without rows replaces by none; "A" is current.
struct DockerWorld {
    TempHome home;
    TempDir data;
    TempDefaults files;
    QThreadPool pool;
    TestClock clock;
    const Date base = dateFromUnix(1'800'000'000, 0);
    std::shared_ptr<IndexStore> store = std::make_shared<IndexStore>(data.path() / "index.sqlite");
    // The usage time-out of every detector the model asked for.
    std::vector<double> asked;
    // The follow-up's waits the model scheduled.
    int sleeps = 0;
    DockerPanelModel::MakeDetector makeDetector;
    DockerPanelModel* model = nullptr;
    // Last, so that it goes first: it owns the model.
    std::unique_ptr<VelmoraAppState> state;

    DockerWorld() {
        pool.setMaxThreadCount(1);
        for (const std::string id : {"A", "B"}) {
            ScanSummaryStore::writeScanMetadata(*store, id, base, {"/data/" + id});
            ScanSummaryStore::markScanComplete(*store, id, base + std::chrono::seconds(5));
            DevCacheStore::write(*store, fixtureRow(id, "npm", "/data/" + id + "/.npm"));
        }
        DevCacheStore::write(*store, fixtureRow("A", "Docker", "docker://images"));
        // No docker command is found: the engine reads as not installed and
        // nothing outside the test runs.
        makeDetector = [this](double) {
            const ToolLocator none(
                home.path().string(), [] { return std::vector<std::string>{}; },
                [](const std::string&) { return false; });
            DockerEngineProbe probe(home.path().string(), none, DockerCommand::system(),
                                    (home.path() / "no-shared.sock").string(), 4, 12);
            return DockerDetector(home.path().string(), none, probe);
        };
        AppStateEnvironment environment{files.defaults(), home.path().string(), &pool, {}};
        environment.volumes = std::make_shared<FixedMountedVolumes>();
        environment.schedule = clock.schedule();
        // The state owns the model, as in the application.
        environment.makeDocker = [this](VelmoraAppState&) -> std::unique_ptr<DockerReclaimWatching> {
            auto made = makeModel();
            model = made.get();
            return made;
        };
        state = std::make_unique<VelmoraAppState>(store, std::move(environment));
        state->setCurrentScanId("A");
        state->setDevCaches(stored("A"));
    }

    std::vector<DevCacheRecord> stored(const std::string& scanId) const {
        return ownRead([&] { return DevCacheStore::devCaches(*store, scanId); });
    }

    std::unique_ptr<DockerPanelModel> makeModel() {
        DockerPanelModel::Environment environment;
        environment.home = home.path().string();
        environment.makeDetector = [this](double usage) {
            asked.push_back(usage);
            return makeDetector(usage);
        };
        environment.now = [this] { return base + clock.now(); };
        environment.sleep = [this](std::chrono::milliseconds delay, std::function<void()> call) {
            ++sleeps;
            return clock.schedule()(delay, std::move(call));
        };
        environment.pool = &pool;
        return std::make_unique<DockerPanelModel>(std::move(environment));
    }

    void check(bool force) {
        bool done = false;
        model->check(*state, force, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
    }

    void finishReclaim() {
        bool done = false;
        model->reclaimFinished(*state, [&] { done = true; });
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
    }

    // Waits until no pass runs any more.
    void settle() {
        QVERIFY(QTest::qWaitFor([&] { return !model->isChecking(); }, 30000));
        QVERIFY(pool.waitForDone(30000));
        QCoreApplication::sendPostedEvents();
    }

    std::vector<std::string> storedPaths(const std::string& scanId, const std::string& detector) const {
        std::vector<std::string> paths;
        for (const auto& row : stored(scanId)) {
            if (row.detectorName == detector) paths.push_back(row.path);
        }
        return paths;
    }

    // Docker Desktop for Linux's disk image: a sparse file of 1 GB.
    QString makeImage() {
        const auto path = fs::path(model->diskImagePath());
        fs::create_directories(path.parent_path());
        const auto text = QString::fromStdString(path.string());
        run(QStringLiteral("truncate"), {QStringLiteral("-s"), QStringLiteral("1G"), text});
        return text;
    }
    std::int64_t allocated() const { return VMDiskImages::measure(model->diskImagePath())->allocated; }
};

void allocate(const QString& image, std::int64_t offset, std::int64_t length) {
    run(QStringLiteral("fallocate"), {QStringLiteral("-o"), QString::number(offset), QStringLiteral("-l"),
                                      QString::number(length), image});
}

void punch(const QString& image, std::int64_t offset, std::int64_t length) {
    run(QStringLiteral("fallocate"),
        {QStringLiteral("--punch-hole"), QStringLiteral("-o"), QString::number(offset), QStringLiteral("-l"),
         QString::number(length), image});
}

}  // namespace

class DockerPanelModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNonForcedCheckWaitsThirtySecondsForTheSameScan_data() {
        QTest::addColumn<int>("secondsLater");
        QTest::addColumn<QString>("scanThen");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("runs");
        QTest::newRow("29 s, same scan") << 29 << "A" << false << false;
        QTest::newRow("30 s, same scan") << 30 << "A" << false << true;
        QTest::newRow("at once, another scan") << 0 << "B" << false << true;
        QTest::newRow("at once, no scan") << 0 << "" << false << true;
        QTest::newRow("forced at once") << 0 << "A" << true << true;
    }
    void aNonForcedCheckWaitsThirtySecondsForTheSameScan() {
        QFETCH(int, secondsLater);
        QFETCH(QString, scanThen);
        QFETCH(bool, force);
        QFETCH(bool, runs);
        DockerWorld world;
        world.check(false);
        QCOMPARE(world.asked, std::vector<double>{12});
        QVERIFY(world.model->snapshot());
        QCOMPARE(world.model->snapshot()->inspection.checkedAt, world.base);

        world.clock.advance(std::chrono::seconds(secondsLater));
        world.state->setCurrentScanId(
            scanThen.isEmpty() ? std::nullopt : std::optional<std::string>(scanThen.toStdString()));
        world.check(force);
        QCOMPARE(world.asked.size(), std::size_t(runs ? 2 : 1));
        if (runs) QCOMPARE(world.asked.back(), force ? 30.0 : 12.0);
        world.settle();
    }

    void requestsDuringAPassCoalesce_data() {
        QTest::addColumn<int>("forced");
        QTest::addColumn<int>("plain");
        QTest::addColumn<std::vector<double>>("asked");
        QTest::newRow("three forced") << 3 << 0 << std::vector<double>{12, 30};
        QTest::newRow("one forced, two plain") << 1 << 2 << std::vector<double>{12, 30};
        QTest::newRow("a plain one leaves no trace") << 0 << 1 << std::vector<double>{12};
    }
    void requestsDuringAPassCoalesce() {
        QFETCH(int, forced);
        QFETCH(int, plain);
        QFETCH(std::vector<double>, asked);
        DockerWorld world;
        QSignalSpy checking(world.model, &DockerPanelModel::isCheckingChanged);
        bool done = false;
        world.model->check(*world.state, false, [&] { done = true; });
        QVERIFY(world.model->isChecking());
        // The pass's result comes back as a queued call: these all arrive during it.
        int answeredAtOnce = 0;
        for (int i = 0; i < forced; ++i) world.model->check(*world.state, true, [&] { ++answeredAtOnce; });
        for (int i = 0; i < plain; ++i) world.model->check(*world.state, false, [&] { ++answeredAtOnce; });
        QCOMPARE(answeredAtOnce, forced + plain);
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));
        QVERIFY(!world.model->isChecking());
        QCOMPARE(world.asked, asked);
        // Checking through every queued pass is one change each way.
        QCOMPARE(checking.count(), 2);
        world.settle();
        QCOMPARE(world.asked, asked);
    }

    void theStateTakesReloadedRowsOnlyWhileTheirScanIsCurrent_data() {
        QTest::addColumn<bool>("switchScans");
        QTest::newRow("same scan") << false;
        QTest::newRow("switched to B during the pass") << true;
    }
    void theStateTakesReloadedRowsOnlyWhileTheirScanIsCurrent() {
        QFETCH(bool, switchScans);
        DockerWorld world;
        const auto before = world.state->devCaches();
        QSignalSpy rows(world.state.get(), &VelmoraAppState::devCachesChanged);
        bool done = false;
        world.model->check(*world.state, false, [&] { done = true; });
        if (switchScans) world.state->setCurrentScanId("B");
        QVERIFY(QTest::qWaitFor([&] { return done; }, 30000));

        const auto& snapshot = world.model->snapshot();
        QVERIFY(snapshot);
        QCOMPARE(snapshot->scanId, std::optional<std::string>("A"));
        QVERIFY(snapshot->rowsStored);
        QCOMPARE(snapshot->inspection.state.kind, DockerEngineState::Kind::notInstalled);
        // Without a disk image the inspection has no rows: the stored one went.
        QVERIFY(world.storedPaths("A", "Docker").empty());
        if (switchScans) {
            QCOMPARE(rows.count(), 0);
            QCOMPARE(world.state->devCaches(), before);
        } else {
            QCOMPARE(rows.count(), 1);
            QCOMPARE(world.state->devCaches(), world.stored("A"));
            QCOMPARE(world.state->devCaches().size(), std::size_t(1));
        }
    }

    // Docker Desktop's socket is its engine's sign of life: while it is
    // missing none of Docker's prunes is offered, before any check too, and
    // the safe figure leaves Docker's rows out; once it is there, what the
    // last check found decides.
    void prunesAreOfferedOnlyWhileDockerDesktopsSocketIsThere() {
        DockerWorld world;
        auto cache = fixtureRow("A", "Docker", "docker://build-cache");
        cache.safety = "auto";
        auto npm = fixtureRow("A", "npm", "/data/A/.npm/_cacache");
        npm.safety = "auto";
        world.state->setDevCaches({cache, npm});
        const auto safe = [&] {
            std::vector<std::string> paths;
            for (const auto& row : world.state->autoTierCaches()) paths.push_back(row.path);
            return paths;
        };
        const std::string notRunning = "Docker Desktop is not running. Start it, then check again.";
        QVERIFY(!world.model->offersPrunes());
        QCOMPARE(world.model->pruneRefusal(planOf({"Docker"})), std::optional<std::string>(notRunning));
        QVERIFY(!world.model->pruneRefusal(planOf({"npm"})));
        QCOMPARE(safe(), std::vector<std::string>{npm.path});

        const auto socket = fs::path(DockerEngineProbe::desktopSocket(world.home.path().string()));
        fs::create_directories(socket.parent_path());
        writeFile(socket, "");
        QVERIFY(world.model->offersPrunes());
        QCOMPARE(safe(), (std::vector<std::string>{cache.path, npm.path}));

        // The check finds no docker command: its sentence, socket or not.
        world.check(true);
        world.settle();
        QCOMPARE(world.model->pruneRefusal(planOf({"Docker"})),
                 std::optional<std::string>("No docker command found."));
        fs::remove(socket);
        QCOMPARE(world.model->pruneRefusal(planOf({"Docker"})), std::optional<std::string>(notRunning));
    }

    void aFixedModelIgnoresEveryRequest() {
        DockerWorld world;
        DockerPanelModel::Snapshot shown;
        shown.scanId = "A";
        shown.rowsStored = true;
        const DockerPanelModel::FollowUp following{2'000, 1'500, world.base, true};
        auto fixed = DockerPanelModel::fixed(shown, following, true);
        QSignalSpy snapshots(fixed.get(), &DockerPanelModel::snapshotChanged);
        QSignalSpy followUps(fixed.get(), &DockerPanelModel::followUpChanged);
        world.makeImage();

        int answered = 0;
        fixed->check(*world.state, true, [&] { ++answered; });
        fixed->check(*world.state, false, [&] { ++answered; });
        fixed->reclaimWillRun(planOf({"Docker"}));
        fixed->reclaimFinished(*world.state, [&] { ++answered; });
        QCOMPARE(answered, 3);
        QCoreApplication::processEvents();
        QCOMPARE(fixed->snapshot(), std::optional<DockerPanelModel::Snapshot>(shown));
        QCOMPARE(fixed->followUp(), std::optional<DockerPanelModel::FollowUp>(following));
        QVERIFY(fixed->isChecking());
        QCOMPARE(snapshots.count() + followUps.count(), 0);
        QCOMPARE(world.sleeps, 0);
        QCOMPARE(world.storedPaths("A", "Docker"), std::vector<std::string>{"docker://images"});
    }

    // A compaction holds the index against writes (a running scan does not:
    // scans and reclaims run side by side).
    void rowsAreBuiltInMemoryWhileACompactionHoldsTheIndex() {
        DockerWorld world;
        const auto image = world.makeImage();
        const auto stored = world.state->devCaches();
        // Before any check the stored rows show.
        QCOMPARE(world.model->planRows(stored, std::string("A")), stored);

        {
            IndexActivity::beginCompacting(world.store->databasePath());
            world.check(true);
            IndexActivity::endCompacting(world.store->databasePath());
            QVERIFY(!world.model->snapshot()->rowsStored);
            const auto rows = world.model->planRows(stored, std::string("A"));
            QCOMPARE(rows.size(), std::size_t(1));
            QCOMPARE(rows[0].path, image.toStdString());
            QCOMPARE(rows[0].scanId, std::string("A"));
            QCOMPARE(rows[0].detectorName, std::string("Docker"));
            // For another scan id the same rows are made for it; without one the stored rows show.
            QCOMPARE(world.model->planRows(stored, std::string("B"))[0].scanId, std::string("B"));
            QCOMPARE(world.model->planRows(stored, std::nullopt), stored);
            // Nothing was written: the database on disk still has the old row.
            const auto onDisk = run(QStringLiteral("sqlite3"),
                                    {QString::fromStdString((world.data.path() / "index.sqlite").string()),
                                     QStringLiteral("SELECT path FROM dev_caches WHERE scanId = 'A' AND "
                                                    "detectorName = 'Docker'")});
            QCOMPARE(onDisk, QStringLiteral("docker://images"));
            QCOMPARE(world.state->devCaches(), stored);
        }

        // Once the index is free the check stores its rows and the stored rows show.
        world.check(true);
        QVERIFY(world.model->snapshot()->rowsStored);
        QCOMPARE(world.storedPaths("A", "Docker"), std::vector<std::string>{image.toStdString()});
        QCOMPARE(world.model->planRows(stored, std::string("A")), stored);
    }

    void aPlanWithoutDockerKeepsTheEarlierBaseline() {
        DockerWorld world;
        const auto image = world.makeImage();
        allocate(image, 0, 8 * mebibyte);
        const auto baseline = world.allocated();
        QVERIFY(baseline >= 8 * mebibyte);
        world.model->reclaimWillRun(planOf({"Docker"}));
        allocate(image, 8 * mebibyte, 4 * mebibyte);
        world.model->reclaimWillRun(planOf({"npm"}));
        world.model->reclaimWillRun(planOf({}));
        world.finishReclaim();
        QVERIFY(world.model->followUp());
        QCOMPARE(world.model->followUp()->baseline, baseline);
        QCOMPARE(world.model->followUp()->startedAt, world.base);
        QVERIFY(world.model->followUp()->measuring);
        // The forced check after the cleanup read the grown image.
        QCOMPARE(world.model->followUp()->current, world.allocated());
        world.settle();
    }

    void noBaselineStartsNothing_data() {
        QTest::addColumn<bool>("withImage");
        QTest::newRow("no plan ran") << true;
        QTest::newRow("the image is missing") << false;
    }
    void noBaselineStartsNothing() {
        QFETCH(bool, withImage);
        DockerWorld world;
        if (withImage) {
            world.makeImage();
        } else {
            world.model->reclaimWillRun(planOf({"Docker"}));
        }
        int answered = 0;
        world.model->reclaimFinished(*world.state, [&] { ++answered; });
        QCOMPARE(answered, 1);
        QVERIFY(!world.model->isChecking());
        QVERIFY(!world.model->followUp());
        QVERIFY(world.asked.empty());
        QCOMPARE(world.sleeps, 0);
    }

    void theImageIsFollowedForFiveMinutesThenCheckedOnce() {
        DockerWorld world;
        const auto image = world.makeImage();
        allocate(image, 0, 16 * mebibyte);
        const auto baseline = world.allocated();
        world.model->reclaimWillRun(planOf({"npm", "Docker"}));
        world.finishReclaim();
        QCOMPARE(world.asked, std::vector<double>{30});
        QCOMPARE(world.model->followUp(),
                 std::optional<DockerPanelModel::FollowUp>({baseline, baseline, world.base, true}));

        // Docker gives space back step by step; each wait of 20 s reads it once.
        for (int step = 1; step <= 14; ++step) {
            punch(image, (step - 1) * mebibyte, mebibyte);
            world.clock.advance(std::chrono::seconds(20));
            QCOMPARE(world.sleeps, step + 1);
            QCOMPARE(world.model->followUp()->current, world.allocated());
            QVERIFY(world.model->followUp()->measuring);
        }
        QVERIFY(world.model->followUp()->current <= baseline - 14 * mebibyte);
        QCOMPARE(world.asked.size(), std::size_t(1));

        // The fifteenth reading, at 300 s, ends it: no more waits, one forced check.
        punch(image, 14 * mebibyte, mebibyte);
        world.clock.advance(std::chrono::seconds(20));
        QCOMPARE(world.sleeps, 15);
        QCOMPARE(world.clock.alive(), std::size_t(0));
        QVERIFY(!world.model->followUp()->measuring);
        QCOMPARE(world.model->followUp()->current, world.allocated());
        QVERIFY(world.model->followUp()->current < baseline);
        world.settle();
        QCOMPARE(world.asked, (std::vector<double>{30, 30}));
        world.clock.advance(std::chrono::seconds(60));
        QCOMPARE(world.sleeps, 15);
    }

    void aSecondCleanupReplacesTheFollowUp() {
        DockerWorld world;
        const auto image = world.makeImage();
        allocate(image, 0, 16 * mebibyte);
        const auto first = world.allocated();
        world.model->reclaimWillRun(planOf({"Docker"}));
        world.finishReclaim();
        world.clock.advance(std::chrono::seconds(40));
        punch(image, 0, 4 * mebibyte);
        const auto second = world.allocated();
        QVERIFY(second < first);

        world.model->reclaimWillRun(planOf({"Docker"}));
        world.finishReclaim();
        const auto restarted = world.base + std::chrono::seconds(40);
        QCOMPARE(world.model->followUp(),
                 std::optional<DockerPanelModel::FollowUp>({second, second, restarted, true}));
        // Only the new task waits; the old one is gone without a last reading.
        QCOMPARE(world.clock.alive(), std::size_t(1));

        // At 300 s after the first start the new task still has 40 s to go.
        world.clock.advance(std::chrono::seconds(260));
        QVERIFY(world.model->followUp()->measuring);
        QCOMPARE(world.model->followUp()->startedAt, restarted);
        world.clock.advance(std::chrono::seconds(20));
        QVERIFY(world.model->followUp()->measuring);
        world.clock.advance(std::chrono::seconds(20));
        QVERIFY(!world.model->followUp()->measuring);
        QCOMPARE(world.model->followUp()->baseline, second);
        world.settle();
        QCOMPARE(world.asked, (std::vector<double>{30, 30, 30}));
    }

    void theRealDockerClientRewritesTheScansRows() {
        const auto client = dockerClient();
        if (!client)
            QSKIP("the docker command-line client is not installed at /usr/local/bin, /usr/bin or /bin");
        DockerWorld world;
        const std::string home = world.home.path().string();
        const auto socket = world.home.path() / ".docker/desktop/docker.sock";
        fs::create_directories(socket.parent_path());
        FakeDockerEngine engine(socket.string(), "Docker Desktop 4.30.0 (149282)");
        const std::string folder = fs::path(*client).parent_path().string();
        world.makeDetector = [home, folder](double usage) {
            const ToolLocator locator(
                home, [folder] { return std::vector<std::string>{folder}; }, &ToolLocator::isExecutableFile);
            DockerEngineProbe probe(home, locator, DockerCommand::system(), home + "/no-shared.sock", 20,
                                    usage);
            return DockerDetector(home, locator, probe);
        };

        // The plain engine's machine: no disk image, no rows, the engine never asked.
        world.check(true);
        QVERIFY(world.storedPaths("A", "Docker").empty());
        QVERIFY(engine.requests().empty());
        QCOMPARE(world.model->snapshot()->inspection.state.kind, DockerEngineState::Kind::notInstalled);

        world.makeImage();
        world.check(true);
        const auto& snapshot = world.model->snapshot();
        QCOMPARE(snapshot->inspection.state.kind, DockerEngineState::Kind::running);
        QVERIFY(snapshot->rowsStored);
        const auto paths = world.storedPaths("A", "Docker");
        QVERIFY(!paths.empty());
        QVERIFY(std::all_of(paths.begin(), paths.end(),
                            [](const auto& path) { return path.rfind("docker://", 0) == 0; }));
        QCOMPARE(world.state->devCaches(), world.stored("A"));
        QVERIFY(engine.received("GET /system/df"));

        // Within 30 s for the same scan a plain check asks nothing.
        const auto requests = engine.requests();
        world.clock.advance(std::chrono::seconds(10));
        world.check(false);
        QCOMPARE(engine.requests(), requests);
        QCOMPARE(world.asked, (std::vector<double>{30, 30}));

        // The card coming on screen later runs one plain check, once.
        world.clock.advance(std::chrono::seconds(30));
        DockerPanelBinding card;
        card.setAppState(world.state.get());
        QVERIFY(card.shown());
        QCOMPARE(card.section(), QStringLiteral("parts"));
        card.appear();
        card.appear();
        world.settle();
        QCOMPARE(world.asked, (std::vector<double>{30, 30, 12}));
        QVERIFY(engine.requests().size() > requests.size());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DockerPanelModel", velmora::test::DockerPanelModelTests)
#include "DockerPanelModelTests.moc"
