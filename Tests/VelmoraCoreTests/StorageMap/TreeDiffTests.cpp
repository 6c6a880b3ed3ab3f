/*
 * Checks treeDiff and treeDiffPeers against an SQLite-backed index that each fixture test builds
 * anew in its own temporary directory. One test walks real folders on disk through
 * ScanCoordinator, while the others write scan records straight into the store so that sizes and
 * paths are exact. Either way the order is the same: scan metadata first, then records, then the
 * completion mark if the scan finished, then refreshScanCaches, and only then a comparison. The
 * peer selection test needs no store and works on summaries held in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <numeric>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/ScanRootPath.hpp"
#include "ScanEngine/ScanCoordinator.hpp"
#include "ScanEngine/ScanWalker.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryTree.hpp"
#include "StorageMap/TreeDiff.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::TempDir;
namespace fs = std::filesystem;

Date at(long long seconds) {
    return dateFromUnix(seconds, 0);
}

class TreeDiffScanTest : public ::testing::Test {
protected:
    // Runs a whole scan of root_ sequentially and marks it complete five seconds after its start,
    // an offset that later date checks rely on. The ASSERT at the end leaves only this helper, so
    // a failed cache refresh is recorded but the calling test goes on.
    void scan(const std::string& scanId, Date started) {
        ScanSummaryStore::writeScanMetadata(store_, scanId, started, {root_});
        ScanCoordinator coordinator(store_, 1000, nullptr, defaultScanWalker(), std::nullopt);
        coordinator.runScan(scanId, root_, ScanParallelism::sequential(), false);
        ScanSummaryStore::markScanComplete(store_, scanId, started + std::chrono::seconds(5));
        ASSERT_TRUE(refreshScanCaches(store_, scanId));
    }
    static void fill(const fs::path& path, std::size_t bytes) {
        test::writeFile(path, std::string(bytes, 'v'));
    }

    TempDir dir_;
    // Members are built in declaration order, so dir_ has to stay above store_, whose database
    // path comes from it. Destruction runs the other way round, and the store goes before the
    // directory object.
    IndexStore store_{dir_ / "index.sqlite"};
    // Must be set before scan() is called, as it is both the root recorded in the metadata and the
    // folder walked. Tests that write records by hand leave it unset and use "/r".
    std::string root_;
};

TEST_F(TreeDiffScanTest, DiffOfTwoRealScansListsTheNewAndTheDeletedFolder) {
    const fs::path home = dir_ / "home";
    fill(home / "keep" / "a.txt", 1000);
    fill(home / "old" / "big.bin", 3 << 20);
    fill(home / "grow" / "one.bin", 2 << 20);
    // The expected row paths below are built as root_ + "/fresh" and root_ + "/old", so root_ has
    // to be spelled the way the scan stores it.
    root_ = ScanRootPath::canonical(home.string());

    scan("then", at(1'000'000));
    const auto tree = directoryTree(store_, "then", root_, 2, 40);
    EXPECT_EQ(tree.allocSize, ScanRecordStore::indexedSize(store_, "then", root_));
    EXPECT_TRUE(rollupTree(store_, "then", root_, 2, 40));

    // Only these two folders differ between the scans. "keep" and "grow" are left as they are, so
    // neither may turn up in a list, whatever the name "grow" suggests.
    fs::remove_all(home / "old");
    fill(home / "fresh" / "new.bin", 2 << 20);
    scan("now", at(2'000'000));
    EXPECT_EQ(directoryTree(store_, "now", root_, 2, 40).allocSize,
              ScanRecordStore::indexedSize(store_, "now", root_));

    // With no earlier scan named, treeDiff picks the peer itself; "then" is the one candidate.
    const auto diff = treeDiff(store_, "now", std::nullopt, treeDiffMinimumBytes, 12);
    ASSERT_TRUE(diff);
    EXPECT_EQ(diff->thenScanId, "then");
    EXPECT_EQ(diff->roots, std::vector<std::string>{root_});
    // The reported date is the completion time, 2'000'000 + 5, not the start.
    EXPECT_EQ(diff->nowDate, at(2'000'005));
    ASSERT_EQ(diff->grew.size(), 1u);
    EXPECT_EQ(diff->grew[0].path, root_ + "/fresh");
    EXPECT_TRUE(diff->grew[0].isNew());
    EXPECT_EQ(diff->grew[0].depth, 1);
    ASSERT_EQ(diff->shrank.size(), 1u);
    EXPECT_EQ(diff->shrank[0].path, root_ + "/old");
    EXPECT_TRUE(diff->shrank[0].isGone());
    const auto listed = diff->grew[0].deltaBytes() + diff->shrank[0].deltaBytes();
    // Stated as a difference rather than a fixed number, because allocated sizes depend on the
    // file system's block size.
    EXPECT_EQ(diff->unlistedDeltaBytes, diff->totalDeltaBytes() - listed);

    // A threshold above every change lists nothing; a limit of 0 likewise.
    const auto quiet = treeDiff(store_, "now", std::string("then"), 100 << 20, 12);
    ASSERT_TRUE(quiet);
    EXPECT_TRUE(quiet->grew.empty() && quiet->shrank.empty());
    // 100 MiB is far above the 2 and 3 MiB changes, so nothing is listed and the whole change has
    // to be reported as unlisted.
    EXPECT_EQ(quiet->unlistedDeltaBytes, quiet->totalDeltaBytes());
    // The threshold of 0 would let both changes through, so the empty lists come from the limit
    // alone: a negative limit acts like 0.
    const auto none = treeDiff(store_, "now", std::string("then"), 0, -3);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->grew.empty() && none->shrank.empty());
    // No comparison with itself, with an unknown scan, or for an unknown scan.
    EXPECT_FALSE(treeDiff(store_, "now", std::string("now"), 0, 12));
    EXPECT_FALSE(treeDiff(store_, "now", std::string("ghost"), 0, 12));
    EXPECT_FALSE(treeDiff(store_, "ghost", std::nullopt, 0, 12));
    // The earlier scan has no earlier peer.
    EXPECT_FALSE(treeDiff(store_, "then", std::nullopt, 0, 12));
}

ScanRecord diffRec(const std::string& scanId, const std::string& path, std::int64_t alloc,
               bool isDirectory = false) {
    ScanRecord r;
    r.scanId = scanId;
    r.path = path;
    r.allocSize = alloc;
    r.isDirectory = isDirectory;
    r.fileResourceIdentifier = {1};
    return r;
}

TEST_F(TreeDiffScanTest, DescendsIntoChangedFoldersDownToDepthThree) {
    const auto write = [&](const std::string& id, Date started, std::int64_t deep, std::int64_t loose) {
        ScanSummaryStore::writeScanMetadata(store_, id, started, {"/r"});
        // Only "/r" gets a directory record. Folders such as "/r/a/b" exist merely as parts of the
        // file paths, yet the diff must still find them and give them the right depth.
        ScanRecordStore::write(
            store_, {diffRec(id, "/r", 0, true), diffRec(id, "/r/a/b/c/d/e", deep), diffRec(id, "/r/a/loose", loose),
                     diffRec(id, "/r/same/x", 5), diffRec(id, "/r/a/b/leaf/y", deep)});
        ScanSummaryStore::markScanComplete(store_, id, started);
        ASSERT_TRUE(refreshScanCaches(store_, id));
    };
    // The two deep files grow by 300 each and the loose one by 2, 602 in all. The rows for c and
    // leaf account for 600, which leaves 2 unlisted. The rows tie at 300, and c is expected first.
    write("then", at(10), 100, 7);
    write("now", at(20), 400, 9);
    const auto diff = treeDiff(store_, "now", std::nullopt, 0, 12);
    ASSERT_TRUE(diff);
    std::vector<std::string> paths;
    for (const auto& row : diff->grew) paths.push_back(row.path + "@" + std::to_string(row.depth));
    // c at depth 3 is the deepest row; leaf has no child folders; a and b
    // changed but are descended into.
    EXPECT_EQ(paths, (std::vector<std::string>{"/r/a/b/c@3", "/r/a/b/leaf@3"}));
    EXPECT_EQ(diff->unlistedDeltaBytes, 2);  // the loose file directly inside a
}

// A killed scan between two complete ones: the later one is compared with
// the first, and the killed one, which reached only part of the folders, is
// compared with nothing (its missing folders would all read as shrinking).
TEST_F(TreeDiffScanTest, AnIncompleteScanTakesNoPartInAComparison) {
    const auto write = [&](const std::string& id, Date started, std::int64_t docs, bool complete) {
        ScanSummaryStore::writeScanMetadata(store_, id, started, {"/r"});
        std::vector<ScanRecord> records{diffRec(id, "/r", 0, true), diffRec(id, "/r/docs/a", docs)};
        // Leaving this record out stands for the part of the disk the killed scan did not reach.
        if (complete) records.push_back(diffRec(id, "/r/media/b", 5'000));
        ScanRecordStore::write(store_, records);
        if (complete) ScanSummaryStore::markScanComplete(store_, id, started);
        ASSERT_TRUE(refreshScanCaches(store_, id));
    };
    write("first", at(10), 100, true);
    write("killed", at(20), 150, false);
    write("last", at(30), 400, true);
    const auto diff = treeDiff(store_, "last", std::nullopt, 0, 12);
    ASSERT_TRUE(diff);
    EXPECT_EQ(diff->thenScanId, "first");
    // Against "first" the change is 5'400 - 5'100 = 300. Had "killed" been chosen, it would be
    // 5'400 - 150 = 5'250, with media read as new.
    EXPECT_EQ(diff->totalDeltaBytes(), 300);
    EXPECT_TRUE(diff->shrank.empty());
    EXPECT_FALSE(treeDiff(store_, "killed", std::nullopt, 0, 12));
}

TEST(TreeDiffPeers, ChoosesCompleteEarlierScansOfTheSameRoots) {
    // Without a creation time the completion time stays unset as well, whatever the flag says.
    const auto summary = [](std::string id, std::optional<long long> created, bool complete,
                            std::vector<std::string> roots, std::int64_t size = 100) {
        ScanSummary s;
        s.scanId = std::move(id);
        if (created) s.createdAt = at(*created);
        if (complete && created) s.completedAt = at(*created + 1);
        s.rootPaths = std::move(roots);
        s.totalAllocSize = size;
        return s;
    };
    // Measured against "now": a peer has to start strictly earlier, which rules out
    // "same-instant", and be complete. Roots compare as a set, so order, repeats and a trailing
    // slash do not matter and "slashes" matches. "legacy" has no dates at all, yet it is accepted
    // and comes last.
    const std::vector<ScanSummary> list{summary("later", 500, true, {"/a"}),
                                        summary("now", 400, true, {"/a", "/b"}),
                                        summary("same-instant", 400, true, {"/b", "/a"}),
                                        summary("incomplete", 300, false, {"/a", "/b"}),
                                        summary("slashes", 200, true, {"/b/", "/a", "/a"}),
                                        summary("other-roots", 150, true, {"/a"}),
                                        summary("legacy", std::nullopt, false, {"/a", "/b"})};
    std::vector<std::string> ids;
    for (const auto& p : treeDiffPeers(list[1], list)) ids.push_back(p.scanId);
    EXPECT_EQ(ids, (std::vector<std::string>{"slashes", "legacy"}));

    // With no roots recorded, total size decides: 500 is exactly half of 1000 and passes, 499 does
    // not. "rooted" has the same size but names a root, so it is no match.
    const std::vector<ScanSummary> rootless{
        summary("n", 10, true, {}, 1000), summary("half", 5, true, {}, 500),
        summary("small", 4, true, {}, 499), summary("rooted", 3, true, {"/"}, 1000)};
    ids.clear();
    for (const auto& p : treeDiffPeers(rootless[0], rootless)) ids.push_back(p.scanId);
    EXPECT_EQ(ids, std::vector<std::string>{"half"});
}

}  // namespace
}  // namespace velmora
