// The index boot with fakes (status, free space, the open, the sleep
// inhibitor, the log and the clock), and once for real on an index that
// needs the slow migration.
#include <atomic>
#include <stdexcept>

#include <QSignalSpy>
#include <QTest>

#include "AppFakes.hpp"
#include "AppTestRegistry.hpp"
#include "IndexStore/IndexSchema.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/IndexStoreError.hpp"
#include "Services/Bridge/BridgeHost.hpp"
#include "Services/Watch/DiskWatchController.hpp"
#include "SlowUpdateIndex.hpp"
#include "State/Boot/IndexBoot.hpp"
#include "State/VelmoraAppState.hpp"

namespace velmora::test {

namespace {

// Drives IndexBoot from start() to its settled phase and checks the phases passed, the log, the
// sleep hold and the state it built. BootWorld supplies the services as lambdas over its own
// fields, so a test sets status, free space or a failure first and reads the counters afterwards.
// phasesOf() records each phase change while settles() runs the event loop until the boot stops.
// The world is declared before the boot in each test because the services point back into it. The
// last test uses the system services on a real index and replaces just the path, the free space
// and the log.
constexpr std::int64_t GiB = 1'073'741'824;

// begun counts every hold ever asked for, alive those not yet released. A boot that cleans up
// leaves begun at 1 and alive at 0; one refused before opening leaves both at 0.
class RecordingInhibitor : public SleepInhibitor {
public:
    class CountedHold : public Hold {
    public:
        explicit CountedHold(std::atomic<int>& alive) : alive_(alive) { ++alive_; }
        ~CountedHold() override { --alive_; }

    private:
        // A reference into the inhibitor, so the inhibitor has to outlive its holds; BootWorld
        // keeps it in a shared pointer that the services share.
        std::atomic<int>& alive_;
    };

    std::unique_ptr<Hold> begin(const std::string& reason) override {
        ++begun;
        lastReason = reason;
        return std::make_unique<CountedHold>(alive);
    }

    std::atomic<int> begun{0};
    std::atomic<int> alive{0};
    std::string lastReason;
};

// One boot's world of fakes; the open makes a real index in a temporary folder.
struct BootWorld {
    // First in the struct and so destroyed last: the states, declared at the end, go before the
    // pool, the defaults and the folder that they use.
    TempDir dir;
    TempDefaults files;
    QThreadPool pool;
    // Empty makes readStatus throw; the default value stands for an index with nothing to migrate.
    std::optional<IndexMigrationStatus> status = IndexMigrationStatus{};
    std::optional<std::int64_t> free;
    // When set, it is called in place of a successful opening and is expected to throw.
    std::function<void()> openFailure;
    std::atomic<int> opened{0};
    std::shared_ptr<RecordingInhibitor> inhibitor = std::make_shared<RecordingInhibitor>();
    std::vector<std::string> logLines;
    // The times handed out by successive readings of the clock. Once they run out the last one
    // repeats, and with none given every reading is the epoch.
    std::vector<std::chrono::system_clock::time_point> clock;
    std::size_t ticks = 0;
    // Held by pointer, so the raw pointer given to the boot stays valid when the vector grows.
    std::vector<std::unique_ptr<VelmoraAppState>> states;

    IndexBootServices services() {
        IndexBootServices s;
        s.databaseURL = dir.path() / "index.sqlite";
        // Reads the field at the time of the call, so a test may change the world between two
        // starts of the same boot.
        s.readStatus = [this](const std::filesystem::path&) {
            if (!status) throw std::runtime_error("unreadable status");
            return *status;
        };
        s.availableBytes = [this](const std::filesystem::path&) { return free; };
        s.openStore = [this](const std::filesystem::path& url) {
            // Counted before the failure is raised, so an opening that throws counts as well.
            ++opened;
            if (openFailure) openFailure();
            return std::make_shared<IndexStore>(url);
        };
        s.inhibitor = inhibitor;
        s.log = [this](const std::string& line) { logLines.push_back(line); };
        s.now = [this] {
            // With two times given, readings 0 and 1 take them in turn and reading 2 onwards gets
            // index min(2, 1) = 1 again, so an extra reading cannot run past the end.
            const auto at = clock.empty() ? std::chrono::system_clock::time_point{} : clock.at(std::min(ticks, clock.size() - 1));
            ++ticks;
            return at;
        };
        s.makeState = [this](std::shared_ptr<IndexStore> store) {
            states.push_back(std::make_unique<VelmoraAppState>(
                std::move(store), AppStateEnvironment{files.defaults(), dir.path().string(), &pool, {}}));
            return states.back().get();
        };
        // As the application wires it: the bridge host serves once the state exists.
        s.startServices = [](std::shared_ptr<IndexStore> store, VelmoraAppState& state) {
            BridgeHost::shared().start(std::move(store), state);
        };
        s.pool = &pool;
        return s;
    }

    bool logged(const std::string& line) const {
        return std::find(logLines.begin(), logLines.end(), line) != logLines.end();
    }
};

// Names the slow migration as pending and leaves the size to the caller, since the two together
// decide whether the update is shown. At 4 GiB the tests expect 3 GiB of free space to be required
// and an estimate of 64 s.
IndexMigrationStatus slowStatus(std::int64_t liveBytes) {
    IndexMigrationStatus status;
    status.pendingMigrations = {std::string(IndexSchema::scanRecordsByScanAndPathMigration)};
    status.liveBytes = liveBytes;
    status.fileBytes = liveBytes;
    return status;
}

// Collects the phase at each change signal. The phase the boot already has is not in the list, so
// a first boot starts with what follows opening, while a retry shows opening itself. The
// connection has no context object and writes to a local, so it must be cut before returning. A
// QVERIFY failing inside run leaves just that lambda, and the disconnect still happens.
std::vector<IndexBootPhase> phasesOf(IndexBoot& boot, const std::function<void()>& run) {
    std::vector<IndexBootPhase> phases;
    auto connection = QObject::connect(&boot, &IndexBoot::phaseChanged, [&] { phases.push_back(boot.phase()); });
    run();
    QObject::disconnect(connection);
    return phases;
}

// Waits up to two minutes, running the event loop so that results from the pool can arrive. True
// means that the boot has stopped, not that it succeeded; the phase tells which.
bool settles(IndexBoot& boot) {
    return QTest::qWaitFor([&] { return !boot.running(); }, 120000);
}

}  // namespace

class IndexBootTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aNewIndexOpensStraightAway() {
        BootWorld world;
        IndexBoot boot(world.services());
        QSignalSpy stateSpy(&boot, &IndexBoot::stateChanged);
        const auto phases = phasesOf(boot, [&] {
            boot.start();
            QVERIFY(settles(boot));
        });
        QCOMPARE(phases, (std::vector<IndexBootPhase>{IndexBootPhase::ready()}));
        QVERIFY(boot.state() != nullptr);
        // The signal comes once per boot that gets a state, so a listener builds its views a
        // single time.
        QCOMPARE(stateSpy.count(), 1);
        QVERIFY(boot.state()->watch().started());
        QVERIFY(BridgeHost::shared().started());
        QVERIFY(!boot.updateStartedAt());
        QCOMPARE(world.inhibitor->begun.load(), 1);
        // The hold taken for the opening must be gone by the time the boot settles, or the machine
        // would be kept awake for as long as the application runs.
        QCOMPARE(world.inhibitor->alive.load(), 0);
        QCOMPARE(world.inhibitor->lastReason, std::string("Opening the Velmora index"));
        QVERIFY(world.logLines.empty());
    }

    void aSlowMigrationOnASmallIndexShowsNoUpdate() {
        BootWorld world;
        // One byte under the threshold. Free space is zero as well, which shows that the space
        // check does not apply to an index this small.
        world.status = slowStatus(IndexMigrationStatus::slowThresholdBytes - 1);
        world.free = 0;
        IndexBoot boot(world.services());
        const auto phases = phasesOf(boot, [&] {
            boot.start();
            QVERIFY(settles(boot));
        });
        QCOMPARE(phases, (std::vector<IndexBootPhase>{IndexBootPhase::ready()}));
    }

    void tooLittleSpaceRefusesAndHoldsNothing() {
        BootWorld world;
        world.status = slowStatus(4 * GiB);
        // One byte short of the 3 GiB required: 3221225471 against 3221225472. The next test has
        // exactly 3 GiB and goes ahead, so the two fix the comparison as at least, not more than.
        world.free = 3 * GiB - 1;
        IndexBoot boot(world.services());
        boot.start();
        QVERIFY(settles(boot));
        QCOMPARE(boot.phase(), IndexBootPhase::needsSpace(3 * GiB, 3 * GiB - 1));
        QVERIFY(boot.canRetry());
        QCOMPARE(world.opened.load(), 0);
        QCOMPARE(world.inhibitor->begun.load(), 0);
        QVERIFY(boot.state() == nullptr);
        // The fake opening would create this file, so its absence confirms that the refusal came
        // before anything touched the disk.
        QVERIFY(!std::filesystem::exists(world.dir.path() / "index.sqlite"));
        QVERIFY(world.logged("IndexBoot: needsSpace(required: 3221225472, available: 3221225471)"));
    }

    void exactlyEnoughSpaceUpdatesWithItsEstimate() {
        BootWorld world;
        world.status = slowStatus(4 * GiB);
        world.free = 3 * GiB;
        // The first reading is the update's start, the second its end: 112.34 s - 100 s = 12.34 s,
        // logged with one decimal as 12.3 s.
        world.clock = {std::chrono::system_clock::time_point{std::chrono::seconds(100)},
                       std::chrono::system_clock::time_point{std::chrono::milliseconds(112'340)}};
        IndexBoot boot(world.services());
        const auto phases = phasesOf(boot, [&] {
            boot.start();
            QVERIFY(settles(boot));
        });
        QCOMPARE(phases, (std::vector<IndexBootPhase>{IndexBootPhase::updating(64), IndexBootPhase::ready()}));
        QVERIFY(world.logged("IndexBoot: updating the index (about 64 s)"));
        QVERIFY(world.logged("IndexBoot: index updated in 12.3 s"));
        QCOMPARE(boot.updateStartedAt(),
                 std::optional<std::chrono::system_clock::time_point>(std::chrono::seconds(100)));
    }

    void unreadableFreeSpaceLetsTheUpdateGoAhead() {
        BootWorld world;
        world.status = slowStatus(4 * GiB);
        // An unknown amount is not treated as zero; a volume that cannot report its free space
        // would otherwise block the update for good.
        world.free = std::nullopt;
        IndexBoot boot(world.services());
        const auto phases = phasesOf(boot, [&] {
            boot.start();
            QVERIFY(settles(boot));
        });
        QCOMPARE(phases, (std::vector<IndexBootPhase>{IndexBootPhase::updating(64), IndexBootPhase::ready()}));
    }

    void retryAfterSpaceWasFreed() {
        BootWorld world;
        world.status = slowStatus(4 * GiB);
        world.free = 1 * GiB;
        IndexBoot boot(world.services());
        boot.start();
        QVERIFY(settles(boot));
        QCOMPARE(boot.phase().kind, IndexBootPhase::Kind::needsSpace);
        // The same boot is started again, and its services see the new amount because they read
        // the world's field on each call.
        world.free = 10 * GiB;
        const auto phases = phasesOf(boot, [&] {
            boot.start();
            QVERIFY(settles(boot));
        });
        // Opening appears here, unlike on a first boot, because the phase has to change back from
        // needsSpace.
        QCOMPARE(phases, (std::vector<IndexBootPhase>{IndexBootPhase::opening(), IndexBootPhase::updating(64),
                                                      IndexBootPhase::ready()}));
        QVERIFY(std::any_of(world.logLines.begin(), world.logLines.end(),
                            [](const std::string& line) { return line.starts_with("IndexBoot: index updated in "); }));
    }

    void anUnreadableStatusStillOpens() {
        BootWorld world;
        // A status that cannot be read is no reason to refuse: the boot goes on to open the index,
        // and the opening decides.
        world.status = std::nullopt;
        IndexBoot boot(world.services());
        boot.start();
        QVERIFY(settles(boot));
        QCOMPARE(boot.phase(), IndexBootPhase::ready());
    }

    void failuresCarryTheirDetail_data() {
        QTest::addColumn<bool>("migration");
        QTest::addColumn<int>("lines");
        QTest::newRow("a failed migration: path, description, underlying error") << true << 3;
        QTest::newRow("any other failure: path and description") << false << 2;
    }
    void failuresCarryTheirDetail() {
        QFETCH(bool, migration);
        QFETCH(int, lines);
        BootWorld world;
        world.openFailure = [migration] {
            if (migration) {
                // Both cases wrap the same underlying error, so the difference in the detail comes
                // from the kind of failure alone.
                throw IndexStoreError::migrationFailed(std::make_exception_ptr(std::runtime_error("disk I/O error")));
            }
            throw IndexStoreError::readFailed(std::make_exception_ptr(std::runtime_error("disk I/O error")));
        };
        IndexBoot boot(world.services());
        boot.start();
        QVERIFY(settles(boot));
        QCOMPARE(boot.phase().kind, IndexBootPhase::Kind::failed);
        const auto& detail = boot.phase().detail;
        // Lines are separated, not ended, by newlines: two of them make the three lines of a
        // failed migration.
        QCOMPARE(int(std::count(detail.begin(), detail.end(), '\n')) + 1, lines);
        QVERIFY(detail.starts_with((world.dir.path() / "index.sqlite").string() + "\n"));
        if (migration) QVERIFY(detail.ends_with("\ndisk I/O error"));
        QVERIFY(boot.canRetry());
        QVERIFY(boot.state() == nullptr);
        QCOMPARE(world.inhibitor->alive.load(), 0);
    }

    void aSecondStartDoesNothing() {
        BootWorld world;
        IndexBoot boot(world.services());
        boot.start();
        // Comes before the event loop has run, so the first start is still in progress and this
        // one has to be ignored; a second opening would bring the count to 2.
        boot.start();
        QVERIFY(settles(boot));
        QCOMPARE(world.opened.load(), 1);
        auto* state = boot.state();
        QSignalSpy phaseSpy(&boot, &IndexBoot::phaseChanged);
        // After success a start must neither run nor signal, and the state stays the same object,
        // since others may already hold a pointer to it.
        boot.start();
        QVERIFY(!boot.running());
        QCOMPARE(phaseSpy.count(), 0);
        QCOMPARE(boot.state(), state);
        QCOMPARE(world.opened.load(), 1);
    }

    void theSlowMigrationForReal() {
        TempDir dir;
        const auto database = dir.path() / "index.sqlite";
        if (const auto why = writeSlowUpdateIndex(database)) QFAIL(why->c_str());
        const auto status = IndexMigrationStatus::read(database);
        // Makes sure that the prepared index really calls for the slow path; otherwise the
        // updating phase expected below would be missing for the wrong reason.
        QVERIFY(status.needsSlowUpdate());

        TempDefaults files;
        QThreadPool pool;
        std::vector<std::string> logLines;
        // Declared before the boot and after the pool, so that it outlives the one and is gone
        // before the other.
        std::unique_ptr<VelmoraAppState> state;
        auto services = IndexBootServices::system(&pool, [&](std::shared_ptr<IndexStore> store) {
            state = std::make_unique<VelmoraAppState>(
                std::move(store), AppStateEnvironment{files.defaults(), dir.path().string(), &pool, {}});
            return state.get();
        });
        services.databaseURL = database;
        // A fixed, ample amount, so that the disk of the machine running the tests does not decide
        // the outcome.
        services.availableBytes = [](const std::filesystem::path&) { return std::optional<std::int64_t>(64 * GiB); };
        services.log = [&](const std::string& line) { logLines.push_back(line); };
        IndexBoot boot(std::move(services));
        const auto phases = phasesOf(boot, [&] {
            boot.start();
            // Ten minutes instead of the two in settles(), because a real migration does its work
            // here.
            QVERIFY(QTest::qWaitFor([&] { return !boot.running(); }, 600000));
        });
        QCOMPARE(phases.size(), std::size_t(2));
        QCOMPARE(phases[0].kind, IndexBootPhase::Kind::updating);
        // The status was read before the boot changed the index, so both estimates describe the
        // same sizes.
        QCOMPARE(phases[0].estimatedSeconds, status.estimatedSeconds());
        QCOMPARE(phases[1], IndexBootPhase::ready());
        QVERIFY(IndexMigrationStatus::read(database).isUpToDate());
        QVERIFY(std::any_of(logLines.begin(), logLines.end(),
                            [](const std::string& line) { return line.starts_with("IndexBoot: index updated in "); }));
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("IndexBoot", velmora::test::IndexBootTests)

#include "IndexBootTests.moc"
