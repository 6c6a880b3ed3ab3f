// The disk watch's start-up, sampling and after-scan work on a temporary
// index with the real recording of samples: one start, the settings and the
// volume's name at creation, wake and timer samples that wait for each other,
// the quiet tail and the bookkeeping of agents' scans, the rescan's roots,
// the used-space change, the version in the agent status file and the
// levels of the notices' lines in the application log.
#include <fstream>

#include <QSignalSpy>
#include <QTest>

#include <nlohmann/json.hpp>

#include "AppTestRegistry.hpp"
#include "CapturedStderr.hpp"
#include "DiskWatchWorld.hpp"
#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "OwnRead.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Services/Watch/LoginItemManager.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Services/Watch/WatchRulesModel.hpp"
#include "Services/Watch/WatchToastCenter.hpp"
#include "Services/Watch/WatchWindowing.hpp"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;
using Source = VolumeSampleSource;

// The state's scan list: a scan of a folder in the home folder and one of a
// drive's folder; one of them (or none) is current.
void loadScans(VelmoraAppState& state, const std::string& homeRoot,
               const std::optional<std::string>& current) {
    const Date created = dateFromUnix(1'790'000'000, 0);
    state.setScans({ScanSummary{"home", created, {homeRoot}, 1, 1, created + 5s},
                    ScanSummary{"drive", created, {"/media/velmora-user/Drive/photos"}, 1, 1, created + 5s}});
    // The current id is set apart from the list, so a test can also point it at an id that the
    // list does not hold.
    state.setCurrentScanId(current);
}

}  // namespace

// The fixture itself has no fields; the tests build a DiskWatchWorld of their own. What they share
// is process-wide: the WatchWindowing instance, which init() resets, and the compacting mark in
// IndexActivity, which the test that sets it also ends.
class DiskWatchControllerTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls this before each test function. The start sets keepsRunning on a shared object,
    // so a value left by an earlier test would make the wiring check pass without the start having
    // done anything.
    void init() { WatchWindowing::shared().keepsRunning.reset(); }

    void startWiresEveryCollaboratorInOrderOnce() {
        // With the macOS words the start reads the volume's name, so the read
        // shows what was wired before it.
        DiskWatchWorld world([](DiskWatchWorld& w) { w.words = &PlatformWords::macOS(); });
        auto& watch = world.watch();
        // Step by step, what was done when the volume's name is read, when the
        // wake is subscribed and when the launch sample reads the volume.
        std::vector<std::string> steps;
        // Installed after the watch was created, so a read made at creation does not appear among
        // the steps. Each later read notes whether the wiring was complete, whether the wake was
        // subscribed and whether a timer was alive at that moment.
        world.reader->onRead = [&] {
            const bool wired = world.notifications->serverAsks == 1 && watch.poster().onOpenEvent &&
                               watch.poster().onRescan && watch.poster().onShowScanResults &&
                               watch.poster().onReviewReclaim && watch.poster().onReviewRule &&
                               watch.poster().onOpenDevCaches && world.toasts.onOpen &&
                               world.toasts.onReviewRule && world.toasts.onOpenDevCaches &&
                               world.toasts.onOpenScanResults &&
                               WatchWindowing::shared().keepsRunning.has_value() &&
                               watch.loginItem().status() == LoginItemManager::Status::notFound &&
                               watch.rules().watch == &watch && watch.rules().app == world.state.get();
            // The suffixes show how far the start had come. The name's read must have neither of
            // them; the launch sample's read must have both.
            steps.push_back(std::string(wired ? "read, wired" : "read, not wired") +
                            (world.wake->subscriptions == 1 ? ", woken" : "") +
                            (world.clock.alive() > 0 ? ", timed" : ""));
        };
        world.wake->onSubscribe = [&] { steps.push_back("wake"); };
        QVERIFY(!watch.started());
        watch.start(*world.state);
        QVERIFY(watch.started());
        // One timer is alive as soon as the start returns, before the launch sample has been
        // settled.
        QCOMPARE(world.clock.alive(), std::size_t(1));
        world.settle();
        // The order matters: notices and toasts have their handlers before anything is read, and
        // the wake subscription and the timer exist before the first sample reads the volume.
        QCOMPARE(steps, (std::vector<std::string>{"read, wired", "wake", "read, wired, woken, timed"}));
        QCOMPARE(world.sources(), std::vector<Source>{Source::launch});
        QVERIFY(!watch.sampling());

        // A second start adds no timer, no wake subscription and no sample.
        watch.start(*world.state);
        world.settle();
        QCOMPARE(world.clock.alive(), std::size_t(1));
        QCOMPARE(world.wake->subscriptions, 1);
        QCOMPARE(world.notifications->serverAsks, 1);
        QCOMPARE(world.samples().size(), std::size_t(1));

        // The 15-minute timer samples and arms itself again.
        world.advance(900s);
        QCOMPARE(world.sources(), (std::vector<Source>{Source::launch, Source::timer}));
        QCOMPARE(world.clock.alive(), std::size_t(1));
        world.advance(900s);
        QCOMPARE(world.samples().size(), std::size_t(3));
        // Only the timer's sample asks for live rule readings.
        QCOMPARE(watch.rules().lastLiveRead, std::optional<bool>(true));
        // One launch sample and two timer samples; the rules are told of all three.
        QCOMPARE(watch.rules().samplesTaken, std::int64_t(3));
    }

    void theVolumeAtCreationDecidesTheSettingsAndTheName() {
        struct Row {
            const char* name;
            bool readable;
            bool macWords;
            bool migrated;
            std::string volumeName;
        };
        // Migration turns the old percentage into a number of bytes and needs the volume's total
        // for that. An unreadable volume therefore leaves the old key in place. The name is the
        // volume's own only with the macOS words; otherwise it is fixed, readable or not.
        const std::vector<Row> rows{
            {"readable", true, false, true, "Computer"},
            {"unreadable", false, false, false, "Computer"},
            {"readable with the macOS words", true, true, true, "home-volume"},
            {"unreadable with the macOS words", false, true, false, "Macintosh HD"},
        };
        for (const auto& row : rows) {
            // The setup function runs before the watch exists, because the stored percentage, the
            // reader's answer and the words are all used when it is created.
            DiskWatchWorld world([&](DiskWatchWorld& w) {
                w.files.set("velmora.watch.lowFreePercent", 10);
                if (!row.readable) w.reader->set(std::nullopt);
                if (row.macWords) w.words = &PlatformWords::macOS();
            });
            auto& watch = world.watch();
            // Once converted, the old key must be gone; it stays for a later try when there was no
            // total.
            QVERIFY2(world.files.defaults().contains("velmora.watch.lowFreePercent") == !row.migrated,
                     row.name);
            const auto total = row.readable ? std::optional<std::int64_t>(1'000'000'000'000) : std::nullopt;
            // Loading the stored settings again must give the same result, so the converted floor
            // has to be in the defaults and not only in memory.
            QVERIFY2(watch.settings() == DiskWatchSettings::load(world.files.defaults(), total), row.name);
            // 10 percent of the 1,000,000,000,000 bytes above.
            if (row.migrated) QVERIFY2(watch.settings().freeFloorBytes() == 100'000'000'000, row.name);
            watch.start(*world.state);
            world.settle();
            QVERIFY2(watch.volumeName() == row.volumeName, row.name);
            QVERIFY2(!watch.sampling(), row.name);
            // An unreadable volume records nothing, yet the sample ends.
            QVERIFY2(world.samples().size() == (row.readable ? 1u : 0u), row.name);
        }
    }

    void threeWakesWithinTwentySecondsSampleOneAfterAnother() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        watch.start(*world.state);
        world.settle();
        // The wakes come at 0, 1 and 2 s. Nothing is settled between them, so their delayed
        // samples pile up and have to take turns.
        world.wake->wake();
        world.clock.advance(1s);
        world.wake->wake();
        world.clock.advance(1s);
        world.wake->wake();
        // All three delays end together: one samples, two wait their turn.
        world.clock.advance(20s);
        QVERIFY(watch.sampling());
        // Waiting samples look again after short pauses, so time has to move in small steps with
        // the work finished in between. Ten steps of 200 ms leave room for both of them.
        for (int poll = 0; poll < 10; ++poll) world.advance(200ms);
        QCOMPARE(world.sources(),
                 (std::vector<Source>{Source::launch, Source::wake, Source::wake, Source::wake}));
        const auto samples = world.samples();
        // Strictly rising times show that the samples ran in turn and did not share one reading.
        QVERIFY(samples[1].takenAt < samples[2].takenAt && samples[2].takenAt < samples[3].takenAt);
        QVERIFY(!watch.sampling());
    }

    void aTimerSampleDuringTheScanEndSampleWaitsAndThenRuns() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        watch.start(*world.state);
        world.settle();
        watch.scanEnded(std::string("S1"), false);
        // The after-scan work starts its sample; its end is not handed back yet.
        QCoreApplication::sendPostedEvents();
        QVERIFY(watch.sampling());
        // Moves the clock without settling, so the 15-minute timer fires while the other sample
        // still holds the turn.
        world.clock.advance(900s);
        QVERIFY(watch.sampling());
        world.settle();
        // Finishing the first sample does not start the waiting one by itself. That happens when
        // its pause of 200 ms has passed, in the next step.
        QCOMPARE(world.sources(), (std::vector<Source>{Source::launch, Source::scanEnd}));
        world.advance(200ms);
        QCOMPARE(world.sources(), (std::vector<Source>{Source::launch, Source::scanEnd, Source::timer}));
        // The scan's id travels with the sample, so a waiting timer sample must not have replaced
        // it.
        QCOMPARE(world.samples()[1].scanId, std::optional<std::string>("S1"));
        QVERIFY(!watch.sampling());
    }

    void aSampleWhileThisProcessCompactsIsDropped() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        const std::string path = (world.dir.path() / "index.sqlite").string();
        // The mark is kept by the path of the index, so it must be the path this world's store
        // uses, and it has to be ended below because it outlives the world.
        IndexActivity::beginCompacting(path);
        bool done = false;
        watch.sample(Source::timer, std::nullopt, [&] { done = true; });
        // The completion runs before sample() returns, so a caller that waits for it is not left
        // hanging by a dropped sample.
        QVERIFY(done);
        QVERIFY(!watch.sampling());
        IndexActivity::endCompacting(path);
        // Not retried: only the next trigger samples.
        world.advance(1s);
        QVERIFY(world.samples().empty());
        // The watch was never started, so it has no 15-minute timer. A living timer here could
        // only be a retry of the dropped sample.
        QCOMPARE(world.clock.alive(), std::size_t(0));
    }

    void aRecordingFailureIsLoggedAndSkipsHandling() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        // The trigger makes SQLite refuse the insert itself, so the failure passes through the
        // real recording code and the rest of the index stays usable.
        world.store->write([](SQLiteDatabase& db) {
            db.execute(
                "CREATE TRIGGER refuse BEFORE INSERT ON volume_samples BEGIN SELECT RAISE(ABORT, 'refused'); "
                "END;");
        });
        bool done = false;
        watch.sample(Source::timer, std::nullopt, [&] { done = true; });
        world.settle();
        // The completion and the sampling flag follow the end of the attempt, not its success.
        // Otherwise one refused insert would stop all later samples.
        QVERIFY(done);
        QVERIFY(!watch.sampling());
        QVERIFY2(world.logged("Velmora watch: could not record sample: "),
                 world.logLines.empty() ? "no line" : world.logLines.front().c_str());
        // Nothing handled, and the series were not refreshed.
        QVERIFY(!watch.latestSample());
        // The rules still run for a sample that is not a scan's end.
        QCOMPARE(watch.rules().samplesTaken, std::int64_t(1));

        // A recorded sample is handled and its series refreshed.
        world.store->write([](SQLiteDatabase& db) { db.execute("DROP TRIGGER refuse;"); });
        // The same call works once the trigger is gone, which shows that the failure left nothing
        // blocked.
        watch.sample(Source::timer, std::nullopt);
        world.settle();
        QVERIFY(watch.latestSample());
        QCOMPARE(watch.latestSample()->source, Source::timer);
    }

    void theApplicationLogsNoticesAsInformationAndRefusalsAsErrors() {
        // Sends the watch's lines to the application log instead of the list this world collects,
        // so the test has to read them from the standard error stream.
        DiskWatchWorld world([](DiskWatchWorld& w) { w.appLog = true; });
        auto& poster = world.watch().poster();
        const NotificationText text{"Velmora", "Your disk grew"};
        // Has to exist before the first notice, since it catches only what is written while it
        // lives.
        CapturedStderr captured;
        poster.post(text, 3, false);
        poster.postRule(text, "npm");
        // Set only before the third notice. The scan notice then yields two lines: the usual
        // information line and an error line with the server's reason. The first two notices must
        // give no error.
        world.notifications->failure = "Service unavailable";
        poster.postScanComplete(text, false);
        const auto logged = captured.text();
        for (const char* line : {
                 "Velmora [info] Velmora watch notification: Velmora / Your disk grew (event 3)\n",
                 "Velmora [info] Velmora watch rule notification: Velmora / Your disk grew\n",
                 "Velmora [info] Velmora scan notification: Velmora / Your disk grew\n",
                 "Velmora [error] Velmora: scan notification failed: Service unavailable\n",
             }) {
            QVERIFY2(logged.find(line) != std::string::npos, qPrintable(QString::fromStdString(logged)));
        }
    }

    void theQuietTailAndTheBookkeepingOfAgentsScans() {
        // One case: what happens to the watch, and what must be true right afterwards without any
        // further waiting.
        struct Row {
            const char* name;
            std::function<void(DiskWatchController&, DiskWatchWorld&)> act;
            // Seconds from now to the end of the tail; none: no tail; -1: the distant future.
            std::optional<int> quietIn;
            // The scan-end sample's scan id (absent: no sample), rule readings, pruned.
            std::optional<std::optional<std::string>> sampled;
            int readings;
            bool prunes;
        };
        // The two levels of the optional mean different things. This empty outer value says that
        // no sample is taken, while the rows with std::optional<std::string>() expect a sample
        // that carries no scan id.
        const std::optional<std::optional<std::string>> noSample;
        const std::vector<Row> rows{
            {"nothing yet", [](auto&, auto&) {}, std::nullopt, noSample, 0, false},
            {"100 s after an own scan's end",
             [](DiskWatchController& watch, DiskWatchWorld& world) {
                 watch.scanEnded(std::string("S"), false);
                 // The tail lasts 300 s from the scan's end, so 200 s are left after this step.
                 world.advance(100s);
             },
             200, std::optional<std::string>("S"), 1, true},
            {"an own scan running",
             [](DiskWatchController& watch, DiskWatchWorld& world) {
                 watch.scanEnded(std::string("S"), false);
                 world.settle();
                 // A running scan has no known end, so the answer becomes the distant future even
                 // though the tail of the scan before it is still counting.
                 world.state->setWorkflow(WorkflowState::running({}));
             },
             -1, std::optional<std::string>("S"), 1, true},
            {"an agent's start not answered",
             [](DiskWatchController& watch, DiskWatchWorld&) { watch.bridgedScanStarting(); }, -1, noSample,
             0, false},
            {"an agent's scan answered and running",
             [](DiskWatchController& watch, DiskWatchWorld&) {
                 watch.bridgedScanStarting();
                 // The start stops being counted as unanswered and the id is remembered as running
                 // instead, so the quiet time has no gap between the two.
                 watch.bridgedScanStartAnswered(std::string("A"));
             },
             -1, noSample, 0, false},
            {"an agent's end before its answer",
             [](DiskWatchController& watch, DiskWatchWorld& world) {
                 watch.bridgedScanStarting();
                 watch.bridgedScanEnded("A");
                 // While a start is unanswered, an end with an unknown id may belong to it. It is
                 // kept, so that the answer that follows does not register a finished scan as
                 // running for good.
                 QVERIFY(watch.endedBridgedScans.contains("A"));
                 watch.bridgedScanStartAnswered(std::string("A"));
                 world.settle();
             },
             300, std::optional<std::string>("A"), 1, true},
            {"an agent's end for an unknown id",
             [](DiskWatchController& watch, DiskWatchWorld& world) {
                 // No start is waiting here, yet the end is treated like any other home scan's
                 // end: sample, readings, pruning and the tail.
                 watch.bridgedScanEnded("U");
                 world.settle();
             },
             300, std::optional<std::string>("U"), 1, true},
            {"a drive scan's end",
             [](DiskWatchController& watch, DiskWatchWorld& world) {
                 // A drive's scan says nothing about the home volume's rules: the sample is taken
                 // without the scan's id and no rule is read, but the pruning and the tail still
                 // happen.
                 watch.scanEnded(std::string("D"), true);
                 world.settle();
             },
             300, std::optional<std::string>(), 0, true},
            {"an own scan that ended without an id",
             [](DiskWatchController& watch, DiskWatchWorld& world) {
                 watch.scanEnded(std::nullopt, false);
                 world.settle();
             },
             300, std::optional<std::string>(), 0, true},
        };
        for (const auto& row : rows) {
            DiskWatchWorld world;
            auto& watch = world.watch();
            // Linked to the state as the start links it, without its samples.
            watch.start(*world.state);
            world.settle();
            // A sample of another volume, older than any history is kept:
            // pruning deletes it.
            VolumeSample ancient = *world.samples().begin();
            ancient.volumeUUID = "uuid-old";
            // 1000 days back.
            ancient.takenAt = world.now() - std::chrono::hours(24 * 1000);
            DiskWatchStore::insertVolumeSample(*world.store, ancient);
            // world.samples() must leave out the old volume for the counts below to hold: pruning
            // deletes that volume's sample while exactly one more than this number is expected.
            const auto before = world.samples().size();
            row.act(watch, world);
            const auto quiet = watch.scanQuietUntil();
            if (!row.quietIn) {
                QVERIFY2(!quiet, row.name);
            } else if (*row.quietIn < 0) {
                QVERIFY2(quiet == DiskWatchController::distantFuture, row.name);
            } else {
                QVERIFY2(quiet == world.now() + std::chrono::seconds(*row.quietIn), row.name);
            }
            // An end or an answer without a matching start must not push the count of open starts
            // below zero.
            QVERIFY2(watch.bridgedScanStarts >= 0, row.name);
            if (std::string(row.name) == "an agent's end before its answer") {
                // The answer has used up the kept end, so neither set still knows the id.
                QVERIFY2(watch.bridgedScans.empty() && watch.endedBridgedScans.empty(), row.name);
            }
            const auto samples = world.samples();
            QVERIFY2(samples.size() == before + (row.sampled ? 1 : 0), row.name);
            if (row.sampled) {
                QVERIFY2(samples.back().source == Source::scanEnd, row.name);
                QVERIFY2(samples.back().scanId == *row.sampled, row.name);
            }
            QVERIFY2(watch.rules().readings == row.readings, row.name);
            // The ancient sample is the probe: it is gone exactly in the cases where the
            // after-scan work got as far as pruning.
            QVERIFY2(ownRead([&] {
                         return DiskWatchStore::volumeSamples(*world.store, "uuid-old", distantPast());
                     }).empty() == row.prunes,
                     row.name);
            QVERIFY2(!watch.sampling(), row.name);
        }
    }

    void aReclaimReadsTheRulesOnlyForAHomeScan() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        watch.start(*world.state);
        world.settle();
        const std::string homeRoot = (world.dir.path() / "home").string();
        // Same list as below with only the current scan changed, so the difference in readings
        // comes from the loaded scan alone.
        loadScans(*world.state, homeRoot, "drive");
        watch.rulesIndexChanged();
        QCOMPARE(watch.rules().readings, std::int64_t(0));
        loadScans(*world.state, homeRoot, "home");
        watch.rulesIndexChanged();
        QCOMPARE(watch.rules().readings, std::int64_t(1));
        QCOMPARE(watch.rules().lastReadingAt, std::optional<Date>(world.now()));
        // A loaded scan missing from the list counts as one of the home volume.
        world.state->setCurrentScanId(std::string("gone"));
        watch.rulesIndexChanged();
        QCOMPARE(watch.rules().readings, std::int64_t(2));
        world.state->setCurrentScanId(std::nullopt);
        watch.rulesIndexChanged();
        // With no scan loaded nothing is read, so the count stays where the unlisted scan left it.
        QCOMPARE(watch.rules().readings, std::int64_t(2));
    }

    void rescanScansTheLoadedHomeScanOrTheQuickScanRoots() {
        struct Row {
            const char* name;
            std::optional<std::string> loaded;
            bool quick;
        };
        const std::vector<Row> rows{
            {"no scan loaded", std::nullopt, true},
            {"a drive scan loaded", "drive", true},
            {"a home scan loaded", "home", false},
        };
        for (const auto& row : rows) {
            DiskWatchWorld world;
            auto& watch = world.watch();
            const auto folder = world.dir.path() / "home" / "projects";
            // The folder has to exist on disk, because it is both scanned and resolved to its real
            // path below.
            std::filesystem::create_directories(folder);
            // Called before the start has handed over the state: it must simply do nothing.
            watch.rescan();
            QVERIFY2(!world.state->isScanning(), "no state, no scan");
            watch.start(*world.state);
            world.settle();
            // The project folder takes the place of the home scan's root, which makes it easy to
            // tell from the quick scan's roots.
            loadScans(*world.state, folder.string(), row.loaded);
            watch.rescan();
            QVERIFY2(world.state->isScanning(), row.name);
            // Ends the scan before the world goes away, so no work is left running on its
            // temporary folder; a scan that does not stop within 60 s fails the row.
            QVERIFY2(world.state->stopWork(std::chrono::seconds(60)), row.name);
            QVERIFY2(world.journalRoots.size() == 1, row.name);
            // Recorded roots are real paths, so the expected ones are resolved in the same way; a
            // symbolic link in the temporary path would otherwise make them differ.
            std::vector<std::string> expected{realPath(folder)};
            if (row.quick) {
                expected.clear();
                for (const auto& root : VelmoraAppState::quickScanRoots()) expected.push_back(realPath(root));
            }
            QVERIFY2(world.journalRoots.front() == expected, row.name);
            QVERIFY2(world.state->liveScan().kind() == (row.quick ? "Quick scan" : "Folder scan"), row.name);
        }
    }

    void usedChangeNeedsTwoSamplesAtDifferentTimes() {
        struct Row {
            const char* name;
            std::vector<std::pair<int, std::int64_t>> samples;  // seconds after the start, free bytes
            std::optional<std::int64_t> change;
        };
        // The change is the first free value in the period minus the last, so a positive number
        // means that the volume filled up: 500 - 200 = 300, and 200 - 700 = -500. The values in
        // between do not matter. In the last row the sample from 60 s earlier is left out, giving
        // 500 - 450 = 50 and not 900 - 450.
        const std::vector<Row> rows{
            {"no sample", {}, std::nullopt},
            {"one sample", {{0, 500}}, std::nullopt},
            {"two at the same time", {{10, 500}, {10, 300}}, std::nullopt},
            {"filling up", {{0, 500}, {60, 400}, {120, 200}}, 300},
            {"space freed", {{0, 200}, {60, 700}}, -500},
            {"before the period left out", {{-60, 900}, {0, 500}, {60, 450}}, 50},
        };
        for (const auto& row : rows) {
            DiskWatchWorld world;
            auto& watch = world.watch();
            // The watch is not started, so no launch sample mixes with the rows written here.
            for (const auto& [offset, free] : row.samples) {
                VolumeSample sample;
                sample.volumeUUID = "uuid-home";
                sample.takenAt = DiskWatchWorld::base + std::chrono::seconds(offset);
                sample.totalBytes = 1000;
                sample.availableImportant = sample.availableRaw = free;
                DiskWatchStore::insertVolumeSample(*world.store, sample);
            }
            // The outer level tells whether the callback ran at all, the inner one is its answer.
            // An answer of "no change known" can thus be told from no answer.
            std::optional<std::optional<std::int64_t>> answer;
            watch.usedChange(DiskWatchWorld::base,
                             [&](std::optional<std::int64_t> change) { answer = change; });
            world.settle();
            QVERIFY2(answer.has_value(), row.name);
            QVERIFY2(*answer == row.change, row.name);
        }
    }

    void theAgentStatusFileNamesTheBuildsVersion() {
        struct Row {
            std::string build;
            std::string written;
        };
        // An empty build version is written as "dev", so the field in the file is never blank.
        for (const auto& row : std::vector<Row>{{"1.2.3", "1.2.3"}, {"", "dev"}}) {
            DiskWatchWorld world([&](DiskWatchWorld& w) { w.buildVersion = row.build; });
            auto& watch = world.watch();
            // Asks for the file after a delay of 6 s. It must be absent at 5 s and there one
            // second later.
            watch.writeAgentStatus(6s);
            world.advance(5s);
            QVERIFY(!std::filesystem::exists(world.statusURL()));
            world.advance(1s);
            QVERIFY(std::filesystem::exists(world.statusURL()));
            const auto status = nlohmann::json::parse(readFile(world.statusURL()));
            QCOMPARE(QString::fromStdString(status.at("appVersion").get<std::string>()),
                     QString::fromStdString(row.written));
        }
    }

    void aQuitSavesTheCursorOfTheLatestVolume() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        // Before any sample: the volume read now.
        watch.saveCursor();
        QCOMPARE(ownRead([&] { return DiskWatchStore::watchCursor(*world.store, "uuid-home"); })->lastEventId,
                 std::uint64_t(41));
        // Without an event id nothing is stored.
        world.reader->setEventId(std::nullopt);
        // Removes the cursor stored by the first save. Without this the last check would find the
        // old one and fail for the wrong reason.
        DiskWatchStore::clearWatchCursor(*world.store, "uuid-home");
        watch.saveCursor();
        QVERIFY(!ownRead([&] { return DiskWatchStore::watchCursor(*world.store, "uuid-home"); }));
    }

    void agentsScansThatEndBeforeAnAnswerThatNeverComesAreLetGo() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        // Repeated many times because a kept id that is never dropped would pile up over a long
        // run.
        for (int i = 0; i < 1000; ++i) {
            const std::string id = "agent-" + std::to_string(i);
            watch.bridgedScanStarting();
            watch.bridgedScanEnded(id);
            QVERIFY(watch.endedBridgedScans.contains(id));
            // The call failed or its connection dropped: no scan id comes back.
            watch.bridgedScanStartAnswered(std::nullopt);
            // No start is open any more, so no answer can still claim the kept end and it is
            // dropped.
            QVERIFY(watch.endedBridgedScans.empty());
        }
        // Two starts at once: the first answer keeps the other's early end.
        watch.bridgedScanStarting();
        watch.bridgedScanStarting();
        watch.bridgedScanEnded("B");
        // One of the two starts is still open after this answer, so the end of B has to be kept:
        // it may belong to that one.
        watch.bridgedScanStartAnswered(std::string("A"));
        QVERIFY(watch.runsBridgedScan("A"));
        QVERIFY(watch.endedBridgedScans.contains("B"));
        watch.bridgedScanStartAnswered(std::string("B"));
        // B ended before its answer came, so it must not be entered as running. Its kept end is
        // used up and the count of starts goes 2, 1, 0.
        QVERIFY(!watch.runsBridgedScan("B"));
        QVERIFY(watch.endedBridgedScans.empty());
        QCOMPARE(watch.bridgedScanStarts, 0);
        // The ends above set off after-scan work; it is finished here while the world's index
        // still exists.
        world.settle();
    }

    void observedFieldsNotifyOnlyOnAChange() {
        DiskWatchWorld world;
        auto& watch = world.watch();
        QSignalSpy names(&watch, &DiskWatchController::volumeNameChanged);
        QSignalSpy settings(&watch, &DiskWatchController::settingsChanged);
        QSignalSpy edits(&watch, &DiskWatchController::thresholdEditRequestChanged);
        // This and the next two calls pass the values the watch already holds, the last one being
        // the request counter's first value, so none of them may send a signal.
        watch.setVolumeName("Computer");
        watch.setSettings(watch.settings());
        watch.setThresholdEditRequest(0);
        QCOMPARE(names.count() + settings.count() + edits.count(), 0);
        auto changed = watch.settings();
        // Flipping the present value guarantees a real difference, whatever the default is.
        changed.setNotificationsEnabled(!changed.notificationsEnabled());
        watch.setSettings(changed);
        watch.setThresholdEditRequest(1);
        QCOMPARE(settings.count(), 1);
        QCOMPARE(edits.count(), 1);
        // The map is a second view of the settings and has to show the new value as soon as the
        // setter has run.
        QCOMPARE(watch.settingsMap().value(QStringLiteral("notificationsEnabled")).toBool(),
                 changed.notificationsEnabled());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchController", velmora::test::DiskWatchControllerTests)

#include "DiskWatchControllerTests.moc"
