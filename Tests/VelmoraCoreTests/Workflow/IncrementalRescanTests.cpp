// Incremental rescans in the workflow, with a scripted change history: which
// rescans patch the earlier scan, and the reason of every one that walks
// everything instead.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

#include "ChangeJournal/FSEventsJournalReading.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Investigation/FolderInvestigator.hpp"
#include "Platform/HomeFolder.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "ScanRowsDiff.hpp"
#include "ScriptedFileEventHistory.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryTree.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::realPath;
using test::TempDir;
using test::TempHome;
using test::writeFile;
using Kind = IncrementalFallback::Kind;

// A change history that replays scripted events and reports what it is told.
class ScriptedJournal final : public FSEventsJournalReading {
public:
    ScriptedJournal() : history_(std::make_shared<ScriptedFileEventHistory>()) {}

    // Ignores the budget and does not filter events by `since`: every scripted event is handed
    // over on each replay. A test that rescans twice must therefore replace `events` in between.
    JournalReplayReport replay(const std::vector<std::string>& roots, std::uint64_t since, const JournalBudget&,
                               const Handler& handler) override {
        replays.push_back({roots, since});
        // Works on a copy, so the counts start again from the scripted report on each replay while
        // the flags a case has set stay in force.
        JournalReplayReport result = report;
        for (const auto& event : events) {
            handler(event);
            result.eventsSeen += 1;
            result.lastEventId = event.eventId;
        }
        return result;
    }
    std::shared_ptr<FileEventHistory> history() const override { return history_; }

    // Gives the same object as history(), but with its concrete type, so a test can change the
    // current id or the history ids after a controller has been built.
    ScriptedFileEventHistory& scripted() { return *history_; }

    // By default a replay reads the history to its end. A case that wants an unfinished replay has
    // to clear historyDone itself.
    JournalReplayReport report = [] {
        JournalReplayReport r;
        r.historyDone = true;
        return r;
    }();
    std::vector<FSEvent> events;
    // The roots and starting event id of each replay, in call order. They show which mark a rescan
    // started from.
    std::vector<std::pair<std::vector<std::string>, std::uint64_t>> replays;

private:
    std::shared_ptr<ScriptedFileEventHistory> history_;
};

// Members are public: the case tables arrange through them.
class IncrementalRescanTest : public ::testing::Test {
public:
    IncrementalRescanTest() {
        fs::create_directories(dir_ / "root");
        // Events are compared with scanned paths, so the root is resolved once here and at()
        // builds both kinds of path from it.
        root_ = realPath(dir_ / "root");
        for (int i = 0; i < 5; ++i) writeFile(at("f" + std::to_string(i) + "/file.txt"), "x");
        writeFile(at("docs/a.txt"), "a");
        // The first scan stores this id as its mark. Events scripted for a later rescan are
        // therefore numbered from 101.
        journal_->scripted().current = 100;
        journal_->scripted().historyIds = {{root_, "H1"}};
    }

    std::string at(const std::string& relative) const { return root_ + "/" + relative; }

    // Options and skip list are taken by value, so a case has to finish changing them before it
    // calls this. Without a journal the controller gets a null pointer and its scans carry no
    // mark.
    ScanWorkflowController controller(IncrementalOptions options = incrementalOn(),
                                      std::optional<ScanSkipList> skip = ScanSkipList{}, bool withJournal = true) {
        ScanWorkflowController c(store_, withJournal ? journal_ : nullptr, ScanWalker::bulk, options,
                                 [](const std::string&) { return DevCacheDetectorList{}; }, std::move(skip),
                                 std::make_shared<FixedMountedVolumes>(), ScanWorkflowClassification{});
        // The clock reads clock_ at each call rather than copying it, so moving clock_ also
        // affects a controller that already exists.
        c.setClock([this] { return clock_; });
        return c;
    }

    static IncrementalOptions incrementalOn() {
        IncrementalOptions options;
        // Set explicitly because default options take this value from VELMORA_INCREMENTAL, and a 0
        // in the caller's environment would turn every rescan here into a full walk.
        options.enabled = true;
        return options;
    }

    ScanWorkflowResult scan(ScanWorkflowController& c, const std::string& id,
                            ScanRequest request = ScanRequest::automatic) {
        // Only the log of the latest scan is kept, so loggedStart() cannot match a line left by an
        // earlier one.
        lines_.clear();
        return c.runFullPipeline(id, {root_}, ScanParallelism::sequential(), std::nullopt, request,
                                 [this](const ScanWorkflowProgress& e) {
                                     std::lock_guard guard(lock_);
                                     for (const auto& l : e.log) lines_.push_back(l.text);
                                 });
    }

    // Uses a new controller for each scan. What one scan passes on to the next goes through
    // store_, journal_ and clock_, not through controller state.
    ScanWorkflowResult scan(const std::string& id, ScanRequest request = ScanRequest::automatic) {
        auto c = controller();
        return scan(c, id, request);
    }

    bool loggedStart(const std::string& prefix) const {
        return std::any_of(lines_.begin(), lines_.end(), [&](const auto& l) { return l.rfind(prefix, 0) == 0; });
    }

    void sql(const std::string& statement) {
        store_.write([&](SQLiteDatabase& db) {
            db.execute(statement);
            return 0;
        });
    }

    TempHome home_;
    TempDir dir_;
    std::string root_;
    // The index lies beside the scanned root, not in it, so writing the index adds no rows to a
    // scan. It must be declared after dir_: it needs the folder when it opens and is destroyed
    // before the folder goes.
    IndexStore store_{dir_ / "index.sqlite"};
    std::shared_ptr<ScriptedJournal> journal_ = std::make_shared<ScriptedJournal>();
    // A fixed time that moves only when a test moves it. This makes the age limit testable to the
    // second: a base exactly 14 days old is patched, one a second older is not.
    Date clock_ = Date(std::chrono::seconds(1'800'000'000));
    std::mutex lock_;
    std::vector<std::string> lines_;
};

TEST_F(IncrementalRescanTest, ARescanPatchesTheEarlierScanFromItsMark) {
    const auto first = scan("s1");
    EXPECT_EQ(first.mode.kind, ScanMode::Kind::full);
    EXPECT_EQ(first.mode.fallback, IncrementalFallback::of(Kind::noBaseScan));
    const auto cursor = IncrementalScanStore::scanCursor(store_, "s1");
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->fsEventId, std::optional<std::uint64_t>(100));
    EXPECT_EQ(cursor->volumeUUIDs, std::vector<std::string>{"H1"});

    writeFile(at("docs/b.txt"), std::string(4096, 'b'));
    // One event for the new file is enough: the rescan has to work out that docs is the folder to
    // read again, which gives the single changed folder expected below.
    journal_->events = {FSEvent{at("docs/b.txt"), FSEventFlags{FSEventFlags::itemCreated}, 101}};
    journal_->scripted().current = 120;
    clock_ += std::chrono::hours(1);
    const auto second = scan("s2");
    EXPECT_EQ(second.mode.kind, ScanMode::Kind::incremental) << second.mode.summary();
    EXPECT_EQ(second.mode.baseScanId, std::optional<std::string>("s1"));
    EXPECT_EQ(second.mode.changedFolders, std::optional<long long>(1));
    // One replay after two scans: the first scan had no base and so did not ask the journal for
    // events.
    ASSERT_EQ(journal_->replays.size(), 1u);
    EXPECT_EQ(journal_->replays[0].first, std::vector<std::string>{root_});
    EXPECT_EQ(journal_->replays[0].second, 100u);
    EXPECT_EQ(second.scanRecordCount, first.scanRecordCount + 1);
    EXPECT_TRUE(loggedStart("1 change since "));
    // The three rows are docs itself, a.txt and b.txt. The unchanged a.txt counts too, because the
    // changed folder is read as a whole.
    EXPECT_TRUE(loggedStart("Read 1 changed folder: 3 new or changed rows in "));
    // The number is the full row count of the base, including the rows of docs that the patch then
    // replaces.
    EXPECT_TRUE(loggedStart("Copying " + std::to_string(first.scanRecordCount) + " unchanged rows"));
    EXPECT_TRUE(loggedStart("Copied and patched in "));

    // The chain keeps the date of its last full walk; the mark is the new one.
    const auto cursor2 = IncrementalScanStore::scanCursor(store_, "s2");
    ASSERT_TRUE(cursor2);
    EXPECT_EQ(cursor2->mode, std::optional(ScanMode::Kind::incremental));
    EXPECT_EQ(cursor2->baseScanId, std::optional<std::string>("s1"));
    // The clock moved on an hour between the scans, yet this date is equal. The age of a base is
    // thus not renewed by patching it.
    EXPECT_EQ(cursor2->fullWalkAt, cursor->fullWalkAt);
    EXPECT_EQ(cursor2->fsEventId, std::optional<std::uint64_t>(120));

    // A full walk of the same tree is the yardstick: the patched s2 must not differ from it in any
    // row.
    auto full = controller();
    scan(full, "s3", ScanRequest::fullRescan);
    EXPECT_EQ(test::scanRowsDifference(store_, "s2", "s3"), std::vector<std::string>{});
}

TEST_F(IncrementalRescanTest, EveryReasonForAFullWalk) {
    struct Case {
        const char* name;
        // Runs after the base scan and before the rescanning controller is built, so it can change
        // the tree, the index, the journal or the clock as well as the three arguments.
        std::function<void(IncrementalRescanTest&, IncrementalOptions&, std::optional<ScanSkipList>&,
                           ScanRequest&)>
            arrange;
        IncrementalFallback expected;
    };
    using F = IncrementalFallback;
    const Case cases[] = {
        {"requested", [](auto&, auto&, auto&, ScanRequest& r) { r = ScanRequest::fullRescan; },
         F::of(Kind::requested)},
        {"switched off", [](auto&, IncrementalOptions& o, auto&, auto&) { o.enabled = false; },
         F::of(Kind::requested)},
        {"format changed", [](auto& t, auto&, auto&, auto&) { t.sql("UPDATE scans SET scanFormat = '1/old'"); },
         F::of(Kind::formatChanged)},
        {"base without mark", [](auto& t, auto&, auto&, auto&) { t.sql("UPDATE scans SET fsEventId = NULL"); },
         F::of(Kind::baseWithoutCursor)},
        {"skip list changed",
         [](auto& t, auto&, std::optional<ScanSkipList>& s, auto&) { s = ScanSkipList({t.at("docs")}); },
         F::of(Kind::skipListChanged)},
        {"exactly 14 days old",
         [](auto& t, auto&, auto&, auto&) { t.clock_ += std::chrono::hours(24 * 14); },
         F::of(Kind::noBaseScan)},  // patched: see below
        {"14 days and a second old",
         [](auto& t, auto&, auto&, auto&) { t.clock_ += std::chrono::hours(24 * 14) + std::chrono::seconds(1); },
         F::baseTooOld(14)},
        {"history recreated",
         [](auto& t, auto&, auto&, auto&) { t.journal_->scripted().historyIds = {{t.root_, "H2"}}; },
         F::of(Kind::volumeChanged)},
        {"no history for the root",
         [](auto& t, auto&, auto&, auto&) { t.journal_->scripted().historyIds.clear(); },
         F::of(Kind::volumeChanged)},
        {"event ids went back", [](auto& t, auto&, auto&, auto&) { t.journal_->scripted().current = 5; },
         F::of(Kind::volumeChanged)},
        {"history unreadable", [](auto& t, auto&, auto&, auto&) { t.journal_->report.failed = true; },
         F::journalUnusable("could not be read")},
        {"ids wrapped", [](auto& t, auto&, auto&, auto&) { t.journal_->report.idsWrapped = true; },
         F::journalUnusable("event ids wrapped")},
        {"root moved", [](auto& t, auto&, auto&, auto&) { t.journal_->report.rootChanged = true; },
         F::of(Kind::rootMissing)},
        {"root removed event",
         [](auto& t, auto&, auto&, auto&) {
             // The root still exists on disk here. The event alone is enough to give up the patch.
             t.journal_->events = {FSEvent{t.root_, FSEventFlags::itemRemoved, 101}};
         },
         F::of(Kind::rootMissing)},
        {"time budget ran out",
         [](auto& t, auto&, auto&, auto&) {
             t.journal_->report.historyDone = false;
             t.journal_->report.budgetExhausted = true;
             // Both events name the same file, but the reason counts events, not paths. The 2
             // comes from eventsSeen, which replay() raises once for each event.
             t.journal_->events = {FSEvent{t.at("docs/a.txt"), FSEventFlags::itemModified, 101},
                                   FSEvent{t.at("docs/a.txt"), FSEventFlags::itemModified, 102}};
         },
         F::journalUnusable("over 2 events")},
        {"events lost at the root",
         [](auto& t, auto&, auto&, auto&) {
             t.journal_->report.mustScanSubDirs = true;
             // A loss at the root leaves no part of the tree whose old rows could be kept.
             t.journal_->report.mustScanPaths = {t.root_};
         },
         F::journalUnusable("events were dropped")},
        {"events lost outside the roots",
         [](auto& t, auto&, auto&, auto&) {
             t.journal_->report.mustScanSubDirs = true;
             // This path is not below the root but above it, so the loss may have touched anything
             // in the scanned tree.
             t.journal_->report.mustScanPaths = {"/"};
         },
         F::journalUnusable("events were dropped")},
        {"a hundred lost folders",
         [](auto& t, auto&, auto&, auto&) {
             t.journal_->report.mustScanSubDirs = true;
             // The same folder a hundred times over: the number of entries leads to the full walk,
             // although they name only one folder.
             t.journal_->report.mustScanPaths.assign(100, t.at("docs"));
         },
         F::journalUnusable("events were dropped")},
        {"too many changed folders",
         [](auto& t, auto&, auto&, auto&) {
             // None of these paths exists on disk, and all share the root as parent. The expected
             // 201 shows that each event path counts as a changed folder of its own, not as one
             // change to the root.
             for (int i = 0; i < 201; ++i) {
                 t.journal_->events.push_back(
                     FSEvent{t.at("new" + std::to_string(i)), FSEventFlags{}, 101 + static_cast<unsigned>(i)});
             }
         },
         F::tooManyChanges(201)},
        {"too many rows",
         [](auto& t, IncrementalOptions& o, auto&, auto&) {
             // With the floor left at its default, the limit could not fall to 2 for a tree this
             // small. The 2 in the expected reason is that limit, not the number of rows found.
             o.minRowLimit = 0;
             o.maxRows = 2;
             // Written after the base scan, these bring docs to four files, which is already more
             // than the two rows allowed.
             for (int i = 0; i < 3; ++i) writeFile(t.at("docs/n" + std::to_string(i)), "n");
             t.journal_->events = {FSEvent{t.at("docs"), FSEventFlags{}, 101}};
         },
         F::tooManyRows(2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the earlier scans have to go or they could serve as a
        // base. Files and clock_ are not reset, which does no harm because the new base is scanned
        // from the tree and the time as they then stand.
        sql("DELETE FROM scans");
        sql("DELETE FROM scan_records");
        // A new journal drops the flags, events and replays of the previous case. It must be in
        // place before the base scan, since a controller takes journal_ when it is built.
        journal_ = std::make_shared<ScriptedJournal>();
        journal_->scripted().current = 100;
        journal_->scripted().historyIds = {{root_, "H1"}};
        scan("base");
        // Moves the history past the base's mark of 100, as if time had passed. The case where ids
        // went back then sets 5, which is below that mark.
        journal_->scripted().current = 200;
        IncrementalOptions options = incrementalOn();
        std::optional<ScanSkipList> skip = ScanSkipList{};
        ScanRequest request = ScanRequest::automatic;
        c.arrange(*this, options, skip, request);
        auto rescanner = controller(options, skip);
        const auto result = scan(rescanner, "rescan", request);
        // Every case has a base scan, so noBaseScan can never be the real reason. The table uses
        // it to mark the one case that must still be patched.
        if (c.expected.kind == Kind::noBaseScan) {
            EXPECT_EQ(result.mode.kind, ScanMode::Kind::incremental);
        } else {
            EXPECT_EQ(result.mode.kind, ScanMode::Kind::full);
            EXPECT_EQ(result.mode.fallback, c.expected) << (result.mode.fallback ? result.mode.fallback->text() : "");
            // The reason has to reach the log as well as the result, in the same words.
            EXPECT_TRUE(loggedStart("Full scan: " + c.expected.text()));
        }
    }
}

TEST_F(IncrementalRescanTest, ScansWithoutAnEarlierCompleteScanOfTheSameRootsWalkEverything) {
    // No journal at all: no mark is written, so a later rescan has none.
    auto plain = controller(incrementalOn(), ScanSkipList{}, false);
    scan(plain, "s1");
    const auto cursor = IncrementalScanStore::scanCursor(store_, "s1");
    ASSERT_TRUE(cursor);
    EXPECT_FALSE(cursor->fsEventId);
    // This rescan does have a journal, so the reason can only lie with s1: it is found as a base
    // but has no mark to replay from.
    EXPECT_EQ(scan("s2").mode.fallback, IncrementalFallback::of(Kind::baseWithoutCursor));
    // An incomplete scan is no base.
    sql("DELETE FROM scans WHERE scanId = 's1'");
    // Only s2 is left at this point, and it was made with a journal. The missing completion time
    // is what rules it out, hence noBaseScan and not baseWithoutCursor.
    sql("UPDATE scans SET completedAt = NULL");
    EXPECT_EQ(scan("s3").mode.fallback, IncrementalFallback::of(Kind::noBaseScan));
}

// The folders under `parent` as the rollups, the Storage Map, the records and
// a folder investigation each see them: two folders whose names differ only
// in bytes that are not UTF-8 are two children, each with its own path and
// the bytes of its own rows.
void expectFoldersApart(IncrementalRescanTest& t, const std::string& scanId, const std::string& parent,
                        const std::vector<std::string>& names) {
    // Maps full path to size, so one comparison catches a merged folder, a missing or extra one,
    // and sizes that were swapped or added together.
    std::map<std::string, std::int64_t> expected;
    for (const auto& name : names) {
        const auto bytes = ScanRecordStore::indexedSize(t.store_, scanId, parent + "/" + name);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // step. It also ensures that the sizes compared below are not zero.
        ASSERT_TRUE(bytes && *bytes > 0) << name;
        expected[parent + "/" + name] = *bytes;
    }
    auto seen = [](const DirectoryNode& node) {
        std::map<std::string, std::int64_t> children;
        for (const auto& child : node.children) children[child.path] = child.allocSize;
        return children;
    };
    const auto rollups = rollupTree(t.store_, scanId, parent, 1, 10);
    ASSERT_TRUE(rollups);
    EXPECT_EQ(seen(*rollups), expected) << "rollups";
    EXPECT_EQ(seen(directoryTree(t.store_, scanId, parent, 1, 10)), expected) << "Storage Map";
    const auto records = t.store_.read(
        [&](SQLiteDatabase& db) { return directoryTreeFromRecords(db, scanId, parent, 1, 10); });
    EXPECT_EQ(seen(records), expected) << "records";
    for (const auto& [path, bytes] : expected) {
        // Looks each folder up by its own path. A lookup that confused the two names would return
        // the other's size or the sum of both.
        const auto own = rollupTree(t.store_, scanId, path, 0, 0);
        ASSERT_TRUE(own) << path;
        EXPECT_EQ(own->allocSize, bytes) << path;
    }
    const auto investigated = FolderInvestigator::investigateFolder(t.store_, scanId, parent, 10,
                                                                    HomeFolder::path(), t.clock_, 5.0);
    std::map<std::string, std::int64_t> children;
    for (const auto& child : investigated.children) children[child.path] = child.bytes;
    EXPECT_EQ(children, expected) << "investigation";
}

TEST_F(IncrementalRescanTest, FoldersNamedInAnotherEncodingStayTwoFoldersThroughRescans) {
    // An old archive's Latin-1 names: two folders, one byte apart.
    writeFile(at("pair/p\xFF/a.bin"), std::string(4096, 'a'));
    // The sizes differ on purpose, one block of 4096 against three, so that swapped folders show.
    // In these literals a hex escape runs on over any hex digits that follow; the slash after it
    // ends it here.
    writeFile(at("pair/p\xFE/b.bin"), std::string(3 * 4096, 'b'));
    ASSERT_EQ(scan("s1").mode.kind, ScanMode::Kind::full);
    expectFoldersApart(*this, "s1", at("pair"), {"p\xFF", "p\xFE"});

    // A rescan that patches s1: a second such pair appears and one folder of
    // the first grows.
    writeFile(at("new/q\xFF/c.bin"), std::string(2 * 4096, 'c'));
    writeFile(at("new/q\xFE/d.bin"), std::string(5 * 4096, 'd'));
    // The folder ending in FF now holds 4096 + 16384 = 20480 bytes of content against 12288 in its
    // twin, so the order of the two sizes is reversed.
    writeFile(at("pair/p\xFF/e.bin"), std::string(4 * 4096, 'e'));
    // The first event names only the new folder, not the two folders or the files in it. Their
    // rows reach s2 only if a new folder is read all the way down.
    journal_->events = {FSEvent{at("new"), FSEventFlags{FSEventFlags::itemCreated}, 101},
                        FSEvent{at("pair/p\xFF/e.bin"), FSEventFlags{FSEventFlags::itemCreated}, 102}};
    journal_->scripted().current = 120;
    clock_ += std::chrono::hours(1);
    const auto second = scan("s2");
    EXPECT_EQ(second.mode.kind, ScanMode::Kind::incremental) << second.mode.summary();
    expectFoldersApart(*this, "s2", at("pair"), {"p\xFF", "p\xFE"});
    expectFoldersApart(*this, "s2", at("new"), {"q\xFF", "q\xFE"});

    // And one that patches s2 again, removing a file from one of the pair.
    fs::remove(at("pair/p\xFF/a.bin"));
    // Replaces the earlier events, which would otherwise be replayed again. The id 121 follows the
    // mark of 120 that s2 stored.
    journal_->events = {FSEvent{at("pair/p\xFF/a.bin"), FSEventFlags{FSEventFlags::itemRemoved}, 121}};
    journal_->scripted().current = 130;
    clock_ += std::chrono::hours(1);
    EXPECT_EQ(scan("s3").mode.kind, ScanMode::Kind::incremental);
    expectFoldersApart(*this, "s3", at("pair"), {"p\xFF", "p\xFE"});
    // No event touches this pair, so its rows in s3 are those copied from s2, and the copy has to
    // keep the bytes of the names too.
    expectFoldersApart(*this, "s3", at("new"), {"q\xFF", "q\xFE"});
}

TEST_F(IncrementalRescanTest, RowLimits) {
    // The limit grows with the base between a floor and a cap. A million rows allow a fifth,
    // 200'000; for 100'000 rows a fifth would be 20'000 and is raised to 50'000; for ten million
    // it would be 2'000'000 and is cut to 600'000.
    const auto options = IncrementalOptions::standard();
    EXPECT_EQ(ScanWorkflowController::rowLimit(options, 100'000), 50'000);
    EXPECT_EQ(ScanWorkflowController::rowLimit(options, 1'000'000), 200'000);
    EXPECT_EQ(ScanWorkflowController::rowLimit(options, 10'000'000), 600'000);
}

}  // namespace
}  // namespace velmora
