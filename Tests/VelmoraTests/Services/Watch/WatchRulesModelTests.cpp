// The watch rules on the real disk watch (its quiet tail, its poster over a
// recording notification service, the test clock and a private defaults
// file): what is measured and written, when notices are held and re-checked,
// batches, the weekly summary, editing, the plan note, and reviews without a
// scan and on a fixture index with Docker and npm rows.
#include <atomic>
#include <set>

#include <QSignalSpy>
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "DiskWatchWorld.hpp"
#include "Gigabytes.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanFixture.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Services/Watch/WatchRuleReview.hpp"
#include "Services/Watch/WatchRulesModel.hpp"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;

// A developer-cache row named after its source. The default safety "auto" makes a row a plan can
// take by itself, and "confirm" makes one it leaves out. Test methods whose loop variable is also
// called row must call this as velmora::test::row.
DevCacheRecord row(const std::string& source, std::int64_t bytes, const std::string& safety = "auto") {
    DevCacheRecord record;
    record.scanId = "s1";
    record.detectorName = source;
    record.path = "/home/user/.cache/" + source;
    record.sizeBytes = bytes;
    record.safety = safety;
    record.cleanCommandJSON = "null";
    return record;
}

// Both answers stay fixed for the object's life and are independent, so a test can turn on battery
// power and power saving one at a time.
class FixedPower final : public PowerSource {
public:
    FixedPower(bool battery, bool saving) : battery_(battery), saving_(saving) {}
    bool isOnBattery() const override { return battery_; }
    bool isLowPowerMode() const override { return saving_; }

private:
    bool battery_;
    bool saving_;
};

// A clock for live measurements that moves 3.2 s at every reading, from any thread.
struct SlowClock {
    // Shared, so the test still reads the count after the world has taken its copy of the clock,
    // and atomic because readings may come from several threads at once.
    std::shared_ptr<std::atomic<int>> reads = std::make_shared<std::atomic<int>>(0);
    std::function<Date()> clock() const {
        // Captures the counter's pointer and not this, so the function stays valid even if the
        // SlowClock goes away first.
        return [reads = reads] {
            // The count before this reading: the first gives base, the second base + 3.2 s. A
            // measurement timed by two successive readings therefore seems to take 3.2 s, however
            // fast it really ran.
            const int n = (*reads)++;
            return DiskWatchWorld::base + std::chrono::milliseconds(3200) * n;
        };
    }
};

// Like row, but with a path and a real clean command. The scan id must stay the "S" that
// writeReviewIndex writes and the review test loads, or the rows belong to another scan.
DevCacheRecord indexRow(const std::string& source, const std::string& path, const std::string& safety,
                        std::int64_t bytes, const CleanCommand& command) {
    DevCacheRecord record;
    record.scanId = "S";
    record.detectorName = source;
    record.path = path;
    record.safety = safety;
    record.sizeBytes = bytes;
    record.cleanCommandJSON = command.jsonText();
    return record;
}

// Scan "S" of the home with Docker's parts (the build cache auto, images to
// confirm, volumes destructive) and npm's cache (auto) and npx folder (to confirm).
void writeReviewIndex(DiskWatchWorld& w) {
    const std::string home = w.home().string();
    std::filesystem::create_directories(w.home() / ".npm/_cacache");
    std::filesystem::create_directories(w.home() / ".npm/_npx");
    ScanSummaryStore::writeScanMetadata(*w.store, "S", dateFromUnix(1'800'000'000, 0), {home});
    writeRecords(*w.store, "S", home, 0, 2);
    ScanSummaryStore::markScanComplete(*w.store, "S", dateFromUnix(1'800'000'100, 0));
    const auto docker = [](std::vector<std::string> args) {
        return CleanCommand::shellCommand("/usr/bin/docker", args);
    };
    // The sizes differ so that a confirm note shows which rows were added up. For Docker, 4 GB
    // means the images alone; counting the volumes too would give 6 GB, and the build cache 7 GB.
    for (const auto& record :
         {indexRow("Docker", "docker://build-cache", "auto", 3 * GB, docker({"builder", "prune", "-f"})),
          indexRow("Docker", "docker://images", "confirm", 4 * GB, docker({"image", "prune", "-a", "-f"})),
          indexRow("Docker", "docker://volumes", "destructive", 2 * GB,
                   docker({"volume", "prune", "-a", "-f"})),
          indexRow("npm", home + "/.npm/_cacache", "auto", GB, CleanCommand::removeDirectory()),
          indexRow("npm", home + "/.npm/_npx", "confirm", GB / 2, CleanCommand::removeDirectory())}) {
        DevCacheStore::write(*w.store, record);
    }
}

// Null when no sheet is up or the sheet is of another kind. The pointer leads into the state's own
// sheet, so copy what must outlast it, such as the plan's id, before another review opens.
const ReclaimPlan* shownPlan(const VelmoraAppState& state) {
    if (!state.activeSheet()) return nullptr;
    const auto* sheet = std::get_if<ActiveSheet::Plan>(&state.activeSheet()->value);
    return sheet ? &sheet->plan : nullptr;
}

// The items' locations as developer-cache rows store them.
std::vector<std::string> itemPaths(const ReclaimPlan& plan) {
    std::vector<std::string> paths;
    for (const auto& item : plan.items)
        paths.push_back(DevCacheRecord::storedPath(item.filePath().value_or(item.path)));
    return paths;
}

// A started watch with notifications on and the given rules; `more` adds to its world.
struct RulesWorld {
    // The settings are written while the DiskWatchWorld is being built and the watch starts
    // afterwards, so it starts with the rules already in the defaults file.
    explicit RulesWorld(std::vector<std::pair<std::string, std::int64_t>> rules = {},
                        bool notifications = true, const std::function<void(DiskWatchWorld&)>& more = {})
        : world(std::make_unique<DiskWatchWorld>([&](DiskWatchWorld& w) {
              // Runs before the lines below, so the notifications argument wins over a value set
              // here, and so does a non-empty rule list.
              if (more) more(w);
              w.files.set("velmora.watch.notificationsEnabled", notifications);
              // An empty list saves nothing, which leaves in place any rules that `more` has saved
              // itself, as the battery test does with its weekly setting.
              if (!rules.empty()) {
                  std::vector<WatchRule> list;
                  for (const auto& [source, limit] : rules) list.push_back(WatchRule{source, limit});
                  WatchRuleSettings(list).save(w.files.defaults());
              }
          })) {
        world->watch().start(*world->state);
        world->settle();
        // Starting takes a first sample, which can post. Clearing after the settle lets each test
        // count from zero.
        world->notifications->notices.clear();
    }
    WatchRulesModel& rules() { return world->watch().rules(); }
    const std::vector<NotificationCenter::Notice>& notices() const { return world->notifications->notices; }
    // A scan of the application ends now: the quiet tail starts.
    void endScan() {
        world->watch().scanEnded(std::nullopt, false);
        world->settle();
        // Drops whatever the scan's end itself posted, so later counts hold just what the quiet
        // tail lets out.
        world->notifications->notices.clear();
    }
    std::unique_ptr<DiskWatchWorld> world;
};

}  // namespace

// Every test builds its own RulesWorld, so rules, state and clock are not carried over. What the
// tests do share is the window host and the process environment, and each has to be put back.
class WatchRulesModelTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test method and cleanup after it. The recorder is reset in
    // place, so its address stays the same and its count of shown windows starts from 0.
    void init() {
        host_ = RecordingWindowHost{};
        WatchWindowing::shared().setWindowHost(&host_);
    }
    // The shared windowing holds a plain pointer to a member of this object, so it is taken back
    // before the object can go away.
    void cleanup() { WatchWindowing::shared().setWindowHost(nullptr); }

    void withoutRulesOrWeeklyNothingIsWritten() {
        RulesWorld rules;
        // A sample with no rule and no weekly summary has nothing to evaluate, so not even an
        // empty state is stored.
        rules.rules().sampleTaken(true);
        rules.world->settle();
        QVERIFY(!rules.world->files.defaults().contains(WatchRuleState::key));
        QVERIFY(rules.notices().empty());
    }

    void aRunningScanHoldsEverything() {
        RulesWorld rules({{"npm", 5 * GB}});
        rules.world->state->setWorkflow(WorkflowState::running({}));
        const auto before = rules.rules().state();
        rules.rules().sampleTaken(false);
        // During a scan the sample changes nothing at all in the state, unlike the scan's own
        // readings below, which are recorded.
        QCOMPARE(rules.rules().state(), before);
        // A scan's readings are still recorded, silently, with no re-check.
        rules.rules().scanReadings({row("npm", 8 * GB)}, rules.world->now());
        QCOMPARE(rules.rules().state().sources.at("npm").currentBytes, 8 * GB);
        QVERIFY(rules.notices().empty());
        QVERIFY(!rules.rules().recheckPending());
    }

    void aNoticeHeldInTheQuietTailGoesOutAfterIt() {
        RulesWorld rules({{"npm", 5 * GB}});
        rules.endScan();
        rules.rules().scanReadings({row("npm", 8 * GB)}, rules.world->now());
        // The scan's rows are the application's by the time the re-check runs.
        rules.world->state->setDevCaches({row("npm", 8 * GB)});
        // 8 GB is over the 5 GB limit, so a notice is due; the tail turns it into a pending
        // re-check instead of dropping it.
        QVERIFY(rules.notices().empty());
        QVERIFY(rules.rules().recheckPending());
        // The tail is 300 s; the re-check comes 2 s after it.
        rules.world->advance(301s);
        // 301 s is past the tail but 1 s short of the re-check at 302 s, so the end of the tail
        // alone posts nothing.
        QVERIFY(rules.notices().empty());
        rules.world->advance(1s);
        QCOMPARE(rules.notices().size(), std::size_t(1));
        // The actions are there because the application's rows hold an auto npm row by now.
        // Without them the re-check would post a notice with no review to offer.
        QCOMPARE(rules.notices()[0].actions, NotificationPoster::actionsOf("velmora.watch.rule"));
        QVERIFY(!rules.rules().recheckPending());
    }

    // A model store's rows all need confirmation: its rule has no plan to open,
    // so its notice offers no "Review & reclaim" and a click opens Dev Caches.
    void aRuleWithoutAPlanOffersNoReview() {
        // Two rules on purpose: three notices would be merged into one batch, which has no
        // actions, and the two kinds could not be told apart.
        RulesWorld rules({{"HuggingFace", 5 * GB}, {"npm", 5 * GB}});
        const std::vector<DevCacheRecord> rows{row("HuggingFace", 9 * GB, "confirm"), row("npm", 9 * GB)};
        rules.world->state->setDevCaches(rows);
        rules.rules().scanReadings(rows, rules.world->now());
        QCOMPARE(rules.notices().size(), std::size_t(2));
        // Counted over all the notices, so the test does not depend on which rule is notified
        // first.
        std::size_t withReview = 0;
        for (const auto& notice : rules.notices()) {
            if (notice.actions == NotificationPoster::actionsOf("velmora.watch.rule"))
                ++withReview;
            else
                QVERIFY(notice.actions.empty());
        }
        QCOMPARE(withReview, std::size_t(1));
    }

    // The service fails to show a notice: it is a toast, and it counts as
    // not given, so the next reading of the day notifies again, once.
    void aNoticeTheServiceFailedToShowIsGivenAgain() {
        struct Row {
            const char* name;
            std::vector<std::string> over;
        };
        const std::vector<Row> rows{{"one rule", {"npm"}}, {"a batch", {"npm", "cargo", "pip"}}};
        for (const auto& row : rows) {
            // All three rules exist in both rows, but a source missing from `over` is recorded as
            // zero and stays under its limit. One name gives a single notice, three give a batch.
            RulesWorld rules({{"npm", 5 * GB}, {"cargo", 5 * GB}, {"pip", 5 * GB}});
            std::vector<DevCacheRecord> records;
            for (const auto& source : row.over) records.push_back(velmora::test::row(source, 9 * GB));
            rules.world->state->setDevCaches(records);
            // The recording service keeps the notice before it answers with this failure, so the
            // size of 1 below counts an attempt and not a success.
            rules.world->notifications->failure = "Process org.freedesktop.Notifications received signal 5";
            rules.rules().scanReadings(records, rules.world->now());
            QVERIFY2(rules.notices().size() == 1, row.name);
            QVERIFY2(rules.world->toasts.visible(), row.name);
            for (const auto& source : row.over) {
                const auto& entry = rules.rules().state().sources.at(source);
                // In a batch the failure has to undo the mark of each source in it, not just the
                // first.
                QVERIFY2(!entry.lastNotifiedAt && !entry.notifiedLevel, row.name);
            }
            // The stored state says so too.
            const auto stored = WatchRuleState::load(rules.world->files.defaults());
            // If the stored state kept the mark, the daily cap would hold the notice back after a
            // restart although nobody saw it.
            QVERIFY2(!stored.sources.at(row.over.front()).lastNotifiedAt, row.name);
            rules.world->notifications->failure.reset();
            // The clock has not moved since the failed attempt, so a second notice can go out only
            // because the first was not counted against the day.
            rules.rules().scanReadings(records, rules.world->now());
            QVERIFY2(rules.notices().size() == 2, row.name);
            // Now the daily cap holds.
            rules.rules().scanReadings(records, rules.world->now());
            QVERIFY2(rules.notices().size() == 2, row.name);
            QVERIFY2(rules.rules().state().sources.at(row.over.front()).lastNotifiedAt == rules.world->now(),
                     row.name);
        }
    }

    void aScanWithoutTheSourceRecordsZero() {
        RulesWorld rules({{"npm", 5 * GB}});
        rules.rules().scanReadings({row("cargo", 2 * GB)}, rules.world->now());
        const auto& sources = rules.rules().state().sources;
        // The npm rule is over a source this scan did not find, so it reads as empty. cargo is
        // recorded without a rule, but a status is given only where there is a rule.
        QCOMPARE(sources.at("npm").currentBytes, std::int64_t(0));
        QCOMPARE(sources.at("cargo").currentBytes, 2 * GB);
        QVERIFY(rules.rules().status("npm").has_value());
        QVERIFY(!rules.rules().status("cargo").has_value());
    }

    void threeNoticesAreOneBatchTwoAreTwo() {
        struct Row {
            const char* name;
            std::vector<std::string> over;
            std::size_t notices;
            bool batch;
        };
        // The batch starts at three: 9 GB against 5 GB for two sources gives two notices, and for
        // three sources just one.
        const std::vector<Row> rows{
            {"two over their limits", {"npm", "cargo"}, 2, false},
            {"three over their limits", {"npm", "cargo", "pip"}, 1, true},
        };
        for (const auto& row : rows) {
            RulesWorld rules({{"npm", 5 * GB}, {"cargo", 5 * GB}, {"pip", 5 * GB}});
            std::vector<DevCacheRecord> records;
            for (const auto& source : row.over) records.push_back(velmora::test::row(source, 9 * GB));
            // The scan's rows are the application's: each single notice has a plan to offer.
            rules.world->state->setDevCaches(records);
            rules.rules().scanReadings(records, rules.world->now());
            QVERIFY2(rules.notices().size() == row.notices, row.name);
            // Empty actions mark a batch here only because each single notice has an auto row, and
            // so a review to offer.
            const bool batch = rules.notices()[0].actions.empty();
            QVERIFY2(batch == row.batch, row.name);
            QVERIFY2(rules.world->logged(row.batch ? "Velmora watch rules notification: "
                                                   : "Velmora watch rule notification: "),
                     row.name);
        }
    }

    void aPlanIsReadyOnlyWithAnAutoRowOfTheSource() {
        struct Row {
            const char* name;
            std::vector<DevCacheRecord> current;
            bool ready;
        };
        // The reading passed in is the same 9 GB auto row each time, so the notice goes out in all
        // four cases. What varies is the application's own rows, and they decide whether a plan is
        // ready.
        const std::vector<Row> rows{
            {"an auto row of the source", {row("npm", 9 * GB)}, true},
            {"a row to confirm only", {row("npm", 9 * GB, "confirm")}, false},
            {"another source's row", {row("cargo", 9 * GB)}, false},
            {"no rows", {}, false},
        };
        for (const auto& row : rows) {
            RulesWorld rules({{"npm", 5 * GB}});
            rules.world->state->setDevCaches(row.current);
            rules.rules().scanReadings({velmora::test::row("npm", 9 * GB)}, rules.world->now());
            QVERIFY2(rules.notices().size() == 1, row.name);
            const auto& body = rules.notices()[0].body;
            QVERIFY2(body.ends_with(", plan ready") == row.ready, body.c_str());
            // "Review & reclaim" is offered exactly when it has a plan to open.
            QVERIFY2(rules.notices()[0].actions.empty() != row.ready, row.name);
        }
    }

    void aNewLimitTakesTheCurrentScansSizeSilently() {
        RulesWorld rules;
        // Two rows of one source are added up: 12 + 3 = 15 GB. That is already over the new 10 GB
        // limit, yet setting a limit posts nothing by itself.
        rules.world->state->setDevCaches({row("npm", 12 * GB), row("npm", 3 * GB)});
        QSignalSpy settings(&rules.rules(), &WatchRulesModel::settingsChanged);
        rules.rules().setLimit(10 * GB, "npm");
        QCOMPARE(settings.count(), 1);
        QCOMPARE(rules.rules().settings().limit("npm"), std::optional<std::int64_t>(10 * GB));
        QCOMPARE(rules.rules().state().sources.at("npm").currentBytes, 15 * GB);
        QVERIFY(rules.notices().empty());
        // Stored for the next run.
        QCOMPARE(WatchRuleSettings::load(rules.world->files.defaults()), rules.rules().settings());
        QCOMPARE(WatchRuleState::load(rules.world->files.defaults()), rules.rules().state());
        rules.rules().remove("npm");
        QVERIFY(!rules.rules().settings().limit("npm"));
    }

    void theWeeklySummary() {
        RulesWorld rules({}, false);
        rules.rules().setWeekly(true);
        const auto started = rules.rules().state().weekStartedAt;
        QVERIFY(started.has_value());
        rules.world->advance(1h);
        rules.rules().setWeekly(true);
        // Turning the summary on when it is already on keeps the running week; a restart here
        // would put the summary off by an hour.
        QCOMPARE(rules.rules().state().weekStartedAt, started);
        // Due while notifications are off: neither posted nor restarted.
        rules.world->advance(7 * 24h);
        // Seven days and one hour after the start the week is due. Restarting it now would lose
        // the summary, so it waits until notifications are on.
        rules.rules().sampleTaken(false);
        rules.world->settle();
        QCOMPARE(rules.rules().state().weekStartedAt, started);
        // On: the first sample closes the week (a calm one posts nothing) and starts the next.
        rules.world->watch().setNotifications(true);
        // Turning notifications on may post something of its own; only what the next sample posts
        // is to count.
        rules.world->notifications->notices.clear();
        rules.rules().sampleTaken(false);
        rules.world->settle();
        QCOMPARE(rules.rules().state().weekStartedAt, std::optional<Date>(rules.world->now()));
        QVERIFY(rules.notices().empty());
    }

    void liveMeasuringOnlyForLiveSourcesAndSlowOnesAreLeftToScans() {
        TempDir cache;
        // A small real model store, so the live measurement has files to walk. HF_HOME points to
        // it before the world is made.
        writeFile(cache.path() / "hub" / "models--org--tiny" / "blobs" / "abc", std::string(5000, 'x'));
        qputenv("HF_HOME", QByteArray::fromStdString(cache.path().string()));
        SlowClock slow;
        RulesWorld rules({{"HuggingFace", 5 * GB}, {"npm", 5 * GB}}, true,
                         [&](DiskWatchWorld& w) { w.measureClock = slow.clock(); });
        // npm has a rule but is not measured live; its size comes from scans alone.
        QCOMPARE(WatchRuleEngine::liveSources(rules.rules().settings(), rules.rules().state()),
                 std::set<std::string>{"HuggingFace"});
        rules.rules().sampleTaken(true);
        // The measurement is still under way at this point and lands in the settle below. The
        // second sample must find this flag set and start nothing.
        QVERIFY(rules.rules().readingLive());
        // A second timer sample meanwhile measures nothing more.
        rules.rules().sampleTaken(true);
        rules.world->settle();
        qunsetenv("HF_HOME");
        QVERIFY(!rules.rules().readingLive());
        const int reads = *slow.reads;
        // A measurement reads the clock at least at its start and its end. The count is kept to
        // show later that no other one ran.
        QVERIFY(reads >= 2);
        const auto& sources = rules.rules().state().sources;
        QVERIFY(sources.contains("HuggingFace"));
        QCOMPARE(sources.at("HuggingFace").origin, WatchRuleState::Origin::live);
        // No scan has reported npm and it is not measured live, so it has no entry at all, rather
        // than an entry of zero.
        QVERIFY(!sources.contains("npm"));
        // It took 3.2 s: scans only from now on, until its rule is edited.
        QVERIFY(sources.at("HuggingFace").scanOnly);
        QVERIFY(WatchRuleEngine::liveSources(rules.rules().settings(), rules.rules().state()).empty());
        rules.rules().sampleTaken(true);
        rules.world->settle();
        // Not a single further reading of the clock, so the sample did not measure the source
        // again.
        QCOMPARE(int(*slow.reads), reads);
        rules.rules().setLimit(6 * GB, "HuggingFace");
        // Editing the rule clears the mark, which gives the source another chance to be measured
        // live.
        QVERIFY(!rules.rules().state().sources.at("HuggingFace").scanOnly);
    }

    void onBatteryOrSavingPowerNothingIsMeasuredLive() {
        for (const auto& [battery, saving] : {std::pair(true, false), std::pair(false, true)}) {
            SlowClock slow;
            // The rule list is left empty so that the settings saved in the callback, with the
            // weekly summary on, are not overwritten.
            RulesWorld rules({}, true, [&](DiskWatchWorld& w) {
                w.measureClock = slow.clock();
                w.power = std::make_shared<FixedPower>(battery, saving);
                WatchRuleSettings({WatchRule{"HuggingFace", 5 * GB}}, true).save(w.files.defaults());
            });
            // The launch sample's weekly check started the week.
            QVERIFY(rules.rules().state().weekStartedAt.has_value());
            // Removes the state stored at launch, so finding the key again at the end proves that
            // this sample was evaluated.
            rules.world->files.defaults().remove(WatchRuleState::key);
            rules.rules().sampleTaken(true);
            QVERIFY(!rules.rules().readingLive());
            rules.world->settle();
            QCOMPARE(int(*slow.reads), 0);
            // Evaluated all the same: the state was written again.
            QVERIFY(rules.world->files.defaults().contains(WatchRuleState::key));
        }
    }

    void thePlanNote() {
        RulesWorld rules;
        QSignalSpy notes(&rules.rules(), &WatchRulesModel::planNoteChanged);
        rules.rules().notePlan("P1", "npm", 4 * GB);
        rules.rules().notePlan("P1", "npm", 4 * GB);
        // The second, equal note is announced as well: a repeated call is not swallowed.
        QCOMPARE(notes.count(), 2);
        QCOMPARE(rules.rules().confirmNote("P1"),
                 (std::optional<std::pair<std::string, std::int64_t>>({"npm", 4 * GB})));
        // A note answers only for the plan it was made for, so another plan's sheet shows no line.
        QVERIFY(!rules.rules().confirmNote("P2"));
        // Zero bytes left to confirm clears the note instead of storing an empty one.
        rules.rules().notePlan("P1", "npm", 0);
        QVERIFY(!rules.rules().planNote());
        QVERIFY(!rules.rules().confirmNote("P1"));
    }

    void aReviewWithoutAScanShowsTheWindowAndThePage() {
        RulesWorld rules;
        rules.rules().setFocusSource(std::string("cargo"));
        rules.world->state->setSelectedTab(AppTab::overview);
        WatchRuleReview::open("npm", *rules.world->state);
        QCOMPARE(host_.shown, 1);
        QCOMPARE(rules.world->state->selectedTab(), AppTab::devCaches);
        // With no scan there is nothing to review, so the earlier focus on cargo stays and no plan
        // is built; only the window and the tab change.
        QCOMPARE(rules.rules().focusSource(), std::optional<std::string>("cargo"));
        QVERIFY(!rules.world->state->activeSheet());
        // The sheet's confirmation line: the focus moves, the window is left alone.
        WatchRuleReview::openGroup("npm", *rules.world->state);
        QCOMPARE(host_.shown, 1);
        QCOMPARE(rules.rules().focusSource(), std::optional<std::string>("npm"));
    }

    void aReviewOnAnIndexOpensTheAutoPlanAndNotesWhatIsLeftToConfirm() {
        RulesWorld rules({}, true, writeReviewIndex);
        auto& state = *rules.world->state;
        bool loaded = false;
        // Loading finishes later and reports through the callback, so the test waits for the flag
        // before it looks at the rows.
        state.loadScan("S", [&] { loaded = true; });
        QVERIFY(QTest::qWaitFor([&] { return loaded; }, 30000));
        QCOMPARE(state.devCaches().size(), std::size_t(5));
        state.setSelectedTab(AppTab::overview);

        WatchRuleReview::open("Docker", state);
        QCOMPARE(host_.shown, 1);
        QCOMPARE(state.selectedTab(), AppTab::devCaches);
        QCOMPARE(rules.rules().focusSource(), std::optional<std::string>("Docker"));
        // The plan is built on the worker pool; the sheet opens when it lands.
        QVERIFY(QTest::qWaitFor([&] { return shownPlan(state) != nullptr; }, 30000));
        const auto* docker = shownPlan(state);
        // Only the auto row goes into the plan; the images and the volumes stay out of it.
        QCOMPARE(itemPaths(*docker), std::vector<std::string>{"docker://build-cache"});
        // Images are left to confirm; destructive volumes are not counted.
        QCOMPARE(rules.rules().confirmNote(docker->id),
                 (std::optional<std::pair<std::string, std::int64_t>>({"Docker", 4 * GB})));

        // Copied, because the next review replaces the sheet this pointer leads into.
        const std::string dockerPlan = docker->id;
        WatchRuleReview::open("npm", state);
        QCOMPARE(host_.shown, 2);
        QCOMPARE(rules.rules().focusSource(), std::optional<std::string>("npm"));
        // The Docker sheet is still up while the npm plan is built, so waiting for just any plan
        // would end at once with the old one.
        QVERIFY(
            QTest::qWaitFor([&] { return shownPlan(state) && shownPlan(state)->id != dockerPlan; }, 30000));
        const auto* npm = shownPlan(state);
        QCOMPARE(itemPaths(*npm), std::vector<std::string>{(rules.world->home() / ".npm/_cacache").string()});
        QCOMPARE(rules.rules().confirmNote(npm->id),
                 (std::optional<std::pair<std::string, std::int64_t>>({"npm", GB / 2})));
        // One note is kept at a time: npm's has taken the place of Docker's.
        QVERIFY(!rules.rules().confirmNote(dockerPlan));

        // A plan that lands after another scan became current opens nothing.
        state.setActiveSheet(std::nullopt);
        WatchRuleReview::open("Docker", state);
        // Comes after open and before the settle, while the plan is still on its way. When it
        // lands, the scan it was built for is no longer the current one.
        state.setCurrentScanId(std::nullopt);
        rules.world->settle();
        QVERIFY(!state.activeSheet());
    }

private:
    RecordingWindowHost host_;
};

}  // namespace velmora::test

// The moc file is included after this because the Q_OBJECT class is declared in a source file, and
// its meta-object code has to be compiled together with it.
VELMORA_APP_TEST("WatchRulesModel", velmora::test::WatchRulesModelTests)

#include "WatchRulesModelTests.moc"
