// The disk watch's events on a temporary index with a scanned fixture home,
// the change journal scripted and the live folder sizes on paper: a growth
// event is attributed and explained before its notice names the largest
// folder; the choice of the scan; the snapshot count's parser; pruning.
#include <QTest>

#include "AppTestRegistry.hpp"
#include "DiskWatch/GrowthAttribution.hpp"
#include "DiskWatchWorld.hpp"
#include "Gigabytes.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "OwnRead.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "ScanFixture.hpp"
#include "ScriptedFileEventHistory.hpp"
#include "Services/Watch/NotificationPoster.hpp"
#include "Unused/UnusedIndex.hpp"

namespace velmora::test {

namespace {

using namespace std::chrono_literals;
const auto fileCreated = FileEventFlag::itemCreated | FileEventFlag::itemIsFile;

// Live sizes of folders as the test writes them; any other folder is gone.
class PaperSizer final : public BoundedSizing {
public:
    std::map<std::string, std::int64_t> sizes;
    BoundedSizeResult size(const std::string& path, Date, const std::set<std::string>&) const override {
        const auto found = sizes.find(path);
        if (found == sizes.end()) return {};
        return BoundedSizeResult{found->second, 1, false, true};
    }
};

// tmutil's answer, or none when it cannot be started.
class ScriptedRunner final : public UnusedProcessRunning {
public:
    std::optional<ProcessOutput> output;
    mutable std::vector<std::vector<std::string>> calls;
    using UnusedProcessRunning::run;
    std::optional<ProcessOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                     double, std::stop_token) const override {
        auto call = args;
        call.insert(call.begin(), executable);
        calls.push_back(call);
        return output;
    }
};

// A home of two folders, scanned as "s1", whose folders grow 20 GB and 11 GB
// on paper through the scripted journal after the launch sample.
struct EventsWorld {
    std::shared_ptr<ScriptedFileEventHistory> history = std::make_shared<ScriptedFileEventHistory>();
    std::shared_ptr<PaperSizer> sizer = std::make_shared<PaperSizer>();
    std::unique_ptr<DiskWatchWorld> world;
    std::string home;

    explicit EventsWorld(bool notifications = true, bool scanned = true) {
        world = std::make_unique<DiskWatchWorld>([&](DiskWatchWorld& w) {
            w.files.set("velmora.watch.notificationsEnabled", notifications);
            w.journal = history;
            w.sizer = sizer;
            for (const char* folder : {"a", "b"})
                writeFile(w.home() / folder / "old.bin", std::string(20'000, 'o'));
        });
        home = world->home().string();
        if (scanned) {
            ownRead([&] {
                workflowScan(*world->store, "s1", home);
                UnusedIndex(*world->store).unusedEntry("s1", home);
            });
        }
        world->reader->setEventId(41);
        world->watch().start(*world->state);
        world->settle();
    }

    DiskWatchController& watch() { return world->watch(); }

    // The journal reports both folders written, and 31 GB less is free from
    // the next timer sample on; the one after confirms the growth.
    void grow() {
        writeBoth();
        sizer->sizes = {{home + "/a", 20 * GB}, {home + "/b", 11 * GB}};
        shrink();
    }
    // The journal's events of both folders.
    void writeBoth() {
        history->batches = {{{home + "/a/new.bin", fileCreated, 42},
                             {home + "/b/new.bin", fileCreated, 43},
                             {"", FileEventFlag::historyDone, 44}}};
        history->current = 44;
        world->reader->setEventId(44);
    }
    void shrink() {
        world->reader->setAvailable(400 * GB - 31 * GB);
        world->advance(900s);
        world->advance(900s);
    }

    std::vector<GrowthEvent> growthEvents() { return world->growthEvents(); }

    std::string sqlite3(const std::string& sql) {
        const auto run = runProgram("sqlite3", {(world->dir.path() / "index.sqlite").string(), sql});
        auto out = run.out;
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }
};

}  // namespace

class DiskWatchEventsTests : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aGrowthEventIsAttributedAndExplainedBeforeItsNoticeNamesTheLargestFolder() {
        EventsWorld events;
        auto& watch = events.watch();
        // The notice sees what the index held when it was posted.
        std::string stateAtPost;
        events.world->notifications->onNotify = [&](const NotificationCenter::Notice&) {
            stateAtPost =
                events.sqlite3("SELECT attributionState, explanationJSON IS NOT NULL FROM growth_events;");
        };
        events.grow();
        const auto growth = events.growthEvents();
        QCOMPARE(growth.size(), std::size_t(1));
        QVERIFY(growth[0].attributionState == AttributionState::complete ||
                growth[0].attributionState == AttributionState::partial);
        const auto attribution = growth[0].attribution();
        QVERIFY(attribution && !attribution->rows.empty());
        QCOMPARE(attribution->rows.front().path, events.home + "/a");
        QCOMPARE(attribution->indexScanId, std::optional<std::string>("s1"));
        QVERIFY(stateAtPost == "complete|1" || stateAtPost == "partial|1");
        const auto& notices = events.world->notifications->notices;
        QCOMPARE(notices.size(), std::size_t(1));
        QVERIFY2(notices[0].body.find("/a") != std::string::npos, notices[0].body.c_str());
        // Its log line names the event; no toast.
        QVERIFY(events.world->logged("Velmora watch notification: " + notices[0].title + " / " +
                                     notices[0].body + " (event " + std::to_string(growth[0].id) + ")"));
        QVERIFY(!events.world->toasts.visible());
        QCOMPARE(events.history->opened().size(), std::size_t(1));

        // The next sample touches the event again: nothing is attributed anew.
        events.world->advance(900s);
        QCOMPARE(events.history->opened().size(), std::size_t(1));
        QVERIFY(!watch.isAttributing(growth[0].id));
    }

    // "Mostly" names a folder only when it holds more than half of the
    // growth: a folder that explains a few kilobytes of 31 GB is no answer.
    void aNoticeSaysMostlyOnlyForARealMajority() {
        EventsWorld events;
        events.history->batches = {{{events.home + "/a/new.bin", fileCreated, 42},
                                    {"", FileEventFlag::historyDone, 44}}};
        events.history->current = 44;
        events.sizer->sizes = {{events.home + "/a", 100'000}, {events.home + "/b", 20'480}};
        events.world->reader->setEventId(44);
        events.shrink();
        const auto growth = events.growthEvents();
        QCOMPARE(growth.size(), std::size_t(1));
        const auto attribution = growth[0].attribution();
        QVERIFY(attribution && !attribution->rows.empty());
        QCOMPARE(attribution->rows.front().path, events.home + "/a");
        QVERIFY(attribution->rows.front().deltaBytes < growth[0].deltaBytes / 2);
        const auto& notices = events.world->notifications->notices;
        QCOMPARE(notices.size(), std::size_t(1));
        QCOMPARE(notices[0].body, std::string("Open to see where"));
    }

    void aStoreThatFailsLeavesTheEventPending() {
        EventsWorld events;
        events.world->store->write([](SQLiteDatabase& db) {
            db.execute(
                "CREATE TRIGGER refuse BEFORE UPDATE OF attributionJSON ON growth_events "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        });
        events.grow();
        const auto growth = events.growthEvents();
        QCOMPARE(growth.size(), std::size_t(1));
        QCOMPARE(growth[0].attributionState, AttributionState::pending);
        // A line in the watch's words, with the store's error.
        const auto& lines = events.world->logLines;
        const auto storeLines = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("Velmora watch: could not store attribution: ") &&
                   line.find("refused") != std::string::npos;
        });
        QVERIFY2(storeLines >= 1, lines.empty() ? "no line" : lines.front().c_str());
        // The notice still goes out, without a folder to name.
        QCOMPARE(events.world->notifications->notices.size(), std::size_t(1));
        QVERIFY(events.world->notifications->notices[0].body.find("/a") == std::string::npos);
    }

    void theScanAndTheNoticesOfAnEvaluation() {
        struct Row {
            const char* name;
            bool notifications;
            bool scanned;
            // The state's current scan: none, the home scan, a drive's, or an
            // unfinished home scan (what it did not reach would all read as
            // growth, so the index's default scan compares).
            std::optional<std::string> current;
            bool rows;  // the journal reports growth
            std::optional<std::string> indexScan;
            bool explained;
            std::int64_t posts;
        };
        const std::vector<Row> rows{
            {"notifications off", false, true, std::nullopt, true, "s1", true, 0},
            {"the current scan on a drive", true, true, "d", true, "s1", true, 1},
            {"the current home scan", true, true, "s1", true, "s1", true, 1},
            {"an unfinished home scan", true, true, "p", true, "s1", true, 1},
            {"no scan at all", true, false, std::nullopt, true, std::nullopt, false, 1},
            {"an attribution without rows", true, true, std::nullopt, false, "s1", false, 1},
        };
        for (const auto& row : rows) {
            EventsWorld events(row.notifications, row.scanned);
            auto& state = *events.world->state;
            if (row.current) {
                const Date at = DiskWatchWorld::base;
                state.setScans({ScanSummary{"s1", at, {events.home}, 1, 1, at},
                                ScanSummary{"d", at, {"/media/velmora-user/Drive/photos"}, 1, 1, at},
                                ScanSummary{"p", at, {events.home}, 1, 1, std::nullopt}});
                state.setCurrentScanId(row.current);
            }
            if (row.rows) {
                events.grow();
            } else {
                events.history->batches = {{{"", FileEventFlag::historyDone, 44}}};
                events.shrink();
            }
            const auto growth = events.growthEvents();
            QVERIFY2(growth.size() == 1, row.name);
            QVERIFY2(growth[0].attributionState != AttributionState::pending, row.name);
            const auto attribution = growth[0].attribution();
            QVERIFY2(attribution.has_value(), row.name);
            QVERIFY2(attribution->indexScanId == row.indexScan, row.name);
            // Without a scan the replay has no roots: a journal-only attribution without rows.
            QVERIFY2(attribution->rows.empty() == !(row.rows && row.scanned), row.name);
            QVERIFY2(growth[0].explanationJSON.has_value() == row.explained, row.name);
            QVERIFY2(std::ssize(events.world->notifications->notices) == row.posts, row.name);
        }
    }

    // The current scan was taken inside the event's window: it already holds
    // what ~/a gained before it, and compared with it that growth would go
    // unnamed. The newest home scan from before the window compares instead.
    void aScanTakenInsideTheWindowGivesWayToOneFromBefore() {
        EventsWorld events;
        auto& state = *events.world->state;
        const std::string a = events.home + "/a";
        const std::string b = events.home + "/b";
        writeFile(events.world->home() / "a" / "grown.bin", std::string(1'000'000, 'g'));
        const Date inside = DiskWatchWorld::base + 5min;
        ownRead([&] {
            workflowScan(*events.world->store, "s2", events.home);
            UnusedIndex(*events.world->store).unusedEntry("s2", events.home);
            ScanSummaryStore::markScanComplete(*events.world->store, "s2", inside);
        });
        const auto indexed = [&](const char* scan, const std::string& path) {
            return ownRead([&] {
                return UnusedIndex(*events.world->store)
                    .unusedEntryIfRollupsCurrent(scan, path)
                    .second->allocSize;
            });
        };
        QVERIFY(indexed("s2", a) > indexed("s1", a));
        state.setScans({ScanSummary{"s2", inside, {events.home}, 1, 1, inside}});
        state.setCurrentScanId("s2");
        events.writeBoth();
        // On disk ~/a is as the second scan found it; ~/b grew 11 GB after both.
        events.sizer->sizes = {{a, indexed("s2", a)}, {b, indexed("s2", b) + 11 * GB}};
        events.shrink();
        const auto growth = events.growthEvents();
        QCOMPARE(growth.size(), std::size_t(1));
        QVERIFY(growth[0].baseline && growth[0].baseline->takenAt < inside);
        const auto attribution = growth[0].attribution();
        QVERIFY(attribution.has_value());
        QCOMPARE(attribution->indexScanId, std::optional<std::string>("s1"));
        const auto row = std::find_if(attribution->rows.begin(), attribution->rows.end(),
                                      [&](const GrowthAttributionRow& r) { return r.path == a; });
        QVERIFY2(row != attribution->rows.end(), "the growth of ~/a before the second scan is not named");
        QCOMPARE(row->deltaBytes, indexed("s2", a) - indexed("s1", a));
    }

    void theSnapshotCountOfTmutil() {
        struct Row {
            const char* name;
            std::optional<ProcessOutput> output;
            std::optional<std::int64_t> count;
        };
        const auto answer = [](int status, std::string out) {
            ProcessOutput output;
            output.status = status;
            output.stdout = std::move(out);
            return std::optional<ProcessOutput>(output);
        };
        const std::vector<Row> rows{
            {"two snapshots and another line",
             answer(0,
                    "Snapshots for disk /:\ncom.apple.TimeMachine.2026-01-01-010101.local\n"
                    "com.apple.TimeMachine.2026-01-02-010101.local\n"),
             2},
            {"blank lines and separators of every kind",
             answer(0, "\n\ncom.apple.TimeMachine.a\r\n\vcom.apple.TimeMachine.b\xC2\x85\xE2\x80\xA8\n"), 2},
            {"one line naming it twice", answer(0, "com.apple.TimeMachine.a com.apple.TimeMachine.b"), 1},
            {"none", answer(0, ""), 0},
            {"exit status 1", answer(1, "com.apple.TimeMachine.a\n"), std::nullopt},
            {"a time-out", answer(15, "com.apple.TimeMachine.a\n"), std::nullopt},
            {"not started", std::nullopt, std::nullopt},
        };
        for (const auto& row : rows) {
            ScriptedRunner runner;
            runner.output = row.output;
            QVERIFY2(DiskWatchController::localSnapshotCount(runner) == row.count, row.name);
            QVERIFY2(runner.calls == (std::vector<std::vector<std::string>>{
                                         {"/usr/bin/tmutil", "listlocalsnapshots", "/"}}),
                     row.name);
        }
        // Linux keeps no local snapshots: none, and nothing runs.
        QCOMPARE(DiskWatchController::localSnapshotCount(), std::optional<std::int64_t>());
    }
};

}  // namespace velmora::test

VELMORA_APP_TEST("DiskWatchEvents", velmora::test::DiskWatchEventsTests)

#include "DiskWatchEventsTests.moc"
