#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "IndexStore/IndexActivity.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/CancellationError.hpp"
#include "TestSupport.hpp"
#include "Volumes/FixedMountedVolumes.hpp"
#include "Workflow/ScanWorkflowController.hpp"
#include "Workflow/ScanWorkflowError.hpp"

namespace velmora {
namespace {

using test::TempDir;
using test::TempHome;
using test::writeFile;
using Phase = ScanWorkflowProgress::Phase;
using LineKind = ScanLogLine::Kind;

// Gives the scan a fixed outcome: either the locations passed in, or an exception, which stands
// for a tool that cannot be run.
class FakeDetector final : public DevCacheDetector {
public:
    FakeDetector(std::string name, std::vector<DevCacheLocation> found, bool fails = false)
        : name_(std::move(name)), found_(std::move(found)), fails_(fails) {}
    std::string name() const override { return name_; }
    ReclaimSafety defaultSafety() const override { return ReclaimSafety::auto_; }
    std::vector<DevCacheLocation> detect() const override {
        if (fails_) throw std::runtime_error("tool missing");
        return found_;
    }

private:
    std::string name_;
    std::vector<DevCacheLocation> found_;
    bool fails_;
};

// Marks every record below an ".app" folder with a bundle id.
class BundleMarker final : public ScanRecordAnnotator {
public:
    void annotate(ScanRecord& record) const override {
        // The slash matters: the bundle folder itself ends in ".app" and stays unmarked, while the
        // two folders and two files below it are marked, which makes 4 in this tree.
        if (record.path.find(".app/") != std::string::npos) record.bundleId = "com.example.notes";
    }
};

// One row of the scans table as stored. An empty optional means the column is NULL, which tests
// tell apart from an empty text: a scan that never finished has no completion time or mode.
struct ScansRow {
    std::string rootPaths;
    std::optional<std::string> completedAt, scanMode, fullWalkAt, createdAt, failedPaths, skippedPaths;
    bool hasEventId = false;
};

class ScanWorkflowControllerTest : public ::testing::Test {
protected:
    // Below tree_ this makes 5 files and 6 folders, so 11 records; the counts in the tests rest on
    // it, and a file added here changes them. other_ serves as a second root.
    ScanWorkflowControllerTest() {
        writeFile(tree_ / "docs/report.pdf", std::string(5000, 'r'));
        writeFile(tree_ / "docs/notes.txt", "notes");
        writeFile(tree_ / "Notes.app/Contents/Info.plist", "<plist/>");
        writeFile(tree_ / "Notes.app/Contents/MacOS/Notes", std::string(3000, 'n'));
        writeFile(tree_ / "build/cache/blob", std::string(9000, 'b'));
        writeFile(other_ / "music/song.mp3", std::string(2000, 'm'));
    }

    // Builds a new controller on each call over the same store_, so a second scan in a test finds
    // the first one in the index, as after a restart of the program.
    ScanWorkflowController controller(std::optional<ScanSkipList> skip = std::nullopt,
                                      DevCacheDetectorList detectors = {}) {
        ScanWorkflowClassification classification;
        classification.makeAnnotator = [] { return std::make_shared<const BundleMarker>(); };
        classification.computeAppRollups = [this](IndexStore&, const std::string& scanId,
                                                  const std::function<void(long long)>& progress) {
            // Notes which scan asked for its totals, reports one unit of progress and returns one
            // application, which is where the "1 app" in the expected log lines comes from.
            rollupScans.push_back(scanId);
            progress(1);
            return 1LL;
        };
        return ScanWorkflowController(
            store_, nullptr, ScanWalker::bulk, IncrementalOptions{},
            [detectors](const std::string&) { return detectors; }, std::move(skip),
            std::make_shared<FixedMountedVolumes>(), classification);
    }

    ScanWorkflowController::Progress recorder() {
        return [this](const ScanWorkflowProgress& e) {
            // Guards the list in case events come from more than one thread. The readers below
            // take no lock, so they are for use once the scan has returned.
            std::lock_guard guard(lock_);
            events.push_back(e);
        };
    }

    std::vector<ScanLogLine> lines() const {
        std::vector<ScanLogLine> all;
        for (const auto& e : events) all.insert(all.end(), e.log.begin(), e.log.end());
        return all;
    }

    bool logged(const std::string& text) const {
        const auto all = lines();
        return std::any_of(all.begin(), all.end(), [&](const ScanLogLine& l) { return l.text == text; });
    }

    // Many lines end with a duration or a size that differs between runs, so tests compare just
    // their beginning; a result of 0 from rfind with position 0 means the text starts with the
    // prefix.
    bool loggedStart(const std::string& prefix) const {
        const auto all = lines();
        return std::any_of(all.begin(), all.end(),
                           [&](const ScanLogLine& l) { return l.text.rfind(prefix, 0) == 0; });
    }

    // Reads the row straight from the table, so that a test sees what was stored and not what a
    // summary makes of it. Gives nothing when the scan has no row, as after it was abandoned.
    std::optional<ScansRow> row(const std::string& scanId) {
        return store_.read([&](SQLiteDatabase& db) -> std::optional<ScansRow> {
            auto st = db.prepare(
                "SELECT rootPaths, completedAt, scanMode, fullWalkAt, createdAt, failedPaths, skippedPaths,"
                " fsEventId IS NOT NULL FROM scans WHERE scanId = ?");
            st.bind(1, scanId);
            if (!st.step()) return std::nullopt;
            // Turns a NULL column into an empty optional. Columns count from 0 here, while the
            // bound parameter above counts from 1.
            auto text = [&](int c) {
                return st.columnIsNull(c) ? std::nullopt : std::optional(st.columnText(c));
            };
            return ScansRow{st.columnText(0), text(1), text(2), text(3),
                            text(4),          text(5), text(6), st.columnInt64(7) != 0};
        });
    }

    // Gives one text for each row, the scan id and its roots, sorted by id so that two readings
    // can be compared directly.
    std::vector<std::string> scansTable() {
        return store_.read([](SQLiteDatabase& db) {
            std::vector<std::string> rows;
            auto st =
                db.prepare("SELECT scanId, createdAt, rootPaths, completedAt FROM scans ORDER BY scanId");
            while (st.step()) rows.push_back(st.columnText(0) + "|" + st.columnText(2));
            return rows;
        });
    }

    // The home folder is a temporary one too, so scans do not depend on the user's own files. The
    // order of these members matters: tree_, other_ and store_ are built from the folders declared
    // before them, and are destroyed before those folders.
    TempHome home_;
    TempDir dbDir_;
    TempDir treeDir_;
    std::filesystem::path tree_ = treeDir_ / "tree";
    std::filesystem::path other_ = treeDir_ / "other";
    IndexStore store_{dbDir_ / "index.sqlite"};
    std::mutex lock_;
    std::vector<ScanWorkflowProgress> events;
    std::vector<std::string> rollupScans;
};

TEST_F(ScanWorkflowControllerTest, FullScanStoresItsRowRecordsAndCompletion) {
    // The same folder is passed twice, once with a trailing slash. Both are reduced to one root,
    // so the row holds a single path and the log says "1 of 1".
    const auto result = controller().runFullPipeline("S1", {tree_.string() + "/", tree_.string()},
                                                     ScanParallelism::automatic(), std::nullopt,
                                                     ScanRequest::automatic, recorder());
    const std::string root = std::filesystem::canonical(tree_).string();

    const auto scans = row("S1");
    ASSERT_TRUE(scans);
    EXPECT_EQ(scans->rootPaths, root);
    EXPECT_TRUE(scans->completedAt);
    EXPECT_EQ(scans->scanMode, "full");
    // This scan read everything, so the time of its last full walk is its own creation time.
    EXPECT_EQ(scans->fullWalkAt, scans->createdAt);
    EXPECT_FALSE(scans->failedPaths);
    EXPECT_FALSE(scans->skippedPaths);
    EXPECT_FALSE(scans->hasEventId);  // no change history on this system

    const long long records = ScanRecordStore::recordCount(store_, "S1");
    EXPECT_EQ(records, 11);  // 4 folders below the root, 5 files, 2 .app folders
    EXPECT_EQ(result.scanRecordCount, records);
    EXPECT_EQ(result.classifiedCount, records);
    // The records the marker touched, folders included: Contents, MacOS and a file in each of
    // them.
    EXPECT_EQ(result.bundleIdsAnnotated, 4);
    EXPECT_EQ(result.appRollupCount, 1);
    EXPECT_EQ(rollupScans, std::vector<std::string>{"S1"});
    EXPECT_EQ(result.mode.kind, ScanMode::Kind::full);
    // The request was automatic, so an update would have been allowed; with an empty index there
    // is no earlier scan to start from.
    EXPECT_EQ(result.mode.fallback, IncrementalFallback::of(IncrementalFallback::Kind::noBaseScan));
    EXPECT_TRUE(result.scanFailures.empty());
    EXPECT_GT(result.bytesRead, 0);

    const auto all = ScanSummaryStore::allScans(store_);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].isComplete());
    EXPECT_FALSE(IndexActivity::isBusy(store_));

    // A first scan has no choice but to read everything, so the log gives no reason for it.
    // Rescans do, as a later test checks.
    EXPECT_FALSE(loggedStart("Full scan: "));
    EXPECT_TRUE(logged("Reading " + root + " (1 of 1)"));
    // The log counts files as the scan's banner does (its 6 folders apart):
    // 5, where the walk met 11 items.
    EXPECT_EQ(result.fileCount, 5);
    EXPECT_TRUE(loggedStart("Finished " + root + ": 5 files, "));
    EXPECT_TRUE(loggedStart("Read 5 files ("));
    EXPECT_TRUE(loggedStart("Sorted 5 files while reading in "));
    EXPECT_TRUE(loggedStart("Matched 4 files to apps while reading in "));
    EXPECT_TRUE(loggedStart("Per-app totals: 1 app in "));
    EXPECT_TRUE(loggedStart("Storage Map totals ready in "));
    EXPECT_TRUE(loggedStart("Added up 1 app and every folder in "));
    EXPECT_TRUE(logged("Checking 0 developer tools for caches"));
    EXPECT_TRUE(loggedStart("Found 0 cache locations, 0 B in "));
    EXPECT_TRUE(loggedStart("Scan complete in "));
    const auto log = lines();
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().text.find(": 5 files, "), std::string::npos) << log.back().text;
    EXPECT_EQ(events.back().phase, Phase::complete);
    // The walk's running count names its entries as items.
    bool walked = false;
    for (const auto& event : events) {
        if (event.phase != Phase::scanning || !event.stage) continue;
        // At least one event of the walk must show the full count of 11 items, so the last state
        // of the walk is not lost to throttling.
        walked = walked || event.stage->done == 11;
        EXPECT_EQ(event.stage->unit, ScanStageCount::Unit::rows) << event.detail;
        if (event.detail.starts_with("Reading files: ")) {
            EXPECT_NE(event.detail.find(" items, "), std::string::npos) << event.detail;
        }
    }
    EXPECT_TRUE(walked);
}

TEST_F(ScanWorkflowControllerTest, ProgressOnlyGrowsAndEndsAtOne) {
    controller().runFullPipeline("S1", tree_.string(), ScanParallelism::sequential(), recorder());
    ASSERT_GE(events.size(), 10u);
    double last = 0;
    // Leaves out the last event, which alone may have the fraction 1 and the phase complete.
    // Events before it must never step back, even when one phase gives way to the next.
    for (std::size_t i = 0; i + 1 < events.size(); ++i) {
        ASSERT_TRUE(events[i].overall);
        EXPECT_GE(events[i].overall->fraction, last);
        EXPECT_LE(events[i].overall->fraction, 0.999);
        EXPECT_NE(events[i].phase, Phase::complete);
        last = events[i].overall->fraction;
    }
    const auto& done = events.back();
    EXPECT_EQ(done.phase, Phase::complete);
    EXPECT_EQ(done.overall->fraction, 1.0);
    EXPECT_EQ(done.overall->secondsLeft, 0.0);

    std::vector<Phase> begun;
    for (const auto& line : lines()) {
        if (line.kind == LineKind::start) begun.push_back(line.phase);
    }
    // One start line for each phase, in this order; a phase begun twice or left out would change
    // the list.
    EXPECT_EQ(begun, (std::vector<Phase>{Phase::scanning, Phase::classifying, Phase::annotatingBundleIds,
                                         Phase::computingRollups, Phase::runningDevCacheDetectors}));
}

TEST_F(ScanWorkflowControllerTest, RescansNameWhyTheyReadEverything) {
    controller().runFullPipeline("S1", tree_.string(), ScanParallelism::automatic(), recorder());
    events.clear();
    const auto second = controller().runFullPipeline("S2", {tree_.string()}, ScanParallelism::automatic(),
                                                     std::nullopt, ScanRequest::automatic, recorder());
    // The first scan is complete but stored no change history mark, so it cannot serve as the base
    // of an update. It still helps with the size: its 11 records become the "about 11 items" in
    // the log.
    EXPECT_EQ(second.mode.fallback, IncrementalFallback::of(IncrementalFallback::Kind::baseWithoutCursor));
    EXPECT_TRUE(logged("Full scan: the earlier scan has no change history mark"));
    EXPECT_TRUE(loggedStart("Reading " + std::filesystem::canonical(tree_).string() + ", about 11 items ("));

    events.clear();
    // Passing an unknown size explicitly keeps the earlier scan from being used as an estimate, so
    // the line names the root and no expected count. The reason is now the request itself,
    // whatever the index holds.
    const auto forced =
        controller().runFullPipeline("S3", {tree_.string()}, ScanParallelism::automatic(),
                                     ScanSizeEstimate::unknown(), ScanRequest::fullRescan, recorder());
    EXPECT_EQ(forced.mode.fallback, IncrementalFallback::of(IncrementalFallback::Kind::requested));
    EXPECT_TRUE(logged("Full scan: full rescan requested"));
    EXPECT_TRUE(logged("Reading " + std::filesystem::canonical(tree_).string()));
}

TEST_F(ScanWorkflowControllerTest, MissingRootsLeaveTheScansTableUnchanged) {
    controller().runFullPipeline("S1", tree_.string(), ScanParallelism::automatic(), recorder());
    // Taken after one good scan, so the comparison shows that the earlier row survives and that no
    // row for S2 is added.
    const auto before = scansTable();
    for (const auto& roots :
         {std::vector<std::string>{(treeDir_ / "gone").string()}, std::vector<std::string>{}}) {
        try {
            controller().runFullPipeline("S2", roots, ScanParallelism::automatic(), std::nullopt,
                                         ScanRequest::automatic, recorder());
            FAIL() << "expected an error";
        } catch (const ScanWorkflowError& error) {
            EXPECT_STREQ(error.what(), "No valid roots provided");
            EXPECT_EQ(error.code(), ScanWorkflowError::Code::noValidRoots);
        }
        EXPECT_EQ(scansTable(), before);
        // The index must not stay marked as busy after the exception, or later work would find it
        // in use.
        EXPECT_FALSE(IndexActivity::isBusy(store_));
    }
}

TEST_F(ScanWorkflowControllerTest, FilesCountedAreRegularFilesAsFindCountsThem) {
    // Links, a pipe and a socket are items of the walk, not files.
    std::filesystem::create_symlink(tree_ / "docs/notes.txt", tree_ / "docs/notes-link");
    // A link to a folder counts as one item and is not followed; following it would add the
    // folder's contents a second time.
    std::filesystem::create_directory_symlink(tree_ / "docs", tree_ / "docs-link");
    ASSERT_EQ(::mkfifo((tree_ / "docs/pipe").c_str(), 0600), 0);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (tree_ / "app.sock").string();
    // Strictly smaller, so that the zero-filled address keeps a terminating zero behind the copied
    // path and the copy stays within the array.
    ASSERT_LT(socketPath.size(), sizeof(address.sun_path));
    std::copy(socketPath.begin(), socketPath.end(), address.sun_path);
    ASSERT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    const auto result = controller().runFullPipeline("S1", {tree_.string()}, ScanParallelism::automatic(),
                                                     std::nullopt, ScanRequest::automatic, recorder());
    ::close(socket);
    // The 11 items of the tree plus two links, a pipe and a socket make 15, while the number of
    // files stays at 5.
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S1"), 15);
    EXPECT_EQ(ScanRecordStore::fileCount(store_, "S1"), 5);
    EXPECT_EQ(result.fileCount, 5);
    EXPECT_TRUE(loggedStart("Read 5 files ("));
}

TEST_F(ScanWorkflowControllerTest, RootWithALineFeedIsRefusedBeforeAnythingIsWritten) {
    const auto odd = treeDir_ / "a\n/";
    // The trailing slash follows the line feed, so a check of the last character alone would not
    // find it.
    std::filesystem::create_directories(odd);
    std::filesystem::create_directory_symlink(odd, treeDir_ / "link");
    const auto before = scansTable();
    // The line feed is in the first root, in a second one that does not exist, and in the folder a
    // link leads to, whose own path has none. One such root refuses the whole scan, although the
    // other root is good.
    for (const auto& roots : {std::vector<std::string>{odd.string(), tree_.string()},
                              std::vector<std::string>{tree_.string(), "/tmp/missing\n/"},
                              std::vector<std::string>{tree_.string(), (treeDir_ / "link").string()}}) {
        try {
            controller().runFullPipeline("S2", roots, ScanParallelism::automatic(), std::nullopt,
                                         ScanRequest::automatic, recorder());
            FAIL() << "expected an error";
        } catch (const ScanWorkflowError& error) {
            EXPECT_EQ(error.code(), ScanWorkflowError::Code::rootWithLineBreak);
        }
    }
    EXPECT_EQ(scansTable(), before);
    // Not even a first progress event was sent, so the roots are checked before the scan announces
    // itself.
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(IndexActivity::isBusy(store_));
}

TEST_F(ScanWorkflowControllerTest, CancelledScanIsNeverListedAsComplete) {
    // The stop is requested from inside the progress handler, when the first of two roots is
    // announced. This makes the moment the same in each run, where a timer would not.
    std::stop_source stop;
    auto progress = [&](const ScanWorkflowProgress& e) {
        for (const auto& line : e.log) {
            if (line.text.rfind("Reading ", 0) == 0 && line.text.find("(1 of 2)") != std::string::npos) {
                stop.request_stop();
            }
        }
        events.push_back(e);
    };
    EXPECT_THROW(
        controller().runFullPipeline("S1", {tree_.string(), other_.string()}, ScanParallelism::sequential(),
                                     std::nullopt, ScanRequest::automatic, progress, stop.get_token()),
        CancellationError);
    const auto scans = row("S1");
    // The row is written before the walk and stays after a stop, without completion time and mode;
    // that is what keeps the scan from being listed as complete.
    ASSERT_TRUE(scans);
    EXPECT_FALSE(scans->completedAt);
    EXPECT_FALSE(scans->scanMode);
    // The second root is never announced, so the stop takes effect before the walk of the next
    // root begins.
    EXPECT_FALSE(loggedStart("Reading " + std::filesystem::canonical(other_).string() + " (2 of 2)"));
    for (const auto& s : ScanSummaryStore::allScans(store_)) EXPECT_FALSE(s.isComplete()) << s.scanId;
    EXPECT_FALSE(IndexActivity::isBusy(store_));
    for (const auto& e : events) EXPECT_NE(e.phase, Phase::complete);
}

// A stop while a root (no drive) is being read ends its walk, not only the
// scan after the walk: a home folder's walk cannot hold up a stop or a quit.
TEST_F(ScanWorkflowControllerTest, AStopEndsTheWalkOfTheRootBeingRead) {
    for (int i = 0; i < 40; ++i) writeFile(tree_ / ("many/f" + std::to_string(i)), "x");
    std::stop_source stop;
    auto progress = [&](const ScanWorkflowProgress& e) {
        for (const auto& line : e.log) {
            if (line.text.rfind("Reading ", 0) == 0 && line.text.find("(1 of 1)") != std::string::npos) {
                stop.request_stop();
            }
        }
    };
    EXPECT_THROW(
        controller().runFullPipeline("S1", {tree_.string()}, ScanParallelism::sequential(), std::nullopt,
                                     ScanRequest::automatic, progress, stop.get_token()),
        CancellationError);
    // The stop comes as the root is announced, and not one of its records may reach the store
    // afterwards.
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S1"), 0);
}

TEST_F(ScanWorkflowControllerTest, SkippedFoldersAreLeftOutNotedAndStored) {
    const std::string skipped = std::filesystem::canonical(tree_ / "build").string();
    // The second folder lies outside the scanned root, so it is neither counted in the log line
    // nor stored in the row.
    const auto result = controller(ScanSkipList({skipped, "/elsewhere/entirely"}))
                            .runFullPipeline("S1", tree_.string(), ScanParallelism::automatic(), recorder());
    EXPECT_TRUE(logged("Skipping 1 folder on your Skipped list"));
    EXPECT_EQ(row("S1")->skippedPaths, skipped);
    // The skipped folder takes its contents with it: build, cache and the file in them are 3 of
    // the 11 records.
    EXPECT_EQ(result.scanRecordCount, 8);
    for (const auto& r : ScanRecordStore::records(store_, "S1"))
        EXPECT_EQ(r.path.find("/build"), std::string::npos);
}

TEST_F(ScanWorkflowControllerTest, DetectorReportsBecomeLines) {
    DevCacheLocation location;
    location.path = (tree_ / "build/cache").string();
    location.sizeBytes = 9000;
    location.detectorName = "fake-tool";
    // One detector for each outcome: a location found, an exception, and nothing found. The
    // failing one stands in the middle, so the third line shows that a failure does not end the
    // checks.
    const DevCacheDetectorList detectors{
        std::make_shared<FakeDetector>("fake-tool", std::vector{location}),
        std::make_shared<FakeDetector>("broken-tool", std::vector<DevCacheLocation>{}, true),
        std::make_shared<FakeDetector>("idle-tool", std::vector<DevCacheLocation>{})};
    const auto result = controller(std::nullopt, detectors)
                            .runFullPipeline("S1", tree_.string(), ScanParallelism::automatic(), recorder());
    EXPECT_EQ(result.devCacheCount, 1);
    EXPECT_TRUE(logged("Checking 3 developer tools for caches"));
    EXPECT_TRUE(loggedStart("fake-tool: 1 location, 9.00 KB ("));
    EXPECT_TRUE(loggedStart("broken-tool: failed, tool missing ("));
    EXPECT_TRUE(loggedStart("idle-tool: nothing found ("));
    EXPECT_TRUE(loggedStart("Found 1 cache location, 9.00 KB in "));
    const auto all = lines();
    const auto failed = std::find_if(
        all.begin(), all.end(), [](const ScanLogLine& l) { return l.text.rfind("broken-tool", 0) == 0; });
    ASSERT_NE(failed, all.end());
    // The exception's text becomes a problem line in the log and does not reach the caller; the
    // scan still returns its result.
    EXPECT_EQ(failed->kind, LineKind::problem);
}

TEST_F(ScanWorkflowControllerTest, AbandonedScanEndsWithoutCompletion) {
    auto progress = [&](const ScanWorkflowProgress& e) {
        // Sorting is announced more than once, so the check makes sure the scan is abandoned just
        // the first time.
        if (e.phase == Phase::classifying && !store_.isAbandoned("S1"))
            ScanRecordStore::abandonScan(store_, "S1");
    };
    EXPECT_THROW(controller().runFullPipeline("S1", tree_.string(), ScanParallelism::automatic(), progress),
                 IndexStoreError);
    // Abandoning removes the scan's row, unlike a stop, which leaves it incomplete.
    EXPECT_FALSE(row("S1"));
    EXPECT_FALSE(IndexActivity::isBusy(store_));
}

TEST(ScanWorkflowControllerRoots, QuickScanRootsAndNormalizedRoots) {
    TempHome home;
    // The shared folders of applications follow the home folder; on Linux the
    // system Flatpak installation's stands for /Applications.
    EXPECT_EQ(ScanWorkflowController::quickScanRoots(PlatformPathRules::macOS()),
              (std::vector<std::string>{home.path().string(), "/Applications"}));
    EXPECT_EQ(ScanWorkflowController::quickScanRoots(),
              (std::vector<std::string>{home.path().string(), "/var/lib/flatpak/app"}));
    // Steps such as ".." are resolved and the trailing slash is dropped, though /a/b need not
    // exist. The root folder keeps its slash, since nothing would be left without it.
    EXPECT_EQ(ScanWorkflowController::normalizedRoot("/a/b/../c/"), "/a/c");
    EXPECT_EQ(ScanWorkflowController::normalizedRoot("/"), "/");
}

}  // namespace
}  // namespace velmora
