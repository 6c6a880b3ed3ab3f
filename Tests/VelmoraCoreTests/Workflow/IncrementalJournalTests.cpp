// Incremental rescans over the real change journal: a journal runs on a
// fixture tree while it is scanned, changed and scanned again. A patched
// scan must hold exactly the rows a full walk of the changed tree writes,
// and each way the history can fail a rescan must end in a full walk for
// its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>

#include "ChangeJournal/ChangeJournal.hpp"
#include "ChangeJournal/ChangeJournalStore.hpp"
#include "ChangeJournal/FSEventsJournal.hpp"
#include "ChangeJournal/JournalFileEventHistory.hpp"
#include "ScanEngine/Incremental/IncrementalChanges.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "ScanRowsDiff.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanProgressReporter.hpp"
#include "Workflow/ScanWorkflowController.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::eventually;
using test::realPath;
using test::TempDir;
using test::TempHome;
using test::writeFile;
using Kind = IncrementalFallback::Kind;

// Members are public: the case table arranges through them.
class IncrementalJournalTest : public ::testing::Test {
public:
    IncrementalJournalTest() {
        fs::create_directories(home_.path() / "tree");
        tree_ = realPath(home_.path() / "tree");
        writeFile(at("a/one.txt"), "one");
        writeFile(at("a/two.txt"), std::string(6000, '2'));
        writeFile(at("b/sub/deep/x.txt"), "x");
        writeFile(at("b/sub/y.txt"), "y");
        writeFile(at("b/keep.txt"), "keep");
        writeFile(at("c/old.txt"), "old");
        writeFile(at("d/orig.txt"), std::string(3000, 'o'));
        fs::create_directories(at("d/inner"));
        writeFile(at("Notes.app/Contents/Info.plist"), "<plist/>");
        writeFile(at("top.txt"), "top");
        options_.folder = ChangeJournal::defaultFolder();
        options_.checkInterval = std::chrono::milliseconds(20);
        options_.roots = {tree_};
    }

    ~IncrementalJournalTest() override { stopJournal(); }

    std::string at(const std::string& relative) const { return tree_ + "/" + relative; }

    void startJournal() {
        journal_ = std::make_unique<ChangeJournal>(options_);
        journal_->start();
        // Recording, the tree watched and the start of the history written.
        ASSERT_TRUE(eventually([&] {
            return journal_->isRecording() && journal_->eventsWritten() > 0 && history_->historyId(tree_);
        }));
    }

    void stopJournal() {
        if (journal_) journal_->stop();
        journal_.reset();
    }

    ScanWorkflowController controller() {
        ScanWorkflowController c(store_, std::make_shared<FSEventsJournal>(history_), ScanWalker::bulk, options,
                                 [](const std::string&) { return DevCacheDetectorList{}; }, skip,
                                 std::make_shared<FixedMountedVolumes>(), ScanWorkflowClassification::standard());
        c.setClock([this] { return ScanProgressReporter::systemNow() + clockShift; });
        return c;
    }

    ScanWorkflowResult scan(const std::string& id, ScanRequest request = ScanRequest::automatic,
                            ScanParallelism parallelism = ScanParallelism::automatic()) {
        lines.clear();
        auto c = controller();
        return c.runFullPipeline(id, {tree_}, parallelism, std::nullopt, request,
                                 [this](const ScanWorkflowProgress& e) {
                                     std::lock_guard guard(lock_);
                                     for (const auto& l : e.log) lines.push_back(l.text);
                                 });
    }

    // Waits until the journal has recorded a change at each path since the
    // scan's mark.
    void waitForChanges(const std::string& scanId, const std::vector<std::string>& paths) {
        const auto cursor = IncrementalScanStore::scanCursor(store_, scanId);
        ASSERT_TRUE(cursor && cursor->fsEventId);
        FSEventsJournal reader(history_);
        const bool seen = eventually([&] {
            std::set<std::string> found;
            reader.replay({tree_}, *cursor->fsEventId, JournalBudget{1'000'000, 5},
                          [&](const FSEvent& e) { found.insert(IncrementalChanges::trimmed(e.path)); });
            return std::all_of(paths.begin(), paths.end(), [&](const auto& p) { return found.contains(p); });
        });
        ASSERT_TRUE(seen) << "the journal did not record the changes in time";
    }

    std::optional<std::string> logged(const std::string& prefix) const {
        for (const auto& l : lines) {
            if (l.rfind(prefix, 0) == 0) return l;
        }
        return std::nullopt;
    }

    TempHome home_;
    TempDir indexDir_;
    std::string tree_;
    IndexStore store_{indexDir_ / "index.sqlite"};
    ChangeJournalOptions options_;
    std::unique_ptr<ChangeJournal> journal_;
    std::shared_ptr<JournalFileEventHistory> history_ =
        std::make_shared<JournalFileEventHistory>(ChangeJournal::defaultFolder(), std::chrono::milliseconds(10));
    IncrementalOptions options = [] {
        IncrementalOptions o;
        o.enabled = true;
        o.journalBudget = JournalBudget{2'000'000, 20};
        return o;
    }();
    std::optional<ScanSkipList> skip = ScanSkipList{};
    std::chrono::microseconds clockShift{0};
    std::mutex lock_;
    std::vector<std::string> lines;
};

TEST_F(IncrementalJournalTest, ARescanAfterChangesHoldsTheRowsOfAFullWalk) {
    startJournal();
    const auto first = scan("s1");
    ASSERT_EQ(first.mode.fallback, IncrementalFallback::of(Kind::noBaseScan));

    writeFile(at("a/two.txt"), std::string(12000, 'w'));  // a file written
    fs::remove_all(at("b/sub"));                          // a folder deleted
    writeFile(at("c/made/new.txt"), "new");               // a folder created with a file
    fs::create_hard_link(at("d/orig.txt"), at("d/inner/link.txt"));  // a hard link, both names in d
    waitForChanges("s1", {at("a/two.txt"), at("b/sub"), at("c/made"), at("d/inner/link.txt")});

    const auto second = scan("s2");
    ASSERT_EQ(second.mode.kind, ScanMode::Kind::incremental)
        << (second.mode.fallback ? second.mode.fallback->text() : "");
    EXPECT_EQ(second.mode.baseScanId, std::optional<std::string>("s1"));
    // The log gives the changes, the folders read, the rows copied and patched.
    for (const char* prefix : {"Checking what changed since ", "Read ", "Copying ", "Copied and patched in "}) {
        EXPECT_TRUE(logged(prefix)) << prefix;
    }
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const auto& l) { return l.find(" changes since ") != std::string::npos; }));
    EXPECT_TRUE(logged("Copying " + std::to_string(first.scanRecordCount) + " unchanged rows"));
    // At least a, b, c, the new c/made and d/inner were read; the history
    // may also name d (the file's link count changed).
    ASSERT_TRUE(second.mode.changedFolders);
    EXPECT_GE(*second.mode.changedFolders, 5);
    EXPECT_LE(*second.mode.changedFolders, 6);
    EXPECT_TRUE(logged("Read " + std::to_string(*second.mode.changedFolders) + " changed folders: "))
        << ::testing::PrintToString(lines);

    const auto third = scan("s3", ScanRequest::fullRescan, ScanParallelism::sequential());
    EXPECT_EQ(third.mode.kind, ScanMode::Kind::full);
    EXPECT_EQ(test::scanRowsDifference(store_, "s2", "s3"), std::vector<std::string>{});
    EXPECT_EQ(second.scanRecordCount, third.scanRecordCount);
    EXPECT_EQ(second.bytesRead, third.bytesRead);
    EXPECT_EQ(second.bundleIdsAnnotated, third.bundleIdsAnnotated);
}

TEST_F(IncrementalJournalTest, EachWayTheHistoryFailsARescanWalksEverything) {
    struct Case {
        const char* name;
        std::function<void(IncrementalJournalTest&)> change;  // after the first scan
        IncrementalFallback expected;
        ScanRequest request = ScanRequest::automatic;
    };
    using F = IncrementalFallback;
    const Case cases[] = {
        {"requested", [](auto&) {}, F::of(Kind::requested), ScanRequest::fullRescan},
        {"journal stopped while files changed",
         [](auto& t) {
             t.stopJournal();
             writeFile(t.at("a/unseen.txt"), "unseen");
         },
         F::journalUnusable("events were dropped")},
        {"journal stopped and started again",
         [](auto& t) {
             t.stopJournal();
             writeFile(t.at("a/unseen.txt"), "unseen");
             t.startJournal();
         },
         F::journalUnusable("events were dropped")},
        {"journal file deleted",
         [](auto& t) {
             t.stopJournal();
             const auto file = ChangeJournalStore::fileIn(ChangeJournal::defaultFolder()).string();
             for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(file + suffix);
             t.startJournal();
         },
         F::of(Kind::volumeChanged)},
        {"skipped folders changed", [](auto& t) { t.skip = ScanSkipList({t.at("b")}); },
         F::of(Kind::skipListChanged)},
        {"root moved away",
         [](auto& t) {
             fs::rename(t.tree_, t.tree_ + "-moved");
             writeFile(t.at("again.txt"), "again");
             ASSERT_TRUE(eventually([&] {
                 const auto cursor = IncrementalScanStore::scanCursor(t.store_, "s1");
                 FSEventsJournal reader(t.history_);
                 // The history says the root changed, and only then does the journal
                 // watch the folder again: read in that order, since the journal drops
                 // the lost root in the commit that records its change, and a root
                 // read before that commit is still the old one.
                 return reader
                            .replay({t.tree_}, *cursor->fsEventId, JournalBudget{1'000'000, 5},
                                    [](const FSEvent&) {})
                            .rootChanged &&
                        t.history_->historyId(t.tree_);
             }));
         },
         F::of(Kind::rootMissing)},
        {"too many changed folders",
         [](auto& t) {
             // The base holds about 260 folders; 201 of them change.
             for (int i = 0; i < 201; ++i) writeFile(t.at("many/" + std::to_string(i) + "/changed"), "c");
             t.waitForChanges("s1", {t.at("many/200/changed")});
         },
         F::tooManyChanges(201)},
        {"too many rows",
         [](auto& t) {
             t.options.minRowLimit = 0;
             t.options.maxRows = 1;
             writeFile(t.at("a/three.txt"), "3");
             t.waitForChanges("s1", {t.at("a/three.txt")});
         },
         F::tooManyRows(1)},
        {"too old",
         [](auto& t) { t.clockShift = std::chrono::hours(24 * 15); },
         F::baseTooOld(15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncrementalJournalTest& t = *this;
        // A fresh tree, index and journal for every case.
        stopJournal();
        fs::remove_all(ChangeJournal::defaultFolder());
        store_.write([](SQLiteDatabase& db) {
            db.execute("DELETE FROM scans; DELETE FROM scan_records; DELETE FROM scan_hardlinks;");
            return 0;
        });
        options.minRowLimit = 50'000;
        options.maxRows = 600'000;
        skip = ScanSkipList{};
        clockShift = std::chrono::microseconds(0);
        fs::remove_all(tree_ + "-moved");
        for (int i = 0; i < 260; ++i) fs::create_directories(at("many/" + std::to_string(i)));
        startJournal();
        const auto first = scan("s1");
        ASSERT_EQ(first.mode.fallback, IncrementalFallback::of(Kind::noBaseScan));
        c.change(t);
        const auto second = scan("s2", c.request);
        EXPECT_EQ(second.mode.kind, ScanMode::Kind::full);
        EXPECT_EQ(second.mode.fallback, c.expected)
            << (second.mode.fallback ? second.mode.fallback->text() : "none");
        EXPECT_TRUE(logged("Full scan: " + c.expected.text()));
    }
}

}  // namespace
}  // namespace velmora
