// The shortcut runner on a fake boot and the test clock: the wait for the
// index (looked at every 250 ms, 20 s at most, at once for the phases that
// will not open soon), free space without waiting, the answers on a
// temporary index, and the Quick Scan start with its refusals.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatch/DiskWatchStore.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "Services/Intents/IntentLaunch.hpp"
#include "Services/Intents/ShortcutBoot.hpp"
#include "Services/Intents/ShortcutRunner.hpp"
#include "Services/Watch/DiskWatchWorld.hpp"
#include "Shortcuts/ShortcutAnswers.hpp"

namespace velmora::test {

namespace {

// Runs the shortcut runner against a boot whose state and phase the tests set by hand, with time
// moved only by the test clock. RunnerWorld wires the runner to that boot, the clock, a pool and a
// temporary store, and keeps the text of the answer it gets. Tests that wait step the clock until
// an answer comes; tests that expect an immediate answer leave it alone. The Quick Scan test goes
// through the refusals first and then starts a real scan, which it has to stop again.
class FakeShortcutBoot final : public ShortcutBoot {
public:
    void start() override { ++starts; }
    VelmoraAppState* state() const override {
        ++looks;
        return shown;
    }
    IndexBootPhase::Kind phase() const override { return kind; }

    VelmoraAppState* shown = nullptr;
    // With the phase at opening and no state shown, the runner has a reason to keep waiting, which
    // is what the timing tests need by default.
    IndexBootPhase::Kind kind = IndexBootPhase::Kind::opening;
    int starts = 0;
    // Mutable because state() is const yet has to count how often the runner asks.
    mutable int looks = 0;
};

// The services hold pointers to members and lambdas that capture this, so the struct must stay
// where it was built. The runner is declared after the world, the boot and the volume, and so is
// destroyed before them.
struct RunnerWorld {
    DiskWatchWorld world;
    FakeShortcutBoot boot;
    std::optional<VolumeCapacity> volume =
        VolumeCapacity{"Computer", 500'000'000'000, 88'000'000'000, std::nullopt};
    std::unique_ptr<ShortcutRunner> runner;
    std::optional<std::string> answer;

    RunnerWorld() {
        IntentLaunch::reset();
        ShortcutRunner::Services services;
        services.boot = &boot;
        services.schedule = world.clock.schedule();
        services.now = [this] { return world.now(); };
        services.pool = &world.pool;
        services.home = world.home().string();
        // Read through a lambda at each call, so a test that changes the volume after construction
        // would still be seen by the runner.
        services.homeVolume = [this] { return volume; };
        runner = std::make_unique<ShortcutRunner>(std::move(services));
    }
    ~RunnerWorld() { IntentLaunch::reset(); }

    ShortcutRunner::Answered record() {
        return [this](const ShortcutAnswer& a) { answer = a.text; };
    }
    // The clock on in poll steps, with the boot's state shown from `opensAt` on.
    void stepTo(std::chrono::milliseconds until, std::optional<std::chrono::milliseconds> opensAt = {}) {
        // Time is counted from this call, not from the start of the test, and the loop ends as
        // soon as an answer is in.
        for (auto t = std::chrono::milliseconds(0); t < until && !answer; t += ShortcutRunner::poll) {
            // The state is put in place before the clock moves, so the look at opensAt itself
            // finds it. With opensAt at 3 s, t = 2750 ms is the first step where 2750 + 250
            // reaches 3000.
            if (opensAt && t + ShortcutRunner::poll >= *opensAt) boot.shown = world.state.get();
            world.advance(ShortcutRunner::poll);
        }
        world.settle();
    }
};

}  // namespace

class ShortcutRunnerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void anIndexOpeningAfterThreeSecondsAnswersFromTheState() {
        RunnerWorld w;
        w.runner->devCaches(w.record());
        QVERIFY(IntentLaunch::actionArrived);
        // An intent may be the first to start the boot.
        QCOMPARE(w.boot.starts, 1);
        // The limit of 10 s is only a ceiling. One look on the call plus 3000 / 250 = 12 looks on
        // the clock make the 13 expected below; a runner that kept polling after the index opened
        // would count more.
        w.stepTo(std::chrono::seconds(10), std::chrono::seconds(3));
        QCOMPARE(w.answer, std::optional<std::string>(ShortcutAnswers::noScan.text));
        // Looked at on the call and at each 250 ms step up to 3 s.
        QCOMPARE(w.boot.looks, 13);
    }

    void anIndexStillOpeningAfterTwentySeconds() {
        RunnerWorld w;
        w.runner->whatGrew(w.record());
        // 79 steps of 250 ms, one short of the 20 s limit. The next stepTo goes on from there, and
        // its first step reaches 20 s.
        w.stepTo(std::chrono::milliseconds(19'750));
        QVERIFY(!w.answer);
        w.stepTo(std::chrono::seconds(1));
        QCOMPARE(w.answer, std::optional<std::string>(ShortcutAnswers::indexNotReady.text));
    }

    void phasesThatWillNotOpenSoonAnswerAtOnce() {
        const std::vector<std::pair<IndexBootPhase::Kind, ShortcutAnswer>> cases{
            {IndexBootPhase::Kind::updating, ShortcutAnswers::indexUpdating},
            {IndexBootPhase::Kind::needsSpace, ShortcutAnswers::indexNeedsSpace},
            {IndexBootPhase::Kind::failed, ShortcutAnswers::indexFailed},
        };
        for (const auto& [kind, expected] : cases) {
            for (const auto action :
                 {ShortcutAction::whatGrew, ShortcutAction::devCaches, ShortcutAction::startScan}) {
                // A new world for each pair of phase and action, so an answer left from the pair
                // before cannot satisfy the check. The clock is never advanced, which proves the
                // answer came without waiting.
                RunnerWorld w;
                w.boot.kind = kind;
                w.runner->run(action, w.record());
                QCOMPARE(w.answer, std::optional<std::string>(expected.text));
            }
        }
    }

    void freeSpaceAnswersAtOnceWhileTheIndexOpens() {
        RunnerWorld w;
        std::optional<std::string> answer;
        // The callback writes to a local and nothing is advanced or settled, so the answer must be
        // given before run returns. The boot count of zero below shows that this action does not
        // even start the index.
        w.runner->run(ShortcutAction::freeSpace, [&](const ShortcutAnswer& a) { answer = a.text; });
        QCOMPARE(answer, std::optional<std::string>(ShortcutAnswers::freeSpace(w.volume).text));
        QCOMPARE(w.boot.starts, 0);
        QVERIFY(IntentLaunch::actionArrived);
    }

    void whatGrewFromTheUsedSpaceChangeAlone() {
        RunnerWorld w;
        w.boot.shown = w.world.state.get();
        std::vector<VolumeSample> samples;
        // Oldest first. Available space falls by 2 GB a day: 400 GB six days ago, 394 GB three
        // days ago and 388 GB now, so used space grows by 12 GB in all.
        for (int day : {6, 3, 0}) {
            VolumeSample sample;
            sample.volumeUUID = "uuid-home";
            sample.takenAt = w.world.now() - std::chrono::hours(24 * day);
            sample.totalBytes = 1'000'000'000'000;
            sample.availableImportant = sample.availableRaw = 400'000'000'000 - (6 - day) * 2'000'000'000LL;
            samples.push_back(DiskWatchStore::insertVolumeSample(*w.world.store, sample));
        }
        w.runner->whatGrew(w.record());
        w.world.settle();
        // The expected text is built from the same samples with the same helpers, and the two
        // empty values stand for the parts this store has no data for. The test thus checks what
        // the runner gathers, not the wording.
        const auto change = ShortcutAnswers::usedChange(samples, w.world.now(), ShortcutAnswers::windowDays);
        QVERIFY(change.has_value());
        QCOMPARE(w.answer,
                 std::optional<std::string>(
                     ShortcutAnswers::whatGrew(change, std::nullopt, std::nullopt, w.world.now()).text));
    }

    void startingAQuickScan() {
        {
            // One runs already: no second scan.
            RunnerWorld w;
            w.boot.shown = w.world.state.get();
            w.world.state->setWorkflow(WorkflowState::running({}));
            w.runner->startScan(w.record());
            QCOMPARE(w.answer, std::optional<std::string>("A scan is already running in Velmora."));
            // The running workflow was set by hand without a worker, so a worker found here could
            // only come from a second scan.
            QVERIFY(!w.world.state->hasScanWorker());
            w.world.state->setWorkflow(WorkflowState::idle());
        }
        {
            RunnerWorld w;
            w.boot.shown = w.world.state.get();
            IndexActivity::beginCompacting(w.world.store->databasePath());
            w.runner->startScan(w.record());
            // Ended before the checks, because a failing QCOMPARE returns at once and would leave
            // the compacting mark set.
            IndexActivity::endCompacting(w.world.store->databasePath());
            QCOMPARE(w.answer,
                     std::optional<std::string>("Velmora is compacting its index. Try again in a minute."));
            QVERIFY(!w.world.state->isScanning());
        }
        {
            // A start the state refuses says why; no scan runs to be "already running".
            RunnerWorld w;
            w.boot.shown = w.world.state.get();
            const auto home = w.world.dir.path() / "Backups.backupdb" / "host" / "Latest";
            std::filesystem::create_directories(home);
            ScopedEnv env("HOME", home.string());
            w.runner->startScan(w.record());
            QVERIFY(w.answer.has_value());
            QVERIFY2(w.answer->find("backup") != std::string::npos, w.answer->c_str());
            QVERIFY(!w.world.state->isScanning());
        }
        {
            RunnerWorld w;
            w.boot.shown = w.world.state.get();
            w.runner->startScan(w.record());
            QCOMPARE(w.answer, std::optional<std::string>("Quick scan started in Velmora."));
            QVERIFY(w.world.state->isScanning());
            // This scan is really running, so it is stopped, with up to 30 s to finish, before the
            // world it works on is destroyed.
            QVERIFY(w.world.state->stopWork(std::chrono::seconds(30)));
        }
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("ShortcutRunner", velmora::test::ShortcutRunnerTests)

#include "ShortcutRunnerTests.moc"
