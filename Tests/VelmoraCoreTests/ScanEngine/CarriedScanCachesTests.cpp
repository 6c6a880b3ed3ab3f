#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <set>

#include <fmt/format.h>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "ScanCachesDiff.hpp"
#include "ScanEngine/Incremental/CarriedScanCaches.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::TempDir;
using Paths = std::vector<std::string>;

ScanRecord record(const std::string& path, std::int64_t alloc, bool isDirectory,
                  std::optional<std::string> category = std::nullopt) {
    ScanRecord r;
    r.scanId = "B";
    r.path = path;
    r.size = alloc;
    r.allocSize = alloc;
    r.linkCount = 1;
    r.isDirectory = isDirectory;
    r.isRegularFile = !isDirectory;
    r.fileResourceIdentifier = {1};
    r.category = std::move(category);
    return r;
}

// What a patch does to the copied rows.
struct Change {
    Paths subtrees;  // rows strictly below are removed
    Paths paths;     // rows at the path are removed
    std::vector<ScanRecord> records;
};

std::vector<ScanRecord> randomTree(std::mt19937& rng);
Change randomChange(const std::vector<ScanRecord>& tree, std::mt19937& rng);

class CarriedScanCachesTest : public ::testing::Test {
protected:
    // The base scan "B" with its caches built, as a finished scan has them.
    void base(const std::vector<ScanRecord>& records) {
        ScanRecordStore::write(store_, records);
        ASSERT_TRUE(refreshScanCaches(store_, "B"));
    }

    // Copies B to "N" and patches it; true when the caches were carried.
    bool patch(Change change) {
        const auto copied = IncrementalScanStore::copyScanRows(store_, "B", "N", 7, {});
        for (auto& r : change.records) r.scanId = "N";
        return IncrementalScanStore::applyIncrementalPatch(store_, "N", change.subtrees, change.paths,
                                                           change.records, {}, {},
                                                           IncrementalScanStore::CopiedFrom{"B", copied.rows})
            .cachesCarried;
    }

    // The base's tree copied for N ahead of the copy, in a write of its own.
    std::optional<CarriedScanCaches::TreeCopy> copyTreeAhead() {
        return store_.write([](SQLiteDatabase& db) { return CarriedScanCaches::copyTree(db, "B", "N"); });
    }

    // A random base with its caches, a random change to it, and the base's
    // tree copied ahead for N.
    std::pair<Change, std::optional<CarriedScanCaches::TreeCopy>> randomBaseWithTreeAhead(unsigned seed) {
        std::mt19937 rng(seed);
        const auto tree = randomTree(rng);
        base(tree);
        auto change = randomChange(tree, rng);
        return {std::move(change), copyTreeAhead()};
    }

    // Copies B to N and patches it with a tree copied ahead.
    bool patchWith(const std::optional<CarriedScanCaches::TreeCopy>& tree, Change change) {
        const auto copied = IncrementalScanStore::copyScanRows(store_, "B", "N", 7, {});
        for (auto& r : change.records) r.scanId = "N";
        return IncrementalScanStore::applyIncrementalPatch(
                   store_, "N", change.subtrees, change.paths, change.records, {}, {},
                   IncrementalScanStore::CopiedFrom{"B", copied.rows, std::nullopt, tree})
            .cachesCarried;
    }

    // The tree keys of a scan's builds, and how many tree rows a key holds.
    std::vector<long long> treeKeys(const std::string& scanId) {
        return store_.read([&](SQLiteDatabase& db) {
            std::vector<long long> keys;
            auto st = db.prepare("SELECT treeKey FROM dir_rollup_builds WHERE scanId = ? ORDER BY treeKey");
            st.bind(1, scanId);
            while (st.step()) keys.push_back(st.columnInt64(0));
            return keys;
        });
    }
    long long treeRows(std::int64_t key) {
        return store_.read([&](SQLiteDatabase& db) {
            auto st = db.prepare("SELECT COUNT(*) FROM dir_rollups WHERE treeKey = ?");
            st.bind(1, static_cast<long long>(key));
            return st.step() ? st.columnInt64(0) : 0LL;
        });
    }

    // N's caches against the caches built from N's rows alone.
    std::vector<std::string> againstAFullBuild() {
        IncrementalScanStore::copyScanRows(store_, "N", "F", 1000, {});
        refreshScanCaches(store_, "F");
        return test::scanCachesDifference(store_, "N", "F");
    }

    TempDir dir_;
    IndexStore store_{dir_ / "index.sqlite"};
};

// Folders of 63, 64, 65, 70 and 130 files among others, sizes from a small
// set so that ties between the largest files are common.
std::vector<ScanRecord> randomTree(std::mt19937& rng) {
    const std::vector<std::optional<std::string>> categories{"Apps",      "SystemData", "DevCache",  "Media",
                                                             "Documents", "Other",      std::nullopt};
    std::uniform_int_distribution<int> size(0, 6);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(categories.size()) - 1);
    std::vector<ScanRecord> records{record("/data", 4096, true)};
    const std::vector<int> fileCounts{63, 64, 65, 3, 0, 130, 70};
    for (std::size_t f = 0; f < fileCounts.size(); ++f) {
        const std::string folder = fmt::format("/data/folder{}", f);
        records.push_back(record(folder, 4096, true));
        for (int i = 0; i < fileCounts[f]; ++i) {
            records.push_back(record(fmt::format("{}/file{:03}", folder, i), size(rng) * 1000, false,
                                     categories[pick(rng)]));
        }
        records.push_back(record(folder + "/sub", 0, true));
        for (int i = 0; i < 5; ++i) {
            if (i < 2) records.push_back(record(fmt::format("{}/sub/deep{}", folder, i), 0, true));
            records.push_back(record(fmt::format("{}/sub/deep{}/x{}", folder, i % 2, i), size(rng) * 10,
                                     false, categories[pick(rng)]));
        }
    }
    return records;
}

// Files removed, resized or recategorised, a subtree walked again, a folder
// gone, new folders (one without a row of its own), rows at the same paths
// removed and written again as a relisting does.
Change randomChange(const std::vector<ScanRecord>& tree, std::mt19937& rng) {
    const std::vector<std::optional<std::string>> categories{"Apps", "Media", std::nullopt};
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> size(0, 9);
    Change change;
    std::set<std::string> gone;
    const std::string rewalked = fmt::format("/data/folder{}/sub", percent(rng) % 7);
    const std::string removedFolder = fmt::format("/data/folder{}", percent(rng) % 7);
    change.subtrees = {rewalked, removedFolder};
    change.paths.push_back(removedFolder);
    for (const auto& r : tree) {
        if (r.path.starts_with(rewalked + "/") || r.path == removedFolder ||
            r.path.starts_with(removedFolder + "/"))
            continue;
        const int roll = percent(rng);
        if (!r.isDirectory && roll < 10) {
            change.paths.push_back(r.path);  // removed
        } else if (roll < 25) {
            change.paths.push_back(r.path);  // written again, the same or changed
            ScanRecord again = r;
            if (!r.isDirectory && roll < 20) {
                again.allocSize = size(rng) * 1000;
                again.category = categories[static_cast<std::size_t>(roll) % categories.size()];
            }
            change.records.push_back(again);
        }
    }
    if (!rewalked.starts_with(removedFolder + "/")) {
        change.records.push_back(record(rewalked + "/fresh", 0, true));
        for (int i = 0; i < 8; ++i)
            change.records.push_back(
                record(fmt::format("{}/fresh/f{}", rewalked, i), 500 * i, false, "Media"));
    }
    change.records.push_back(record("/data/made", 4096, true));
    for (int i = 0; i < 70; ++i) {
        change.records.push_back(
            record(fmt::format("/data/made/n{:02}", i), size(rng) * 100, false, "Documents"));
    }
    // No row of its own for /data/unlisted, as for a folder on the way down.
    change.records.push_back(record("/data/unlisted/inner/file", 7, false));
    std::sort(change.paths.begin(), change.paths.end());
    return change;
}

TEST_F(CarriedScanCachesTest, PatchedCachesEqualTheCachesBuiltFromTheRows) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        store_.write([](SQLiteDatabase& db) {
            for (const char* id : {"B", "N", "F"}) ScanSummaryStore::deleteScanComplete(db, id);
        });
        std::mt19937 rng(seed);
        const auto tree = randomTree(rng);
        base(tree);
        ASSERT_TRUE(patch(randomChange(tree, rng)));
        const auto diff = againstAFullBuild();
        EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
    }
}

// The rescan's way: the rows the change replaces are left out of the copy to
// "L" and only counted, where patch() copies them to "N" and deletes them.
TEST_F(CarriedScanCachesTest, LeavingReplacedRowsOutOfTheCopyStoresWhatCopyingAndDeletingStores) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        store_.write([](SQLiteDatabase& db) {
            for (const char* id : {"B", "N", "L"}) ScanSummaryStore::deleteScanComplete(db, id);
        });
        std::mt19937 rng(seed);
        const auto tree = randomTree(rng);
        base(tree);
        const Change change = randomChange(tree, rng);

        auto copied = IncrementalScanStore::copyScanRows(store_, "B", "N", 7, {});
        auto records = change.records;
        for (auto& r : records) r.scanId = "N";
        const auto deleted = IncrementalScanStore::applyIncrementalPatch(
            store_, "N", change.subtrees, change.paths, records, {}, {},
            IncrementalScanStore::CopiedFrom{"B", copied.rows});

        auto replaced = IncrementalScanStore::replacedRows(store_, "B", change.subtrees, change.paths);
        std::vector<std::int64_t> leftOut;
        for (const auto& row : replaced) leftOut.push_back(row.id);
        ASSERT_TRUE(std::is_sorted(leftOut.begin(), leftOut.end()));
        ASSERT_EQ(std::adjacent_find(leftOut.begin(), leftOut.end()), leftOut.end());
        std::vector<long long> reported;
        copied = IncrementalScanStore::copyScanRows(
            store_, "B", "L", 7, [&](long long rows) { reported.push_back(rows); }, leftOut);
        EXPECT_EQ(copied.rows + static_cast<long long>(leftOut.size()), static_cast<long long>(tree.size()));
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), static_cast<long long>(tree.size()));
        for (auto& r : records) r.scanId = "L";
        const auto counted = IncrementalScanStore::applyIncrementalPatch(
            store_, "L", change.subtrees, change.paths, records, {}, {},
            IncrementalScanStore::CopiedFrom{"B", copied.rows, std::move(replaced)});

        EXPECT_TRUE(deleted.cachesCarried);
        EXPECT_EQ(counted, deleted);
        auto left = ScanRecordStore::records(store_, "L");
        const auto full = ScanRecordStore::records(store_, "N");
        ASSERT_EQ(left.size(), full.size());
        for (std::size_t i = 0; i < left.size(); ++i) {
            left[i].id = full[i].id;
            left[i].scanId = "N";
            EXPECT_EQ(left[i], full[i]) << full[i].path;
        }
        const auto diff = test::scanCachesDifference(store_, "L", "N");
        EXPECT_TRUE(diff.empty()) << ::testing::PrintToString(diff);
    }
}

TEST_F(CarriedScanCachesTest, ALargestFileThatLeavesBringsTheNextOneIn) {
    std::vector<ScanRecord> tree{record("/d", 0, true)};
    for (int i = 0; i < 70; ++i) tree.push_back(record(fmt::format("/d/f{:02}", i), 100 + i, false, "Media"));
    base(tree);
    // f69 is listed; f05 is not, and takes the last place once f69 is gone.
    ASSERT_TRUE(patch(Change{{}, {"/d/f69"}, {}}));
    EXPECT_TRUE(againstAFullBuild().empty()) << ::testing::PrintToString(againstAFullBuild());
}

TEST_F(CarriedScanCachesTest, AFolderThatLosesEveryRowLeavesTheTree) {
    base({record("/d", 0, true), record("/d/a", 0, true), record("/d/a/b", 0, true),
          record("/d/a/b/f", 10, false), record("/d/g", 5, false)});
    ASSERT_TRUE(patch(Change{{"/d/a"}, {"/d/a"}, {}}));
    EXPECT_TRUE(againstAFullBuild().empty()) << ::testing::PrintToString(againstAFullBuild());
    EXPECT_EQ(
        test::countOf(store_.pool(),
                      "SELECT COUNT(*) FROM dir_rollups r JOIN dir_rollup_builds b USING (treeKey) WHERE "
                      "b.scanId = 'N' AND b.isCurrent AND r.name IN ('a', 'b')"),
        0);
}

TEST_F(CarriedScanCachesTest, NamesThatAreNotUTF8AreCarriedAsTheirBytesAre) {
    // Folders and files whose names differ only in bytes of another encoding.
    base({record("/d", 0, true), record("/d/p\xFF", 0, true), record("/d/p\xFF/a\xFF", 10, false),
          record("/d/p\xFF/a\xFE", 20, false)});
    ASSERT_TRUE(patch(Change{{},
                             {"/d/p\xFF/a\xFE"},
                             {record("/d/p\xFE", 0, true), record("/d/p\xFE/f", 5, false),
                              record("/d/q\xFF/g", 3, false), record("/d/q\xFE/h", 4, false)}}));
    EXPECT_TRUE(againstAFullBuild().empty()) << ::testing::PrintToString(againstAFullBuild());
    const auto tree = rollupTree(store_, "N", "/d", 2, 10);
    ASSERT_TRUE(tree);
    std::map<std::string, std::int64_t> children;
    for (const auto& child : tree->children) children[child.path] = child.allocSize;
    EXPECT_EQ(children, (std::map<std::string, std::int64_t>{
                            {"/d/p\xFF", 10}, {"/d/p\xFE", 5}, {"/d/q\xFF", 3}, {"/d/q\xFE", 4}}));
    const auto kept = rollupTree(store_, "N", "/d/p\xFF", 1, 10);
    ASSERT_TRUE(kept);
    ASSERT_EQ(kept->children.size(), 1u);
    EXPECT_EQ(kept->children[0].path, "/d/p\xFF/a\xFF");
}

TEST_F(CarriedScanCachesTest, WhatCannotBeCarriedExactlyIsBuiltFromTheRowsLater) {
    const std::vector<ScanRecord> tree{record("/d", 0, true), record("/d/f", 10, false, "Media")};
    struct Case {
        const char* what;
        Change change;
        std::vector<ScanRecord> alsoInTheBase;
    };
    // "e" and a combining acute accent: a name that composes to "caf\xc3\xa9".
    const std::string decomposed = "/d/cafe\xcc\x81";
    const std::vector<Case> cases{
        {"a name not in composed form", Change{{}, {}, {record(decomposed, 3, false)}}, {}},
        {"a new folder whose name a stored one composes to",
         Change{{}, {}, {record("/d/caf\xc3\xa9", 0, true), record("/d/caf\xc3\xa9/g", 4, false)}},
         {record(decomposed, 0, true), record(decomposed + "/f", 2, false)}},
        {"a category outside the six", Change{{}, {}, {record("/d/x", 3, false, "Unheard")}}, {}},
        {"a row at /", Change{{}, {}, {record("/", 0, true)}}, {}},
        {"every row gone", Change{{"/"}, {"/d"}, {}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        store_.write([](SQLiteDatabase& db) {
            for (const char* id : {"B", "N", "F"}) ScanSummaryStore::deleteScanComplete(db, id);
        });
        auto rows = tree;
        rows.insert(rows.end(), c.alsoInTheBase.begin(), c.alsoInTheBase.end());
        base(rows);
        EXPECT_FALSE(patch(c.change));
        EXPECT_FALSE(store_.read([](SQLiteDatabase& db) { return currentTreeKey(db, "N"); }));
        EXPECT_FALSE(
            store_.read([](SQLiteDatabase& db) { return ScanSummaryStore::cachedScanStats(db, "N"); }));
        if (c.change.subtrees.empty()) {
            refreshScanCaches(store_, "N");
            EXPECT_TRUE(againstAFullBuild().empty());
        }
    }
}

TEST_F(CarriedScanCachesTest, ATreeCopiedAheadIsTakenAndStoresWhatACopyInThePatchStores) {
    const auto [change, ahead] = randomBaseWithTreeAhead(11);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(treeKeys("N"), (std::vector<long long>{ahead->key}));
    ASSERT_TRUE(patchWith(ahead, change));
    EXPECT_EQ(treeKeys("N"), (std::vector<long long>{ahead->key})) << "taken, not copied again";
    EXPECT_EQ(store_.read([](SQLiteDatabase& db) { return currentTreeKey(db, "N"); }), ahead->key);
    EXPECT_TRUE(againstAFullBuild().empty());

    // Without caches of the base there is nothing to copy ahead.
    store_.write([](SQLiteDatabase& db) { ScanSummaryStore::invalidateDerivedCaches(db, "B"); });
    EXPECT_FALSE(store_.write([](SQLiteDatabase& db) { return CarriedScanCaches::copyTree(db, "B", "X"); }));
    EXPECT_TRUE(treeKeys("X").empty());
}

TEST_F(CarriedScanCachesTest, ATreeCopiedAheadOfAChangeToTheBaseIsCopiedAgain) {
    struct Case {
        const char* name;
        std::function<void(SQLiteDatabase&, const CarriedScanCaches::TreeCopy&)> meanwhile;
    };
    const std::vector<Case> cases{
        // The base's tree patched in place, as an index patch after a reclaim does.
        {"top folder changed",
         [](SQLiteDatabase& db, const CarriedScanCaches::TreeCopy& copy) {
             db.run(
                 "UPDATE dir_rollups SET payload = (SELECT payload FROM dir_rollups WHERE treeKey = ? AND "
                 "parentId != 0 LIMIT 1) WHERE treeKey = ? AND parentId = 0 AND name = ''",
                 static_cast<long long>(copy.baseKey), static_cast<long long>(copy.baseKey));
         }},
        {"totals changed",
         [](SQLiteDatabase& db, const CarriedScanCaches::TreeCopy&) {
             db.run("UPDATE scan_stats SET totalAllocSize = totalAllocSize + 1 WHERE scanId = 'B'");
         }},
        // Another scan's tree rebuilt, which purges every stale tree.
        {"copy purged",
         [](SQLiteDatabase& db, const CarriedScanCaches::TreeCopy&) {
             ScanSummaryStore::purgeStaleDirectoryRollups(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store_.write([](SQLiteDatabase& db) {
            for (const char* scan : {"B", "N", "F"}) ScanSummaryStore::deleteScanComplete(db, scan);
        });
        const auto [change, ahead] = randomBaseWithTreeAhead(5);
        ASSERT_TRUE(ahead);
        store_.write([&](SQLiteDatabase& db) { c.meanwhile(db, *ahead); });
        const bool carried = patchWith(ahead, change);
        EXPECT_EQ(treeRows(ahead->key), 0) << "the copy made ahead is gone";
        const auto keys = treeKeys("N");
        EXPECT_TRUE(std::find(keys.begin(), keys.end(), ahead->key) == keys.end());
        if (carried) {
            EXPECT_EQ(keys.size(), 1U);
        } else {
            // Caches that no longer describe the rows are built from the rows.
            EXPECT_TRUE(keys.empty());
            refreshScanCaches(store_, "N");
        }
        // The other changes were made to the base's caches alone, so that N
        // now carries what they say; with the base untouched, N is exact.
        if (std::string(c.name) == "copy purged") {
            EXPECT_TRUE(againstAFullBuild().empty());
        }
    }
}

TEST_F(CarriedScanCachesTest, CachesThatDoNotDescribeTheCopiedRowsAreNotCarried) {
    ScanRecordStore::write(store_, {record("/d", 0, true), record("/d/f", 10, false)});
    // No caches built for the base.
    EXPECT_FALSE(patch(Change{}));
    // Caches built, then a row of the base gone before the copy counted.
    store_.write([](SQLiteDatabase& db) { ScanSummaryStore::deleteScanComplete(db, "N"); });
    ASSERT_TRUE(refreshScanCaches(store_, "B"));
    const auto copied = IncrementalScanStore::copyScanRows(store_, "B", "N", 7, {});
    EXPECT_FALSE(IncrementalScanStore::applyIncrementalPatch(
                     store_, "N", {}, {}, {}, {}, {}, IncrementalScanStore::CopiedFrom{"B", copied.rows + 1})
                     .cachesCarried);
    EXPECT_FALSE(store_.read([](SQLiteDatabase& db) { return currentTreeKey(db, "N"); }));
    // A tree copied ahead for such a patch is removed with it.
    store_.write([](SQLiteDatabase& db) { ScanSummaryStore::deleteScanComplete(db, "N"); });
    const auto ahead = copyTreeAhead();
    ASSERT_TRUE(ahead);
    const auto again = IncrementalScanStore::copyScanRows(store_, "B", "N", 7, {});
    EXPECT_FALSE(IncrementalScanStore::applyIncrementalPatch(
                     store_, "N", {}, {}, {}, {}, {},
                     IncrementalScanStore::CopiedFrom{"B", again.rows + 1, std::nullopt, ahead})
                     .cachesCarried);
    EXPECT_TRUE(treeKeys("N").empty());
    EXPECT_EQ(treeRows(ahead->key), 0);
}

}  // namespace
}  // namespace velmora
