/*
 * Compares two ways of building a folder tree for a scan: from its stored records, and from cached
 * rollups derived from them. Tests write records into a temporary index and then query it.
 * rollupTree may decline by returning nothing, while directoryTree gives a tree even then, by
 * falling back to the records. refreshScanCaches builds the cached tree and returns its key, which
 * stays the same until the scan's records are written again. Names that differ only in Unicode
 * form are the case where the two trees disagree.
 */
#include <gtest/gtest.h>

#include <random>

#include <fmt/format.h>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryTree.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"
#include "TestSupport.hpp"

namespace velmora {

// GoogleTest finds this through the namespace of DirectoryNode, so it has to stay in velmora,
// outside the unnamed namespace. Failed comparisons then print the nodes; a missing category shows
// as -1.
void PrintTo(const DirectoryNode& n, std::ostream* os) {
    *os << "{" << n.path << " '" << n.name << "' " << n.allocSize << "B " << n.fileCount
        << "f dir=" << n.isDirectory
        << " cat=" << (n.dominantCategory ? static_cast<int>(*n.dominantCategory) : -1)
        << " rem=" << n.isAggregateRemainder << "/" << n.remainderCount;
    for (const auto& c : n.children) {
        *os << "\n  ";
        PrintTo(c, os);
    }
    *os << "}";
}

namespace {

using test::TempDir;

// The records share one resource identifier, and the expected sums still count each of them. A
// record is either a directory or a regular file, never both.
ScanRecord rec(const std::string& scanId, const std::string& path, std::int64_t alloc, bool isDirectory,
               std::optional<std::string> category = std::nullopt) {
    ScanRecord r;
    r.scanId = scanId;
    r.path = path;
    r.allocSize = alloc;
    r.isDirectory = isDirectory;
    r.isRegularFile = !isDirectory;
    r.fileResourceIdentifier = {1};
    r.category = std::move(category);
    return r;
}

class RollupTreeTest : public ::testing::Test {
protected:
    DirectoryNode fromRecords(const std::string& scanId, const std::string& root, std::int64_t depth,
                              std::int64_t maxChildren) {
        // The tree is built inside the read callback, where the database handle is at hand.
        return store_.read([&](SQLiteDatabase& db) {
            return directoryTreeFromRecords(db, scanId, root, depth, maxChildren);
        });
    }
    std::int64_t count(const std::string& sql) { return test::countOf(store_.pool(), sql); }
    // Declared before store_, whose path is made from it. Members are destroyed in reverse order,
    // so the store goes before its directory.
    TempDir dir_;
    IndexStore store_{dir_ / "index.sqlite"};
};

// A random tree under /data: folders with 63, 64 and 65 files and a few
// others, sizes from a small set so that ties are common, every category
// and some unrecognised or missing ones.
std::vector<ScanRecord> randomRecords(const std::string& scanId, std::mt19937& rng) {
    const std::vector<std::optional<std::string>> categories{
        "Apps", "SystemData", "DevCache", "Media", "Documents", "Other", std::nullopt, "Unheard"};
    // Just seven different sizes for up to 130 files, so ties are certain in the large folders and
    // the name order gets tested.
    std::uniform_int_distribution<int> size(0, 6);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(categories.size()) - 1);
    std::vector<ScanRecord> records{rec(scanId, "/data", 4096, true)};
    // 63, 64 and 65 surround the limit of a rollup's file list. The folder with 0 files still has
    // its subfolder.
    const std::vector<int> fileCounts{63, 64, 65, 3, 0, 130};
    for (std::size_t f = 0; f < fileCounts.size(); ++f) {
        const std::string folder = fmt::format("/data/folder{}", f);
        records.push_back(rec(scanId, folder, 4096, true));
        for (int i = 0; i < fileCounts[f]; ++i) {
            records.push_back(rec(scanId, fmt::format("{}/file{:03}", folder, i), size(rng) * 1000, false,
                                  categories[pick(rng)]));
        }
        const std::string sub = folder + "/sub";
        records.push_back(rec(scanId, sub, 0, true));
        for (int i = 0; i < 5; ++i) {
            // The deep0 and deep1 folders get no record of their own, so both trees have to infer
            // them from the file paths.
            records.push_back(rec(scanId, fmt::format("{}/deep{}/x{}", sub, i % 2, i), size(rng) * 10, false,
                                  categories[pick(rng)]));
        }
    }
    for (int i = 0; i < 20; ++i) {
        records.push_back(
            rec(scanId, fmt::format("/data/top{:02}", i), size(rng) * 3000, false, categories[pick(rng)]));
    }
    // The root record stays first. The others may come in any order, so a file can be written
    // before its folder.
    std::shuffle(records.begin() + 1, records.end(), rng);
    return records;
}

TEST_F(RollupTreeTest, RollupTreeEqualsTheRecordTreeWheneverItAnswers) {
    // A fixed seed, so runs with the same standard library produce the same records and a failure
    // can be repeated.
    std::mt19937 rng(20261217);
    int answered = 0;
    int declined = 0;
    for (int round = 0; round < 4; ++round) {
        const std::string scanId = fmt::format("scan-{}", round);
        // Earlier rounds stay in the store, so the trees must keep to their own scan id.
        ScanRecordStore::write(store_, randomRecords(scanId, rng));
        for (const std::string root : {"/data", "/data/folder2", "/data/folder1/", "/"}) {
            for (const std::int64_t depth : {0, 1, 2, 3}) {
                for (const std::int64_t maxChildren : {0, 5, 40, 63, 64, 65, 200}) {
                    const auto rollups =
                        rollupTree(store_, scanId, DirectoryTreeBuilder::normalize(root), depth, maxChildren);
                    const auto records =
                        fromRecords(scanId, DirectoryTreeBuilder::normalize(root), depth, maxChildren);
                    // Declining is allowed. A rollup lists at most 64 files by name, so a request
                    // that needs more of them can only be met from the records.
                    if (!rollups) {
                        ++declined;
                        continue;
                    }
                    ++answered;
                    EXPECT_EQ(*rollups, records)
                        << scanId << " " << root << " depth " << depth << " max " << maxChildren;
                    // Gets the root as written, including "/data/folder1/", so directoryTree must
                    // normalise it by itself. The two calls above receive a normalised root.
                    EXPECT_EQ(directoryTree(store_, scanId, root, depth, maxChildren), records);
                }
            }
        }
    }
    // Out of 4 * 4 * 4 * 7 = 448 requests. Without this check the test would pass even if the
    // rollups declined them all.
    EXPECT_GT(answered, 100);
    EXPECT_GT(declined, 0);  // folders of more than 64 files under a larger maximum
}

TEST_F(RollupTreeTest, CanonicallyEquivalentFileNamesAreOneNodeInRecordsAndTwoInRollups) {
    const std::string composed = "/m/caf\xC3\xA9";     // é as one scalar
    const std::string decomposed = "/m/cafe\xCC\x81";  // e and a combining acute
    ScanRecordStore::write(store_, {rec("s", "/m", 0, true), rec("s", composed, 100, false, "Media"),
                                    rec("s", decomposed, 50, false, "Media")});
    // The records tree treats the two spellings as one name, hence one node of 100 + 50 bytes and
    // two files.
    const auto records = fromRecords("s", "/m", 1, 10);
    ASSERT_EQ(records.children.size(), 1u);
    EXPECT_EQ(records.children[0].allocSize, 150);
    EXPECT_EQ(records.children[0].fileCount, 2);

    const auto rollups = rollupTree(store_, "s", "/m", 1, 10);
    ASSERT_TRUE(rollups);
    // Rollups keep file names byte for byte, so the two stay apart, larger first. The folder's
    // total is still 150.
    ASSERT_EQ(rollups->children.size(), 2u);
    EXPECT_EQ(rollups->children[0].allocSize, 100);
    EXPECT_EQ(rollups->children[1].allocSize, 50);
    EXPECT_EQ(rollups->allocSize, 150);
}

TEST_F(RollupTreeTest, CanonicallyEquivalentFolderNamesMakeOneFolder) {
    ScanRecordStore::write(
        store_, {rec("s", "/m/caf\xC3\xA9/a", 10, false), rec("s", "/m/cafe\xCC\x81/b", 20, false)});
    const auto rollups = rollupTree(store_, "s", "/m", 2, 10);
    ASSERT_TRUE(rollups);
    // Folders, unlike files, are merged in the rollups too: 10 + 20 bytes, with a and b side by
    // side below.
    ASSERT_EQ(rollups->children.size(), 1u);
    EXPECT_EQ(rollups->children[0].allocSize, 30);
    EXPECT_EQ(rollups->children[0].children.size(), 2u);
    // The records tree meets the two spellings in one folder too (its name
    // is whichever spelling it met first).
    const auto records = fromRecords("s", "/m", 2, 10);
    ASSERT_EQ(records.children.size(), 1u);
    EXPECT_EQ(records.children[0].allocSize, 30);
}

TEST_F(RollupTreeTest, TreeIsReusedWhileCurrentAndRebuiltAfterAWrite) {
    ScanRecordStore::write(
        store_, {rec("s", "/a", 0, true), rec("s", "/a/c/x", 5, false), rec("s", "/b/y", 7, false)});
    const auto first = refreshScanCaches(store_, "s");
    ASSERT_TRUE(first);
    // Nothing was written in between, so the same key comes back and no second build is recorded.
    EXPECT_EQ(refreshScanCaches(store_, "s"), first);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dir_rollup_builds"), 1);
    // Root, a, b and c; ids breadth-first with c under a.
    EXPECT_EQ(count("SELECT COUNT(*) FROM dir_rollups"), 4);
    EXPECT_EQ(count("SELECT id FROM dir_rollups WHERE parentId = 0 AND name = ''"), 1);
    // The comparison yields 1 only if both parts hold. Breadth-first numbering gives root 1, a 2,
    // b 3 and c 4.
    EXPECT_EQ(count("SELECT c.parentId = a.id AND c.id = 4 FROM dir_rollups c, dir_rollups a "
                    "WHERE c.name = 'c' AND a.name = 'a'"),
              1);

    // One more record in the same scan is enough to make the cached tree outdated.
    ScanRecordStore::write(store_, {rec("s", "/b/z", 9, false)});
    const auto second = refreshScanCaches(store_, "s");
    ASSERT_TRUE(second);
    EXPECT_GT(*second, *first);
    EXPECT_EQ(count("SELECT COUNT(*) FROM dir_rollup_builds"), 1);
    // The rebuild also removes the rows of the old tree, so they do not pile up.
    EXPECT_EQ(count(fmt::format("SELECT COUNT(*) FROM dir_rollups WHERE treeKey = {}", *first)), 0);
    // 5 + 7 + 9 bytes, so the new record is included.
    EXPECT_EQ(rollupTree(store_, "s", "/", 1, 10)->allocSize, 21);
}

TEST_F(RollupTreeTest, ScanWithoutRecordsHasNoTreeAndTheRecordsTreeIsBare) {
    EXPECT_FALSE(refreshScanCaches(store_, "none"));
    EXPECT_FALSE(rollupTree(store_, "none", "/", 2, 10));
    const auto tree = directoryTree(store_, "none", "/Users/ana///", 2, 10);
    // The trailing slashes are gone and the name is the last path component. It is not a
    // directory, because no record says so and none lies below it.
    EXPECT_EQ(tree, (DirectoryNode{"/Users/ana", "ana", 0, 0, false, std::nullopt, false, 0, {}}));
}

TEST_F(RollupTreeTest, DamagedPayloadMakesTheTreeFallBackToRecords) {
    ScanRecordStore::write(store_, {rec("s", "/a", 0, true), rec("s", "/a/x", 5, false, "Media")});
    // The cache must exist first, or the UPDATE would find no row to damage.
    ASSERT_TRUE(refreshScanCaches(store_, "s"));
    // Leaves only the version and the category count, so decoding fails. The records are
    // untouched, so the cached tree still counts as current and is not rebuilt.
    store_.write(
        [](SQLiteDatabase& db) { db.run("UPDATE dir_rollups SET payload = x'0107' WHERE name = 'a'"); });
    // A payload that cannot be read gives no tree at all rather than a partial one.
    EXPECT_FALSE(rollupTree(store_, "s", "/a", 1, 10));
    const auto tree = directoryTree(store_, "s", "/a", 1, 10);
    EXPECT_EQ(tree, fromRecords("s", "/a", 1, 10));
    EXPECT_EQ(tree.allocSize, 5);
    EXPECT_EQ(tree.dominantCategory, Category::media);
}

TEST_F(RollupTreeTest, RecordsTreeEdgeCases) {
    // /r is recorded as a file of size 0 although records lie below it. The sizes under it add up
    // to 4 + 8 + 4 + 4 = 20.
    ScanRecordStore::write(store_, {rec("s", "/", 1, true), rec("s", "/r", 0, false),
                                    rec("s", "/r/a//b", 4, false), rec("s", "/r/a/b/c/d", 8, false, "Apps"),
                                    rec("s", "/r/z", 4, false, "Unheard"), rec("s", "/r/y", 4, false)});
    // Depth 0: the root alone, a folder because records lie below it.
    const auto bare = fromRecords("s", "/r", 0, 10);
    EXPECT_EQ(bare.allocSize, 20);
    // Five files, because /r itself is recorded as one and counts too.
    EXPECT_EQ(bare.fileCount, 5);
    EXPECT_TRUE(bare.isDirectory);
    EXPECT_TRUE(bare.children.empty());
    // a//b is the same node as a/b; d lies below the limit and makes b a folder.
    const auto two = fromRecords("s", "/r", 2, 10);
    ASSERT_EQ(two.children.size(), 3u);
    EXPECT_EQ(two.children[0].name, "a");
    // 4 from a//b itself plus 8 from d, which lies deeper than the limit and is added to b.
    EXPECT_EQ(two.children[0].children.at(0).allocSize, 12);
    EXPECT_TRUE(two.children[0].children.at(0).isDirectory);
    EXPECT_EQ(two.children[1].name, "y");  // equal sizes by name
    // This is z, whose only category name is not recognised.
    EXPECT_FALSE(two.children[2].dominantCategory);
    // maxChildren 0: one remainder holding everything.
    const auto folded = fromRecords("s", "/r", 1, 0);
    ASSERT_EQ(folded.children.size(), 1u);
    EXPECT_TRUE(folded.children[0].isAggregateRemainder);
    // Real paths have repeated slashes collapsed, so this one cannot clash with a file or folder
    // named Other in /r.
    EXPECT_EQ(folded.children[0].path, "/r//Other");
    EXPECT_EQ(folded.children[0].remainderCount, 3);
    EXPECT_EQ(folded.children[0].allocSize, 20);
    // The root "/": its own record counted once.
    const auto top = fromRecords("s", "/", 1, 1);
    EXPECT_EQ(top.name, "/");
    // 1 for the record of "/" itself plus the 20 below it.
    EXPECT_EQ(top.allocSize, 21);
    EXPECT_EQ(top.children.at(0).path, "/r");
}

TEST(CommonAncestor, Cases) {
    EXPECT_EQ(commonAncestor({}), "/");
    EXPECT_EQ(commonAncestor({"/a/b", "/c"}), "/");
    EXPECT_EQ(commonAncestor({"//a//b/"}), "/a/b");
    // Paths are compared by whole components: the shared letters "Do" do not become part of the
    // result.
    EXPECT_EQ(commonAncestor({"/Users/ana/Documents", "/Users/ana/Downloads"}), "/Users/ana");
    EXPECT_EQ(DirectoryTreeBuilder::normalize("//"), "/");
    EXPECT_EQ(DirectoryTreeBuilder::normalize(""), "/");
    EXPECT_EQ(DirectoryTreeBuilder::normalize("/Users/ana/"), "/Users/ana");
}

}  // namespace
}  // namespace velmora
