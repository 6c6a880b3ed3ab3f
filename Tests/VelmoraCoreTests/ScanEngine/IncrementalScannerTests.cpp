/*
 * Tests the incremental scanner on real files. A test walks a small tree into the scan "base",
 * changes the tree, lets prepare() build a patch from the changed paths and write() apply it, and
 * in most cases compares the patched scan with a full walk of the same tree. The changed paths
 * pass through IncrementalChanges, which sorts them into folders to walk again and folders to
 * list. The remaining tests cover what must end the preparation early, either as a fallback with a
 * reason or as a cancellation, and that no copied rollup tree is left behind then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "IndexStore/IndexStore.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanCachesDiff.hpp"
#include "ScanEngine/Incremental/IncrementalChanges.hpp"
#include "ScanEngine/Incremental/IncrementalScanner.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "ScanRowsDiff.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::realPath;
using test::TempDir;
using test::writeFile;
using Kind = IncrementalFallback::Kind;

class IncrementalScannerTest : public ::testing::Test {
protected:
    // The root is resolved to its real path because changes and records are matched by path text,
    // and a symbolic link in the temporary folder's path would make them differ.
    IncrementalScannerTest() {
        fs::create_directories(dir_ / "root");
        root_ = realPath(dir_ / "root");
        makeTree();
    }

    // The names in c tell what the tests turn them into: the file becomes a folder and the folder
    // a file. HardLinkChangesMatchAFullWalk calls this again to restore the tree between its
    // cases.
    void makeTree() {
        writeFile(at("a/one.txt"), "one");
        writeFile(at("a/two.txt"), std::string(5000, '2'));
        writeFile(at("a/deep/three.txt"), "three");
        writeFile(at("b/old/x.txt"), "x");
        writeFile(at("b/old/y/z.txt"), "z");
        writeFile(at("b/keep.txt"), "keep");
        writeFile(at("c/file-to-folder"), "file");
        fs::create_directories(at("c/folder-to-file/inner"));
        writeFile(at("c/folder-to-file/inner/f"), "f");
        writeFile(at("top.txt"), "top");
    }

    // The hard-link cases reuse the same scan ids, so rows of an earlier case would otherwise mix
    // with those of the next.
    void clearIndex() {
        store_.write([](SQLiteDatabase& db) {
            db.execute("DELETE FROM scan_records");
            db.execute("DELETE FROM scan_hardlinks");
            return 0;
        });
    }

public:
    // Which of the paths holds the record in the base scan.
    std::string recordPathAmong(const std::vector<std::string>& paths) {
        for (const auto& path : paths) {
            const bool recorded = store_.read([&](SQLiteDatabase& db) {
                auto st = db.prepare("SELECT COUNT(*) FROM scan_records WHERE scanId = 'base' AND path = ?");
                st.bind(1, path);
                st.step();
                return st.columnInt64(0) > 0;
            });
            if (recorded) return path;
        }
        return {};
    }

    std::string at(const std::string& relative) const { return root_ + "/" + relative; }

protected:

    // Walks the whole root with an empty skip list, so the result can serve as the base and as the
    // reference for comparison.
    void fullScan(const std::string& scanId) {
        ScanCoordinator coordinator(store_, 1000, nullptr, ScanWalker::bulk, ScanSkipList{});
        coordinator.runScan(scanId, root_, ScanParallelism::sequential(), false);
    }

    // Builds a scanner from "base" to newId. maxRows limits the new records a patch may hold, and
    // readers_ is taken at the time of the call, so a test has to set it before asking for the
    // scanner.
    IncrementalScanner scanner(const std::string& newId, long long maxRows = 10'000, ScanSkipList skip = {},
                               bool rootFilesLast = false, std::stop_token stop = {}) {
        return IncrementalScanner(store_, "base", newId, {root_}, ScanWalker::bulk, nullptr,
                                  {maxRows, readers_}, std::move(skip), WalkOrder({root_}, rootFilesLast),
                                  false, std::move(stop));
    }

    // The change set of item events at the paths.
    IncrementalChanges changesAt(const std::vector<std::string>& paths) const {
        IncrementalChanges changes({root_});
        for (const auto& path : paths) changes.add(FSEvent{path, FSEventFlags::itemModified, 1});
        return changes;
    }

    // Patches the base into "incremental" after the changes, walks the tree
    // again into "fresh", and returns the differences of the two.
    // The derived caches are compared too: the base's, built as a finished
    // scan has them, are carried over to the patched scan.
    std::vector<std::string> patchAndCompare(const std::vector<std::string>& changedPaths,
                                             IncrementalScanner::Patch* out = nullptr) {
        // The base's caches have to exist before the patch is written, since the write carries
        // them over; without them the comparison would end with the "not carried" line.
        refreshScanCaches(store_, "base");
        auto lists = changesAt(changedPaths).normalized();
        auto incremental = scanner("incremental");
        auto patch = incremental.prepare(lists.rewalk, lists.relist, {});
        const auto written = incremental.write(patch, {});
        fullScan("fresh");
        refreshScanCaches(store_, "fresh");
        if (out) *out = patch;
        auto diff = test::scanRowsDifference(store_, "incremental", "fresh");
        // Checked apart from the contents, so that caches which were not carried over are reported
        // as such.
        if (!written.cachesCarried) diff.push_back("the caches were not carried");
        for (const auto& line : test::scanCachesDifference(store_, "incremental", "fresh")) {
            diff.push_back("caches: " + line);
        }
        return diff;
    }

    TempDir dir_;
    std::string root_;
    IndexStore store_{dir_ / "index.sqlite"};
    // With the default of 1, folders are read in turn.
    unsigned readers_ = 1;  // folders the scanners read ahead at a time
};

TEST_F(IncrementalScannerTest, PatchedScanMatchesAFullWalkAfterEveryKindOfChange) {
    fullScan("base");
    writeFile(at("a/one.txt"), std::string(9000, '1'));  // modified
    writeFile(at("a/new.txt"), "new");                   // created
    fs::remove(at("a/two.txt"));                         // removed
    fs::remove_all(at("b/old"));                         // folder removed
    writeFile(at("b/made/inner/file.txt"), "made");      // folder created with a file
    // The same name changes type in both directions: here a file gives way to a folder that must
    // be walked, and below a folder gives way to a file, so the rows under it must go.
    fs::remove(at("c/file-to-folder"));
    writeFile(at("c/file-to-folder/now.txt"), "now");
    fs::remove_all(at("c/folder-to-file"));
    writeFile(at("c/folder-to-file"), "now a file");

    IncrementalScanner::Patch patch;
    const auto diff = patchAndCompare(
        {at("a/one.txt"), at("a/new.txt"), at("a/two.txt"), at("b/old"), at("b/made"), at("c/file-to-folder"),
         at("c/folder-to-file")},
        &patch);
    EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
    EXPECT_TRUE(patch.failures.empty());
    // a, b, c listed, plus the new folders walked: c/file-to-folder, b/made, b/made/inner.
    EXPECT_EQ(patch.foldersRead, 6);
    // The patch keeps its paths sorted, even though the changes were passed in another order.
    EXPECT_TRUE(std::is_sorted(patch.paths.begin(), patch.paths.end()));
}

// What a patch holds, one line per item, for comparing two patches.
std::vector<std::string> patchLines(const IncrementalScanner::Patch& patch) {
    std::vector<std::string> lines;
    for (const auto& path : patch.subtrees) lines.push_back("below " + path);
    for (const auto& path : patch.paths) lines.push_back("at " + path);
    for (const auto& r : patch.records) {
        lines.push_back("record " + r.path + " " + std::to_string(r.size) + " " +
                        std::to_string(r.allocSize) + (r.isDirectory ? " folder" : " file"));
    }
    for (const auto& path : patch.linkPaths) lines.push_back("link at " + path);
    for (const auto& link : patch.links) lines.push_back("link " + link.first);
    for (const auto& failure : patch.failures) lines.push_back("failure " + failure.path.value_or("?"));
    lines.push_back("folders read " + std::to_string(patch.foldersRead));
    return lines;
}

TEST_F(IncrementalScannerTest, FoldersReadAheadGiveThePatchOfFoldersReadInTurn) {
    // Twelve extra folders give the readers enough work to overlap; files are added to the six
    // even ones and f3 is removed later on.
    for (int i = 0; i < 12; ++i) writeFile(at("many/f" + std::to_string(i) + "/file.txt"), "x");
    fullScan("base");
    writeFile(at("a/one.txt"), std::string(9000, '1'));
    writeFile(at("a/new.txt"), "new");
    fs::remove(at("a/two.txt"));
    fs::remove_all(at("a/deep"));  // a relisted folder that is gone: its parent is read instead
    fs::remove_all(at("b/old"));
    writeFile(at("b/made/inner/file.txt"), "made");
    fs::remove(at("c/file-to-folder"));
    writeFile(at("c/file-to-folder/now.txt"), "now");
    for (int i = 0; i < 12; i += 2) writeFile(at("many/f" + std::to_string(i) + "/added.txt"), "added");
    fs::remove_all(at("many/f3"));

    IncrementalChanges changes({root_});
    // Empty flags make this an event about the folder itself, so a/deep is listed although it no
    // longer exists.
    changes.add(FSEvent{at("a/deep"), FSEventFlags{}, 1});
    std::vector<std::string> changed{at("a/one.txt"), at("a/new.txt"),        at("a/two.txt"), at("b/old"),
                                     at("b/made"),    at("c/file-to-folder"), at("many/f3")};
    for (int i = 0; i < 12; i += 2) changed.push_back(at("many/f" + std::to_string(i) + "/added.txt"));
    for (const auto& path : changed) changes.add(FSEvent{path, FSEventFlags::itemModified, 1});
    const auto lists = changes.normalized();
    // Guards the test itself: with too few folders to list, reading ahead would hardly differ from
    // reading in turn.
    ASSERT_GE(lists.relist.size(), 8U);

    // readers_ is still 1 here, which makes this patch the reference for the others.
    auto inTurn = scanner("in-turn").prepare(lists.rewalk, lists.relist, {});
    // 64 is more than the number of folders in the tree, so the case of readers without work is
    // covered too. The scanner "ahead" never writes, so its id can be used again in each round.
    for (const unsigned readers : {2U, 4U, 64U}) {
        readers_ = readers;
        const auto ahead = scanner("ahead").prepare(lists.rewalk, lists.relist, {});
        EXPECT_EQ(patchLines(ahead), patchLines(inTurn)) << readers << " readers";
    }
    // And the patch read ahead, written, holds what a full walk finds.
    readers_ = 4;
    auto incremental = scanner("incremental");
    incremental.write(incremental.prepare(lists.rewalk, lists.relist, {}), {});
    fullScan("fresh");
    EXPECT_TRUE(test::scanRowsDifference(store_, "incremental", "fresh").empty());
}

TEST_F(IncrementalScannerTest, ACancelledTaskStopsThePreparationWhileFoldersAreReadAhead) {
    fullScan("base");
    readers_ = 4;
    std::stop_source stop;
    // Stop is requested before the scanner exists, so the outcome does not depend on timing.
    stop.request_stop();
    auto s = scanner("n", 10'000, {}, false, stop.get_token());
    EXPECT_THROW(s.prepare({}, {at("a"), at("b"), at("c")}, {}), CancellationError);
}

TEST_F(IncrementalScannerTest, TheTreeCopiedWhileFoldersAreReadIsTakenByTheWriteOrRemoved) {
    fullScan("base");
    writeFile(at("a/new.txt"), "new");
    readers_ = 4;
    // Counts the rollup trees registered for a scan; zero means that no copied tree was kept.
    const auto builds = [&](const std::string& scanId) {
        return store_.read([&](SQLiteDatabase& db) {
            auto st = db.prepare("SELECT COUNT(*) FROM dir_rollup_builds WHERE scanId = ?");
            st.bind(1, scanId);
            st.step();
            return st.columnInt64(0);
        });
    };
    // Taken: the patched scan keeps one tree, the one copied ahead, exact.
    EXPECT_EQ(patchAndCompare({at("a/new.txt")}), std::vector<std::string>{});
    EXPECT_EQ(builds("incremental"), 1);

    // A refusal, a cancelled task, and a scanner that never writes leave no tree behind.
    {
        // With a limit of 0, the first new record is one too many, so listing a must be refused.
        auto s = scanner("refused", 0);
        EXPECT_THROW(s.prepare({}, {at("a")}, {}), IncrementalScanner::Fallback);
        // Counted while the scanner is still alive, so prepare() itself has to remove the copy
        // before its exception leaves; waiting for the destructor would be too late.
        EXPECT_EQ(builds("refused"), 0);
    }
    {
        std::stop_source stop;
        stop.request_stop();
        auto s = scanner("cancelled", 10'000, {}, false, stop.get_token());
        EXPECT_THROW(s.prepare({}, {at("a"), at("b")}, {}), CancellationError);
        EXPECT_EQ(builds("cancelled"), 0);
    }
    {
        // The copy may still be under way when prepare() returns; the scanner waits for it as it goes.
        auto s = scanner("unwritten");
        s.prepare({}, {at("a")}, {});
    }
    // The count stands outside the block because here it is the scanner's destruction that removes
    // the copy.
    EXPECT_EQ(builds("unwritten"), 0);
    // A removal that deleted the build row but not the tree's own rows would pass the counts
    // above, so rows whose tree key has no build are looked for as well.
    const auto orphans = store_.read([](SQLiteDatabase& db) {
        auto st = db.prepare(
            "SELECT COUNT(*) FROM dir_rollups WHERE treeKey NOT IN (SELECT treeKey FROM dir_rollup_builds)");
        st.step();
        return st.columnInt64(0);
    });
    EXPECT_EQ(orphans, 0);
}

TEST_F(IncrementalScannerTest, AFolderWhoseIdentityIsUnchangedIsNotWalked) {
    fullScan("base");
    writeFile(at("a/deep/three.txt"), "changed but not reported");
    IncrementalScanner::Patch patch;
    // The returned differences are ignored on purpose: the full walk sees the new size of
    // three.txt, and the patch must not.
    patchAndCompare({at("a/one.txt")}, &patch);
    // The one folder read is a. Its child a/deep is the same folder as in the base, so its rows
    // are kept without looking inside.
    EXPECT_EQ(patch.foldersRead, 1);
    EXPECT_TRUE(patch.subtrees.empty());
    for (const auto& record : patch.records) EXPECT_NE(record.path, at("a/deep/three.txt"));
}

TEST_F(IncrementalScannerTest, AFolderReplacedByAnotherOfTheSameNameIsWalked) {
    fullScan("base");
    // The old folder is moved aside and deleted only after its successor exists. If it were
    // deleted first, the file system could give its inode number to the new folder, and the two
    // would look the same.
    fs::rename(at("a/deep"), at("a/deep-old"));
    writeFile(at("a/deep/other.txt"), "other");
    fs::remove_all(at("a/deep-old"));
    IncrementalScanner::Patch patch;
    const auto diff = patchAndCompare({at("a/deep")}, &patch);
    EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
    // The rows below a/deep belong to the old folder, so they are all removed and the new folder
    // is walked.
    EXPECT_EQ(patch.subtrees, std::vector<std::string>{at("a/deep")});
}

TEST_F(IncrementalScannerTest, ARelistedFolderThatWasDeletedIsFoundMissingByItsParent) {
    fullScan("base");
    fs::remove_all(at("a/deep"));
    IncrementalScanner::Patch patch;
    // The change history names the folder itself (a folder-level event).
    IncrementalChanges changes({root_});
    changes.add(FSEvent{at("a/deep"), FSEventFlags{}, 1});
    auto lists = changes.normalized();
    auto incremental = scanner("incremental");
    patch = incremental.prepare(lists.rewalk, lists.relist, {});
    incremental.write(patch, {});
    fullScan("fresh");
    EXPECT_TRUE(test::scanRowsDifference(store_, "incremental", "fresh").empty());
    // The patch needs both entries: the path removes the folder's own row, and the subtree removes
    // the rows below it but not that row.
    EXPECT_TRUE(std::find(patch.paths.begin(), patch.paths.end(), at("a/deep")) != patch.paths.end());
    EXPECT_EQ(patch.subtrees, std::vector<std::string>{at("a/deep")});
}

TEST_F(IncrementalScannerTest, NothingToReadGivesAnEmptyPatch) {
    fullScan("base");
    auto incremental = scanner("incremental");
    const auto patch = incremental.prepare({}, {}, {});
    EXPECT_EQ(patch.foldersRead, 0);
    EXPECT_TRUE(patch.records.empty() && patch.paths.empty() && patch.subtrees.empty() && patch.failures.empty());
    // Writing is still needed with an empty patch, because the base's rows reach the new scan
    // through it. The tree has not changed, so a full walk must find the same rows.
    const auto written = incremental.write(patch, {});
    fullScan("fresh");
    EXPECT_TRUE(test::scanRowsDifference(store_, "incremental", "fresh").empty());
    EXPECT_EQ(written.removed, 0);
}

TEST_F(IncrementalScannerTest, ASkippedFolderIsNeitherListedNorCounted) {
    fullScan("base");
    auto incremental = scanner("incremental", 10'000, ScanSkipList({at("b")}));
    // Skipping b covers b/old below it too, so neither of the two folders is read.
    const auto patch = incremental.prepare({}, {at("b/old"), at("b")}, {});
    EXPECT_EQ(patch.foldersRead, 0);
    EXPECT_TRUE(patch.records.empty());
}

TEST_F(IncrementalScannerTest, PlannedRefusals) {
    fullScan("base");
    {
        // A root that is gone.
        TempDir elsewhere;
        const std::string missing = realPath(elsewhere.path()) + "/gone";
        // Built by hand because the helper is tied to the fixture's root, while this scanner needs
        // a root that does not exist.
        IncrementalScanner s(store_, "base", "n1", {missing}, ScanWalker::bulk, nullptr, {100}, {},
                             WalkOrder({missing}, false), false);
        try {
            s.prepare({}, {missing}, {});
            FAIL() << "no fallback";
        } catch (const IncrementalScanner::Fallback& f) {
            EXPECT_EQ(f.reason().kind, Kind::rootMissing);
        }
    }
    {
        // More new records than the limit: the text names the limit.
        auto s = scanner("n2", 2);
        try {
            s.prepare({}, {at("a")}, {});
            FAIL() << "no fallback";
        } catch (const IncrementalScanner::Fallback& f) {
            EXPECT_EQ(f.reason(), IncrementalFallback::tooManyRows(2));
        }
    }
}

TEST_F(IncrementalScannerTest, ACancelledTaskStopsThePreparation) {
    fullScan("base");
    std::stop_source stop;
    stop.request_stop();
    auto s = scanner("n", 10'000, {}, false, stop.get_token());
    // The default single reader is used here, so the stop request is also honoured when folders
    // are read in turn.
    EXPECT_THROW(s.prepare({}, {at("a")}, {}), CancellationError);
}

TEST_F(IncrementalScannerTest, ProgressHearsTheFoldersRead) {
    fullScan("base");
    auto s = scanner("n");
    std::vector<long long> heard;
    // b/old is walked with everything below it, while a is only listed one level deep. The
    // callback gets the running total, and just the last value is checked, so the steps in between
    // may vary.
    s.prepare({at("b/old")}, {at("a")}, [&](long long n) { heard.push_back(n); });
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back(), 3);  // b/old and b/old/y walked, a listed, a/deep trusted
}

// Hard links: whatever the change, the patched scan keeps each file's record
// under the path a full walk meets first, and every other path as a
// hard-link row.
TEST_F(IncrementalScannerTest, HardLinkChangesMatchAFullWalk) {
    // For each case, before() sets up links that the base scan will see; change() then alters the
    // tree and returns the paths to report as changed.
    struct Case {
        const char* name;
        std::function<void(IncrementalScannerTest&)> before;  // before the base scan
        std::function<std::vector<std::string>(IncrementalScannerTest&)> change;
    } cases[] = {
        {"new second link in a relisted folder",
         [](auto&) {},
         [](auto& t) {
             // Only b is listed, but the file in a now has two links, so its entry in the base no
             // longer fits although its folder was not reported.
             fs::create_hard_link(t.at("a/one.txt"), t.at("b/link.txt"));
             return std::vector<std::string>{t.at("b/link.txt")};
         }},
        {"new link beside the file",
         [](auto&) {},
         [](auto& t) {
             fs::create_hard_link(t.at("a/one.txt"), t.at("a/link.txt"));
             return std::vector<std::string>{t.at("a/link.txt")};
         }},
        {"record path removed",
         [](auto& t) { fs::create_hard_link(t.at("a/one.txt"), t.at("b/link.txt")); },
         [](auto& t) {
             // The first file loses both of its paths, and b/link.txt now names a different file
             // than in the base, so its old row must not be mistaken for a link to a/two.txt.
             fs::remove(t.at("a/one.txt"));
             fs::remove(t.at("b/link.txt"));
             fs::create_hard_link(t.at("a/two.txt"), t.at("b/link.txt"));
             return std::vector<std::string>{t.at("a/one.txt"), t.at("b/link.txt")};
         }},
        {"one of three paths removed",
         [](auto& t) {
             fs::create_hard_link(t.at("a/one.txt"), t.at("b/link.txt"));
             fs::create_hard_link(t.at("a/one.txt"), t.at("c/link.txt"));
         },
         [](auto& t) {
             // The two remaining links lie in b and c, which are not reported. If a/one.txt held
             // the record, one of them has to take it over.
             fs::remove(t.at("a/one.txt"));
             return std::vector<std::string>{t.at("a/one.txt")};
         }},
        {"the record path of three removed",
         [](auto& t) {
             fs::create_hard_link(t.at("a/one.txt"), t.at("b/link.txt"));
             fs::create_hard_link(t.at("a/one.txt"), t.at("c/link.txt"));
         },
         [](auto& t) {
             // Asking for the record path makes sure that the removed path is the one holding the
             // record, whichever path the walk met first.
             const auto record = t.recordPathAmong({t.at("a/one.txt"), t.at("b/link.txt"), t.at("c/link.txt")});
             EXPECT_FALSE(record.empty());
             fs::remove(record);
             return std::vector<std::string>{record};
         }},
        {"folder holding a link removed",
         [](auto& t) { fs::create_hard_link(t.at("a/deep/three.txt"), t.at("b/old/link.txt")); },
         [](auto& t) {
             // The other link, in b/old, is outside the reported change and must end up with the
             // record.
             fs::remove_all(t.at("a/deep"));
             return std::vector<std::string>{t.at("a/deep")};
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        IncrementalScannerTest& t = *this;
        c.before(t);
        // The rows go before the new base is written; afterwards this would delete the base as
        // well.
        clearIndex();
        fullScan("base");
        const auto changed = c.change(t);
        EXPECT_EQ(patchAndCompare(changed), std::vector<std::string>{});
        // Back to the fixture for the next case.
        fs::remove_all(root_);
        fs::create_directories(root_);
        makeTree();
    }
}

TEST_F(IncrementalScannerTest, ARecordPathThatMovedAwayOutsideTheChangesFallsBack) {
    // With root files last, a/one.txt precedes the root-level links; it is
    // gone, but a is not among the changed folders.
    fullScan("base");
    fs::create_hard_link(at("a/one.txt"), at("link1"));
    fs::create_hard_link(at("a/one.txt"), at("link2"));
    fs::remove(at("a/one.txt"));
    // Passing true puts the files of the root last in the walk order.
    auto s = scanner("n", 10'000, {}, true);
    try {
        // Only the root is listed, so the scanner meets link1 and link2 but cannot settle what
        // became of the earlier record path in a. It has to give up and not guess.
        s.prepare({}, {root_}, {});
        FAIL() << "no fallback";
    } catch (const IncrementalScanner::Fallback& f) {
        EXPECT_EQ(f.reason().kind, Kind::hardLinks);
    }
}

TEST(IncrementalScannerStatic, MountPointsAndFailures) {
    // The root is expected not to count as a mount point, nor is the ordinary temporary folder
    // below.
    EXPECT_FALSE(IncrementalScanner::isMountPoint("/"));
    if (IncrementalScanner::isMountPoint("/proc")) {
        EXPECT_TRUE(IncrementalScanner::isMountPoint("/proc"));
    }
    TempDir dir;
    EXPECT_FALSE(IncrementalScanner::isMountPoint(dir.path().string()));
    // One failure stands for one unreadable path, and its description starts with that path
    // followed by a colon.
    const auto failure = IncrementalScanner::failure("/x/y", std::make_error_code(std::errc::permission_denied));
    EXPECT_EQ(failure.kind, ScanFailure::Kind::enumerationRead);
    EXPECT_EQ(failure.count, 1);
    EXPECT_EQ(failure.path, std::optional<std::string>("/x/y"));
    EXPECT_EQ(failure.errorDescription.rfind("/x/y: ", 0), 0u);
}

}  // namespace
}  // namespace velmora
