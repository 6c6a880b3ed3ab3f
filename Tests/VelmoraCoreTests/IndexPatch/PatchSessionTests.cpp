/*
 * Checks that edits to one small scan leave its stored totals, application rollups and folder tree
 * as a rebuild from the records would give them. Each test opens a PatchSession inside one store
 * write, where remove() and add() change the rows and finish() reports whether the folder tree is
 * still current. The results are then read back from the store, and several tests compare them
 * with a rebuilt copy of the database. Where the tree can't be patched exactly, the tests expect
 * it to be dropped while the record rows still change.
 */
#include <gtest/gtest.h>

#include "IndexPatch/PatchSession.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "PatchFixture.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::record;

// Held at namespace scope so that lambdas without captures can name it.
const std::string kSessionScan = "s";

class PatchSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Three folders of 4096 bytes and four files of 360 bytes together give a total of 12648.
        // /a/bc shares the text prefix of /a/b without lying inside it, com.x owns 100 + 200 = 300
        // bytes that are all below /a/b, and /a/e holds a single file.
        test::writeScan(store_, kSessionScan,
                        {record(kSessionScan, "/a", 4096, true), record(kSessionScan, "/a/b", 4096, true),
                         record(kSessionScan, "/a/b/c", 100, false, "Media", "com.x"),
                         record(kSessionScan, "/a/b/d", 200, false, "Media", "com.x"),
                         record(kSessionScan, "/a/bc", 50, false, "Documents"), record(kSessionScan, "/a/e", 4096, true),
                         record(kSessionScan, "/a/e/only", 10, false, "Other")});
    }

    // Runs the body with a session that lives no longer than the write call around it. The body
    // has to call finish() itself, and what it returns is handed out by value, so nothing it
    // returns may refer to the session or the database.
    template <class F>
    auto session(F&& body) {
        return store_.write([&](SQLiteDatabase& db) {
            PatchSession s(db, kSessionScan);
            return body(s, db);
        });
    }
    // Returns a copy because the snapshot is a temporary; at() throws if the tree has no such
    // folder.
    RollupPayload folder(const std::string& path) { return test::snapshot(store_, kSessionScan).folders.at(path); }

    // Declared before store_, whose path is built from it; members are destroyed in reverse order,
    // so the store goes first.
    test::TempDir dir_;
    IndexStore store_{dir_ / "index.sqlite"};
};

TEST_F(PatchSessionTest, RemovingUsesTheSubtreeBoundsAndPatchesEveryAncestor) {
    // One link row inside the subtree and one beside it at /a/bc, to show that the bounds also
    // hold for scan_hardlinks.
    store_.write([](SQLiteDatabase& db) {
        db.run("INSERT INTO scan_hardlinks (scanId, path, fileResourceIdentifier) VALUES (?, ?, x'01')",
               kSessionScan, "/a/b/c");
        db.run("INSERT INTO scan_hardlinks (scanId, path, fileResourceIdentifier) VALUES (?, ?, x'01')",
               kSessionScan, "/a/bc");
    });
    const auto agg = session([](PatchSession& s, SQLiteDatabase&) {
        auto a = s.remove("/a/b");
        EXPECT_TRUE(s.finish());
        return a;
    });
    // The folder row counts as a row but not as a file: /a/b, c and d make 3 rows and 2 files, and
    // 4096 + 100 + 200 = 4396 bytes.
    EXPECT_EQ(agg.rows, 3);
    EXPECT_EQ(agg.files, 2);
    EXPECT_EQ(agg.bytes, 4396);
    // The two Media files are summed at index 3; the folder's own 4096 bytes, from a record
    // without a category, land at index 6.
    EXPECT_EQ(agg.categoryBytes[3], 300);
    EXPECT_EQ(agg.categoryBytes[6], 4096);
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, kSessionScan, "/a/bc"), 50);
    EXPECT_EQ(test::count(store_, "SELECT COUNT(*) FROM scan_hardlinks WHERE scanId = ?", kSessionScan), 1);
    const auto snapshot = test::snapshot(store_, kSessionScan);
    EXPECT_TRUE(snapshot.treeCurrent);
    EXPECT_EQ(snapshot.folders.count("/a/b"), 0u);
    // What stays is /a itself, /a/bc, /a/e and /a/e/only, or 8252 bytes.
    EXPECT_EQ(snapshot.folders.at("/a").totalBytes, 4096 + 50 + 4096 + 10);
    EXPECT_EQ(snapshot.folders.at("/").totalFiles, 2);
    EXPECT_EQ(snapshot, test::rebuiltCopy(store_, kSessionScan, dir_ / "copy.sqlite"));
}

TEST_F(PatchSessionTest, RemovingNothingChangesNothing) {
    const auto before = test::snapshot(store_, kSessionScan);
    // A path without rows is no error: the totals come back as 0 and finish() still reports a
    // current tree.
    const bool current = session([](PatchSession& s, SQLiteDatabase&) {
        const auto agg = s.remove("/a/zzz");
        EXPECT_EQ(agg.rows, 0);
        EXPECT_EQ(agg.bytes, 0);
        return s.finish();
    });
    EXPECT_TRUE(current);
    EXPECT_EQ(test::snapshot(store_, kSessionScan), before);
}

TEST_F(PatchSessionTest, RemovingAFolderOnlyContentClearsItsDescendantsFlag) {
    ASSERT_TRUE(folder("/a/e").hasDescendants);
    session([](PatchSession& s, SQLiteDatabase&) {
        s.remove("/a/e/only");
        return s.finish();
    });
    const auto e = folder("/a/e");
    EXPECT_FALSE(e.hasDescendants);
    EXPECT_EQ(e.fileCount, 0);
    // The folder's own 4096 bytes stay when its last file goes.
    EXPECT_EQ(e.totalBytes, 4096);
    EXPECT_EQ(test::snapshot(store_, kSessionScan), test::rebuiltCopy(store_, kSessionScan, dir_ / "copy.sqlite"));
}

TEST_F(PatchSessionTest, AFileTheFolderDoesNotListDropsTheTreeButTheRowsStillGo) {
    // A row the tree never saw, below the scan's last id, so the caches stay current.
    store_.write([](SQLiteDatabase& db) {
        db.run(
            "INSERT INTO scan_records (id, path, fileResourceIdentifier, size, allocSize, linkCount,"
            " mayShareBlocks, modifiedAt, isDirectory, isRegularFile, scanId) SELECT -5, '/a/b/ghost', "
            "x'01', 7, 7,"
            " 1, 0, modifiedAt, 0, 1, scanId FROM scan_records WHERE path = '/a/b/c'");
    });
    ASSERT_TRUE(test::snapshot(store_, kSessionScan).treeCurrent);
    const bool current = session([](PatchSession& s, SQLiteDatabase&) {
        s.remove("/a/b/ghost");
        return s.finish();
    });
    EXPECT_FALSE(current);
    EXPECT_FALSE(test::snapshot(store_, kSessionScan).treeCurrent);
    EXPECT_FALSE(ScanRecordStore::indexedSize(store_, kSessionScan, "/a/b/ghost"));
}

TEST_F(PatchSessionTest, AnUnreadableNodeDropsTheTree) {
    // The damaged payload belongs to /a, an ancestor of the file removed below, so the patch has
    // to read it on its way up.
    store_.write(
        [](SQLiteDatabase& db) { db.run("UPDATE dir_rollups SET payload = x'0207' WHERE name = 'a'"); });
    const bool current = session([](PatchSession& s, SQLiteDatabase&) {
        s.remove("/a/b/c");
        return s.finish();
    });
    EXPECT_FALSE(current);
    const auto snapshot = test::snapshot(store_, kSessionScan);
    EXPECT_FALSE(snapshot.treeCurrent);
    EXPECT_TRUE(snapshot.stats);  // the totals were still patched
    // Dropping the tree doesn't stop the totals: 12648 less the 100 bytes of /a/b/c is 12548.
    EXPECT_EQ(snapshot.stats->totalAllocSize, 4096 * 3 + 200 + 50 + 10);
}

TEST_F(PatchSessionTest, AddedFoldersGetNewNodesNumberedOnFromTheLargestId) {
    const auto maxId = [&] {
        // The count helper binds the scan id, so the condition is there just to take that
        // parameter; the maximum runs over the whole table.
        return test::count(store_, "SELECT MAX(id) FROM dir_rollups WHERE ? IS NOT NULL", kSessionScan);
    };
    const std::int64_t before = maxId();
    session([](PatchSession& s, SQLiteDatabase&) {
        // Counts 4096 + 5 = 4101: the record at /elsewhere is not below the added path and is left
        // out. /a/new/x has no record of its own, yet the file below it needs a folder node there.
        EXPECT_EQ(s.add("/a/new",
                        {record(kSessionScan, "/a/new", 4096, true), record(kSessionScan, "/a/new/x/y", 5, false),
                         record(kSessionScan, "/elsewhere", 9, false)},
                        true),
                  4101);
        EXPECT_EQ(s.add("/a/more", {record(kSessionScan, "/a/more", 4096, true)}, true), 4096);
        EXPECT_EQ(s.add("/a/b/file", {record(kSessionScan, "/a/b/file", 300, false, "Media", "com.x")}, true), 300);
        return s.finish();
    });
    // The three nodes are /a/new, /a/new/x and /a/more; /a/b/file is a file and gets none.
    EXPECT_EQ(maxId(), before + 3);
    const auto snapshot = test::snapshot(store_, kSessionScan);
    EXPECT_TRUE(snapshot.treeCurrent);
    EXPECT_EQ(snapshot.apps.at("com.x"), 600);
    EXPECT_EQ(snapshot.folders.at("/a/b").fileCount, 3);
    EXPECT_EQ(snapshot, test::rebuiltCopy(store_, kSessionScan, dir_ / "copy.sqlite"));
}

TEST_F(PatchSessionTest, ApplicationTotalsShrinkToDeletionAndReviveOnlyWhenAsked) {
    // Adds /a/b back with one of its two files.
    const auto addFolderB = [](PatchSession& s) {
        s.add("/a/b",
              {record(kSessionScan, "/a/b", 4096, true), record(kSessionScan, "/a/b/c", 100, false, "Media", "com.x")},
              true);
    };
    // Takes the rollup as it stood before the removal, with its 300 bytes, for use in the revival
    // steps below.
    const auto before = session([](PatchSession& s, SQLiteDatabase&) {
        s.remove("/a/b");
        s.finish();
        return s.appRollupsBefore();
    });
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].totalAllocSize, 300);
    EXPECT_EQ(test::snapshot(store_, kSessionScan).apps.count("com.x"), 0u);

    session([&](PatchSession& s, SQLiteDatabase&) {
        addFolderB(s);
        return s.finish();
    });
    // The rows of /a/b are back, but a deleted rollup is not recreated by adding bytes alone.
    EXPECT_EQ(test::snapshot(store_, kSessionScan).apps.count("com.x"), 0u);

    // A net change of 0 revives nothing; bytes gained do, with the gained bytes as total.
    session([&](PatchSession& s, SQLiteDatabase&) {
        // Here 100 bytes go and the same 100 return, so the net for com.x is 0.
        s.appRollupsToRevive.emplace("com.x", before[0]);
        s.remove("/a/b");
        addFolderB(s);
        return s.finish();
    });
    EXPECT_EQ(test::snapshot(store_, kSessionScan).apps.count("com.x"), 0u);
    session([&](PatchSession& s, SQLiteDatabase&) {
        s.appRollupsToRevive.emplace("com.x", before[0]);
        s.add("/a/b/d", {record(kSessionScan, "/a/b/d", 200, false, "Media", "com.x")}, true);
        return s.finish();
    });
    // The total is the 200 bytes gained in this session, neither the old 300 nor the 100 + 200 now
    // in the records.
    EXPECT_EQ(test::snapshot(store_, kSessionScan).apps.at("com.x"), 200);
}

TEST_F(PatchSessionTest, AFolderNodeHoldingMoreThanWasRemovedDropsTheTree) {
    // Two spellings of one name meet in one folder node of the tree; removing
    // one of them must not take the other's bytes out of the tree.
    const std::string composed = "/m/caf\xC3\xA9";
    const std::string decomposed = "/m/cafe\xCC\x81";
    ScanRecordStore::write(
        store_, {record(kSessionScan, composed + "/x", 10, false), record(kSessionScan, decomposed + "/y", 20, false)});
    // The records were written after the fixture built its caches, so these must be built again
    // for the session to start from a current tree.
    refreshScanCaches(store_, kSessionScan);
    ASSERT_TRUE(test::snapshot(store_, kSessionScan).treeCurrent);
    const bool current = session([&](PatchSession& s, SQLiteDatabase&) {
        EXPECT_EQ(s.remove(composed).bytes, 10);
        return s.finish();
    });
    // The shared node holds 10 + 20 bytes and just 10 were removed, so it can't simply be deleted.
    EXPECT_FALSE(current);
    EXPECT_FALSE(test::snapshot(store_, kSessionScan).treeCurrent);
    // The record rows keep the two spellings apart, so the other file is untouched.
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, kSessionScan, decomposed), 20);
}

// With no rows left there is nothing to patch towards: the totals row is deleted and no build of
// the tree stays marked current.
TEST_F(PatchSessionTest, RemovingEveryRowInvalidatesTheCaches) {
    const bool current = session([](PatchSession& s, SQLiteDatabase&) {
        s.remove("/a");
        return s.finish();
    });
    EXPECT_FALSE(current);
    EXPECT_EQ(test::count(store_, "SELECT COUNT(*) FROM scan_stats WHERE scanId = ?", kSessionScan), 0);
    EXPECT_EQ(
        test::count(store_, "SELECT COUNT(*) FROM dir_rollup_builds WHERE scanId = ? AND isCurrent", kSessionScan),
        0);
}

}  // namespace
}  // namespace velmora
