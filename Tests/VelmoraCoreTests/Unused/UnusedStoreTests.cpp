/*
 * Checks that unused reports, kept worktrees and the app launch log survive a trip through the
 * index database. Each test opens a fresh database in a temporary folder with two scans, A and B,
 * that have records; without records a scan's results are pruned when another report is written.
 * Reports go in through writeUnusedReport and come back as items and a run summary. Raw SQL plants
 * rows the writer would not produce and removes records. A recording log shows whether a write had
 * to leave something out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "Platform/SystemLog.hpp"
#include "Platform/TextDecoding.hpp"
#include "ScanFixture.hpp"
#include "TestSupport.hpp"
#include "Unused/UnusedKeepKey.hpp"
#include "Unused/UnusedStore.hpp"

using namespace velmora;
using namespace velmora::test;

namespace {

// Keeps just the message text, so a test can count the lines a write logs. Each message is copied
// into an owned string, since the view need not outlive the call.
class RecordingLog : public SystemLog {
public:
    std::vector<std::string> lines;
    void write(std::string_view, std::string_view, Level, std::string_view message) override {
        lines.emplace_back(message);
    }
};

// 2024-03-01 12:00:00 UTC plus the given seconds.
UnusedDate at(int seconds = 0) {
    return UnusedDate(std::chrono::seconds(1709294400 + seconds));
}

// One signal has a date and no lines, the other has lines and no date, so a comparison after
// reading covers both optional fields set and unset.
UnusedItem item(std::string path, std::int64_t size, UnusedKind kind = UnusedKind::staleDocument) {
    UnusedItem i;
    i.path = path;
    i.title = "Title of " + path;
    i.allocSize = size;
    i.kind = kind;
    i.signals = {{UnusedSignalKind::spotlightLastUsed, UnusedVerdict::unused, at(-86400 * 400),
                  "Not opened in 1 yr", "Spotlight", true, std::nullopt},
                 {UnusedSignalKind::contentModified, UnusedVerdict::unused, std::nullopt, "Unchanged",
                  "file system", false, std::vector<std::string>{"line"}}};
    i.confidence = UnusedConfidence::high;
    i.suggestedAction = UnusedAction::trash(path);
    i.safety = ReclaimSafety::confirm;
    return i;
}

// Builds a summary that agrees with its items unless a test changes it afterwards. The date is the
// fixed one, so equality does not depend on the clock.
UnusedReport report(const std::string& scanId, std::vector<UnusedItem> items,
                    std::vector<UnusedSourceNote> notes = {}) {
    UnusedReport r;
    r.summary.scanId = scanId;
    r.summary.computedAt = at();
    r.summary.durationSeconds = 1.5;
    r.summary.itemCount = static_cast<std::int64_t>(items.size());
    // Must run before the items are moved into the report below. Items that do not count toward
    // the total add 0.
    for (const auto& i : items) r.summary.totalBytes += i.countsTowardTotal() ? i.allocSize : 0;
    r.summary.notes = std::move(notes);
    r.items = std::move(items);
    return r;
}

// Joins path and kind, because one path may appear under two kinds and the path alone would not
// tell them apart.
std::vector<std::string> paths(const std::vector<UnusedItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) out.push_back(i.path + " " + std::string(rawValue(i.kind)));
    return out;
}

// Members are built in this order and destroyed in reverse: the store needs the folder to open its
// file and is gone before the folder is.
struct Fixture {
    TempDir dir;
    IndexStore store{dir / "index.sqlite"};
    // Shared with the logger, so the test can read the lines the store writes through it.
    std::shared_ptr<RecordingLog> recording = std::make_shared<RecordingLog>();
    Logger log{"test", "unused", recording};

    // Gives both scans records before any report is written. Without them, a report for one scan
    // would prune the results of the other.
    Fixture() {
        writeRecords(store, "A", "/Users/a", 0, 3);
        writeRecords(store, "B", "/Users/a", 0, 3);
    }
    void write(const UnusedReport& r) { UnusedStore::writeUnusedReport(store, r, log); }
    std::int64_t count(const std::string& sql) { return countOf(store.pool(), sql); }
};

}  // namespace

TEST(UnusedStore, ReportReplacesTheScansItemsAndReadsBackWhole) {
    Fixture f;
    EXPECT_TRUE(UnusedStore::unusedItems(f.store, "A").empty());
    // A scan without a report has no run, which differs from a run with zero items.
    EXPECT_FALSE(UnusedStore::unusedRun(f.store, "A"));

    auto first = report("A", {item("/Users/a/old.key", 50), item("/Users/a/older.key", 70)},
                        {{"Spotlight", UnusedSourceNote::Status::unavailable, "Spotlight is off."}});
    first.summary.worktreeCensus = WorktreeCensus{4, 2, 1, 1};
    f.write(first);
    // Items come back largest first, 70 before 50, not in the order they were written.
    EXPECT_EQ(UnusedStore::unusedItems(f.store, "A"),
              (std::vector<UnusedItem>{first.items[1], first.items[0]}));
    EXPECT_EQ(UnusedStore::unusedRun(f.store, "A"), first.summary);

    // The second report replaces the first: items, notes and census alike.
    auto worktree = item("/Users/a/.codex/worktrees/x/app", 900, UnusedKind::staleWorktree);
    worktree.worktree = WorktreeDetail{};
    worktree.worktree->repoPath = "/Users/a/app";
    worktree.worktree->worktreePath = worktree.path;
    worktree.worktree->lastActivity = at(-3600);
    // The blocker is put in front and carries several lines, so the order of the signals and their
    // lists must survive storage too.
    worktree.signals.insert(
        worktree.signals.begin(),
        UnusedSignal{UnusedSignalKind::worktreeChanges, UnusedVerdict::blocker, std::nullopt, "2 changes",
                     "git status", false, std::vector<std::string>{"M a.txt", "?? b.txt"}});
    auto second = report("A", {item("/Users/a/new.key", 10), worktree});
    f.write(second);
    EXPECT_EQ(UnusedStore::unusedItems(f.store, "A"),
              (std::vector<UnusedItem>{second.items[1], second.items[0]}));
    // The second report has no notes and no census, so equality also shows that those of the first
    // are gone and not merged in.
    EXPECT_EQ(UnusedStore::unusedRun(f.store, "A"), second.summary);
    EXPECT_EQ(UnusedStore::unusedRun(f.store, "A")->totalBytes, 10);  // the blocked worktree stays out
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM unused_runs"), 1);

    // An empty report clears the items and keeps its own counts.
    auto empty = report("A", {});
    // Deliberately disagrees with the empty item list, to show that the summary is stored as given
    // and not counted again from the rows.
    empty.summary.itemCount = 7;
    f.write(empty);
    EXPECT_TRUE(UnusedStore::unusedItems(f.store, "A").empty());
    EXPECT_EQ(UnusedStore::unusedRun(f.store, "A")->itemCount, 7);
    // Nothing had to be left out in the three writes, so no line was logged.
    EXPECT_TRUE(f.recording->lines.empty());
}

TEST(UnusedStore, KindsPathsAndOrder) {
    Fixture f;
    auto later = item("/Users/a/x", 5);
    later.title = "later";
    // Four documents and a download tie at 5 bytes. Ties go by path and then by kind, which puts
    // neverOpenedDownload before staleDocument for /Users/a/x. Six items are written and five are
    // read, since the last one takes the place of an earlier one with its kind and path.
    f.write(report("A", {item("/Users/a/b", 5), item("/Users/a/x", 5, UnusedKind::neverOpenedDownload),
                         item("/Users/a/a", 5), item("/Users/a/x", 5), item("/Users/a/big", 99), later}));
    const auto items = UnusedStore::unusedItems(f.store, "A");
    EXPECT_EQ(paths(items),
              (std::vector<std::string>{"/Users/a/big staleDocument", "/Users/a/a staleDocument",
                                        "/Users/a/b staleDocument", "/Users/a/x neverOpenedDownload",
                                        "/Users/a/x staleDocument"}));
    EXPECT_EQ(items[4].title, "later");  // one kind and path twice: the later item
}

TEST(UnusedStore, RowsThatDoNotDecodeAreSkipped) {
    Fixture f;
    f.write(report("A", {item("/Users/a/good", 1)}));
    // Action and signals are valid here, so each row below is broken in exactly one column and no
    // other fault can hide the one it tests.
    const std::string action = R"({"trash":{"path":"/x"}})";
    const std::string signals =
        R"([{"kind":"dateAdded","verdict":"unused","detail":"d","source":"s","isStrong":true}])";
    // Raw names must match exactly, case included: StaleDocument and Auto are as unknown as
    // noSuchKind. Valid JSON is not enough either: a trash action without a path, a null action
    // and a signal with missing fields each cost the row.
    const struct {
        const char* kind;
        const char* confidence;
        const char* safety;
        std::string action;
        std::string signals;
        std::optional<std::string> worktree;
    } rows[] = {
        {"noSuchKind", "high", "confirm", action, signals, std::nullopt},
        {"StaleDocument", "high", "confirm", action, signals, std::nullopt},
        {"staleDocument", "certain", "confirm", action, signals, std::nullopt},
        {"staleDocument", "high", "Auto", action, signals, std::nullopt},
        {"staleDocument", "high", "confirm", R"({"trash":{}})", signals, std::nullopt},
        {"staleDocument", "high", "confirm", "null", signals, std::nullopt},
        {"staleDocument", "high", "confirm", action, R"([{"kind":"dateAdded"}])", std::nullopt},
        {"staleDocument", "high", "confirm", action, "not json", std::nullopt},
    };
    int n = 0;
    for (const auto& r : rows) {
        f.store.write([&](SQLiteDatabase& db) {
            // Each row gets a path of its own, so none replaces another. At 100 bytes they would
            // sort before the good item if they were read.
            db.run(
                "INSERT INTO unused_items (scanId, kind, path, title, allocSize, confidence, safety, "
                "actionJSON, "
                "signalsJSON, worktreeJSON) VALUES ('A', ?, ?, 't', 100, ?, ?, ?, ?, ?)",
                r.kind, "/Users/a/bad-" + std::to_string(n++), r.confidence, r.safety, r.action, r.signals,
                r.worktree);
        });
    }
    // An unreadable worktree detail (unknown agent) only loses the detail.
    f.store.write([&](SQLiteDatabase& db) {
        // Action and signals decode here and only the detail does not. At 50 bytes the row sorts
        // before the good item with 1.
        db.run(
            "INSERT INTO unused_items (scanId, kind, path, title, allocSize, confidence, safety, actionJSON, "
            "signalsJSON, worktreeJSON) VALUES ('A', 'staleWorktree', '/Users/a/wt', 't', 50, 'medium', "
            "'destructive', ?, ?, ?)",
            action, signals,
            R"({"role":"worktree","repoPath":"/r","worktreePath":"/r/w","agent":"robot","totalBytes":1,)"
            R"("buildBytes":0,"worktreeStatus":[],"lockPidDead":false,"pruneCount":0})");
    });
    const auto items = UnusedStore::unusedItems(f.store, "A");
    EXPECT_EQ(paths(items),
              (std::vector<std::string>{"/Users/a/wt staleWorktree", "/Users/a/good staleDocument"}));
    EXPECT_FALSE(items[0].worktree);
    EXPECT_EQ(items[0].confidence, UnusedConfidence::medium);
    EXPECT_EQ(items[0].safety, ReclaimSafety::destructive);

    // Undecodable notes read as none, an undecodable census as absent.
    f.store.write([](SQLiteDatabase& db) {
        // Both values are well-formed JSON of the wrong shape: null where a list of notes belongs,
        // and a census with one field.
        db.run(
            "UPDATE unused_runs SET notesJSON = 'null', worktreeCensusJSON = '{\"checked\":1}' WHERE scanId "
            "= 'A'");
    });
    const auto run = UnusedStore::unusedRun(f.store, "A");
    // The run itself must still be read, because its other columns are intact.
    ASSERT_TRUE(run);
    EXPECT_TRUE(run->notes.empty());
    EXPECT_FALSE(run->worktreeCensus);
}

TEST(UnusedStore, ReportsPruneScansWithoutRecords) {
    Fixture f;
    f.write(report("A", {item("/Users/a/one", 1)}));
    // Items of a scan without a run row are never probed.
    f.store.write([](SQLiteDatabase& db) {
        // Scan C has neither records nor a run. Pruning looks for scans through their runs, so
        // this row outlives both report writes and is still counted at the end.
        db.run(
            "INSERT INTO unused_items (scanId, kind, path, title, allocSize, confidence, safety, actionJSON, "
            "signalsJSON) VALUES ('C', 'staleDocument', '/c', 't', 1, 'high', 'confirm', '{}', '[]')");
    });
    // A keeps one record: its results stay.
    f.store.write([](SQLiteDatabase& db) {
        // Leaves one of the scan's records. A single one is enough to keep its results.
        db.run("DELETE FROM scan_records WHERE scanId = 'A' AND path != '/Users/a/file-0'");
    });
    f.write(report("B", {item("/Users/a/two", 2)}));
    EXPECT_EQ(UnusedStore::unusedItems(f.store, "A").size(), 1u);
    EXPECT_TRUE(UnusedStore::unusedRun(f.store, "A"));

    // A has no records: writing B's report again removes A's items and run.
    f.store.write([](SQLiteDatabase& db) { db.run("DELETE FROM scan_records WHERE scanId = 'A'"); });
    // Deleting records prunes nothing by itself. The results of A go when the next report is
    // written, even though that report belongs to B.
    f.write(report("B", {item("/Users/a/two", 2)}));
    EXPECT_TRUE(UnusedStore::unusedItems(f.store, "A").empty());
    EXPECT_FALSE(UnusedStore::unusedRun(f.store, "A"));
    // B was written twice with the same item, which replaced itself and was not pruned, as B still
    // has its records.
    EXPECT_EQ(UnusedStore::unusedItems(f.store, "B").size(), 1u);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM unused_items WHERE scanId = 'C'"), 1);
}

// A worktree or a file whose name is not UTF-8 is stored with its bytes (in
// its columns, its action, its signal lines and its worktree detail) and
// reads back the same, beside a twin named with U+FFFD; only an item or note
// whose other text is not UTF-8 is left out, with a line of its own.
TEST(UnusedStore, NamesThatAreNotUTF8AreKeptAndOtherTextDropsOnlyItsItemOrNote) {
    Fixture f;
    // An earlier report is there to be replaced: its item must be gone below, so text that cannot
    // be stored does not stop the rest of the write.
    f.write(report("A", {item("/Users/a/earlier", 3)}));
    // The dot ends the hex escape. A hex digit right after E9 would be read as part of it.
    const std::string bad = "/Users/a/caf\xE9.mov";  // Latin-1, not UTF-8
    auto badTitle = item("/Users/a/fine-path", 8);
    badTitle.title = "caf\xE9";
    auto badSignal = item("/Users/a/fine-too", 9);
    // The lines of a signal may hold file names, so bytes that are not UTF-8 are kept there.
    badSignal.signals[0].items = std::vector<std::string>{bad};
    // The detail is a phrase and not a name, so this item is the one left out.
    auto badPhrase = item("/Users/a/phrase", 7);
    badPhrase.signals[0].detail = "Opened by caf\xE9";
    const auto worktree = [](const std::string& path, std::int64_t size) {
        auto tree = item(path, size, UnusedKind::staleWorktree);
        tree.title = "w\xFF";
        WorktreeDetail detail;
        detail.repoPath = "/r\xFE";
        detail.worktreePath = path;
        detail.branch = "b\xFD";
        detail.defaultBranch = "main\xFC";
        tree.worktree = detail;
        // The command carries the same raw bytes as the detail. If they changed in storage, it
        // would name another repository or worktree.
        tree.suggestedAction =
            UnusedAction::shell("/usr/bin/git", {"-C", "/r\xFE", "worktree", "remove", path});
        return tree;
    };
    const auto tree = worktree("/r\xFE/w\xFF", 12);
    // The twin's path is what the first path would become if its bad byte were replaced by U+FFFD.
    // With such a replacement both would have one kind and path, and one would overwrite the
    // other.
    const auto twin = worktree("/r\xFE/w\uFFFD", 11);
    // Seven items and two notes go in. The first note quotes the raw path in its text and is
    // dropped, the second is kept.
    auto r =
        report("A", {item(bad, 10), item("/Users/a/good", 5), badTitle, badSignal, badPhrase, tree, twin},
               {{"Downloads", UnusedSourceNote::Status::failed, "Could not read " + bad},
                {"Docker", UnusedSourceNote::Status::unavailable, "Docker is not installed."}});
    f.write(r);

    const auto read = UnusedStore::unusedItems(f.store, "A");
    // Sizes 12, 11, 10, 9, 8 and 5 give the order. The phrase item with 7 is missing.
    EXPECT_EQ(paths(read),
              (std::vector<std::string>{"/r\xFE/w\xFF staleWorktree", "/r\xFE/w\uFFFD staleWorktree",
                                        bad + " staleDocument", "/Users/a/fine-too staleDocument",
                                        "/Users/a/fine-path staleDocument", "/Users/a/good staleDocument"}));
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0], tree);
    EXPECT_EQ(read[1], twin);
    EXPECT_EQ(read[2], item(bad, 10));
    EXPECT_EQ(read[3], badSignal);
    EXPECT_EQ(read[4], badTitle);
    const auto run = UnusedStore::unusedRun(f.store, "A");
    ASSERT_TRUE(run);
    EXPECT_EQ(run->notes, (std::vector<UnusedSourceNote>{r.summary.notes[1]}));
    EXPECT_EQ(run->itemCount, 7);  // the summary's own count
    // One line for the dropped item and one for the dropped note.
    EXPECT_EQ(f.recording->lines.size(), 2u);
    for (const auto& line : f.recording->lines) {
        // Decoding changes a line only where its bytes are malformed, so an equal result means the
        // line was valid UTF-8 although it reports text that was not.
        EXPECT_EQ(decodeUTF8Replacing(line), line) << "log lines stay UTF-8";
    }
}

TEST(UnusedStore, KeptWorktrees) {
    Fixture f;
    EXPECT_TRUE(UnusedStore::keptUnused(f.store).empty());
    UnusedStore::unkeepUnused(f.store, "/r", "/r/never");  // nothing kept: no change, no error
    UnusedStore::keepUnused(f.store, "/r", "/r/wt", at());
    // The same repository and worktree again updates the row: there are two rows in the end, not
    // three, and the time is the later one, 12:01:00.
    UnusedStore::keepUnused(f.store, "/r", "/r/wt", at(60));
    UnusedStore::keepUnused(f.store, "/s", "/s/wt", at());
    EXPECT_EQ(UnusedStore::keptUnused(f.store), (std::set<std::string>{"/r|/r/wt", "/s|/s/wt"}));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM unused_keep"), 2);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM unused_keep WHERE keptAt = '2024-03-01 12:01:00.000'"), 1);

    // Report writes and their pruning never touch kept worktrees.
    f.store.write([](SQLiteDatabase& db) { db.run("DELETE FROM scan_records"); });
    // No scan has records now, so this write prunes as much as it can, and the kept worktrees must
    // still be there.
    f.write(report("B", {}));
    UnusedStore::unkeepUnused(f.store, "/r", "/r/wt");
    // The key joins repository and worktree path with a bar, the same form as the literals above.
    EXPECT_EQ(UnusedStore::keptUnused(f.store), (std::set<std::string>{UnusedKeepKey::make("/s", "/s/wt")}));
}

// A launch adds a record or updates the one with its bundle id. Three launches at 100, 200 and 50
// leave the first date at 100, the last at 200 and the count at 3: an earlier launch that arrives
// late is counted but moves neither date.
TEST(UnusedStore, LaunchLogUpserts) {
    Fixture f;
    EXPECT_EQ(UnusedStore::appLaunchLog(f.store), AppLaunchLog::empty());

    UnusedStore::recordAppLaunch(f.store, "com.example.Editor", "/Applications/Editor.app", at(100));
    UnusedStore::recordAppLaunch(f.store, "com.example.Editor", std::nullopt, at(200));  // no path: kept
    UnusedStore::recordAppLaunch(f.store, "com.example.Editor", std::nullopt, at(50));   // earlier: date kept
    UnusedStore::recordAppLaunch(f.store, "org.other.Viewer", std::nullopt, at(10));
    auto log = UnusedStore::appLaunchLog(f.store);
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(log.records.at("com.example.Editor"),
              (AppLaunchRecord{"com.example.Editor", "/Applications/Editor.app", at(100), at(200), 3}));
    EXPECT_EQ(log.records.at("org.other.Viewer"),
              (AppLaunchRecord{"org.other.Viewer", std::nullopt, at(10), at(10), 1}));
    // Tracking starts at the earliest first launch on record, min(100, 10) = 10.
    EXPECT_EQ(log.trackingSince, at(10));

    // A new path replaces the old one.
    UnusedStore::recordAppLaunch(f.store, "com.example.Editor", "/home/a/Apps/Editor", at(300));
    // The log read before is a snapshot, so it is read again to see the new launch.
    log = UnusedStore::appLaunchLog(f.store);
    EXPECT_EQ(log.records.at("com.example.Editor").path, "/home/a/Apps/Editor");
    EXPECT_EQ(log.records.at("com.example.Editor").lastLaunchedAt, at(300));
    // The new path belongs to the same record, so the count goes on from 3 and does not start
    // over.
    EXPECT_EQ(log.records.at("com.example.Editor").launchCount, 4);
}
