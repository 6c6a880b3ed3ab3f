/*
 * Checks how the incremental bookkeeping is stored in the scans row, by reading single columns
 * back as text after each write. The fixture creates the row of scan "S", because the writers
 * update an existing row and leave a scan without one alone. Path lists share one column with line
 * feeds between them, which is why paths that contain a line feed get a test of their own. An
 * abandoned scan refuses these writes with an exception.
 */
#include <gtest/gtest.h>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::TempDir;

const Date storeCreated = Date{std::chrono::seconds{1'700'000'000}};

class IncrementalScanStoreTest : public ::testing::Test {
protected:
    IncrementalScanStoreTest() { ScanSummaryStore::writeScanMetadata(store_, "S", storeCreated, {"/a"}); }

    // The column name is put into the SQL text because a parameter can stand for a value but not
    // for a column. A NULL column and a missing row both come back as nullopt.
    std::optional<std::string> column(const std::string& name) {
        return store_.read([&](SQLiteDatabase& db) -> std::optional<std::string> {
            auto st = db.prepare("SELECT " + name + " FROM scans WHERE scanId = 'S'");
            if (!st.step() || st.columnIsNull(0)) return std::nullopt;
            return st.columnText(0);
        });
    }

    TempDir dir_;
    IndexStore store_{dir_ / "index.sqlite"};
};

TEST_F(IncrementalScanStoreTest, CursorOutcomeAndSkippedPathsFillTheRow) {
    // The event id is 2^64 - 16; stored as a signed 64-bit integer with the same bits, it reads as
    // -16. The empty second volume id survives as the text after the line feed, so the list keeps
    // its length.
    IncrementalScanStore::writeScanCursor(store_, "S", 0xFFFF'FFFF'FFFF'FFF0ULL, {"U1", ""}, "2/0.1.0");
    EXPECT_EQ(column("fsEventId"), "-16");
    EXPECT_EQ(column("volumeUUIDs"), "U1\n");
    EXPECT_EQ(column("scanFormat"), "2/0.1.0");

    IncrementalScanStore::writeScanOutcome(store_, "S", ScanMode::Kind::incremental, std::string("B"), 12,
                                           storeCreated, {"/a/x", "/a/y"});
    EXPECT_EQ(column("scanMode"), "incremental");
    EXPECT_EQ(column("baseScanId"), "B");
    EXPECT_EQ(column("changedFolders"), "12");
    EXPECT_EQ(column("fullWalkAt"), StoredDateCodec::text(storeCreated));
    EXPECT_EQ(column("failedPaths"), "/a/x\n/a/y");

    // A second outcome replaces the first in full: absent values and an empty list set their
    // columns to NULL and do not leave the earlier incremental values behind.
    IncrementalScanStore::writeScanOutcome(store_, "S", ScanMode::Kind::full, std::nullopt, std::nullopt,
                                           storeCreated, {});
    EXPECT_EQ(column("scanMode"), "full");
    EXPECT_FALSE(column("baseScanId"));
    EXPECT_FALSE(column("changedFolders"));
    EXPECT_FALSE(column("failedPaths"));

    // Unlike the failed paths, which keep the order they were given in, skipped paths come back
    // sorted.
    IncrementalScanStore::writeScanSkippedPaths(store_, "S", {"/b", "/a"});
    EXPECT_EQ(IncrementalScanStore::scanSkippedPaths(store_, "S"), (std::vector<std::string>{"/a", "/b"}));
    IncrementalScanStore::writeScanSkippedPaths(store_, "S", {});
    EXPECT_FALSE(column("skippedPaths"));
    // A NULL column and a scan without a row both read as an empty list, so a caller cannot tell
    // the two apart here.
    EXPECT_TRUE(IncrementalScanStore::scanSkippedPaths(store_, "S").empty());
    EXPECT_TRUE(IncrementalScanStore::scanSkippedPaths(store_, "none").empty());
}

TEST_F(IncrementalScanStoreTest, PathsWithLineFeedsAreStoredAsTheirNearestCleanFolder) {
    // Each path is cut back to the nearest folder above the line feed: "/a/b\n/c" and "/a/b\nx/y"
    // become /a, and "/x\ny" becomes /. The relative name has no such folder and becomes / as
    // well. Repeats are dropped and the first occurrence keeps its place, so five paths are stored
    // as three.
    IncrementalScanStore::writeScanOutcome(store_, "S", ScanMode::Kind::full, std::nullopt, std::nullopt,
                                           storeCreated,
                                           {"/a/b\n/c", "/a/ok", "/a/b\nx/y", "/x\ny", "relative\nname"});
    EXPECT_EQ(column("failedPaths"), "/a\n/a/ok\n/");

    // The component "new\n" holds the line feed, so the path shrinks to its parent, /home/u.
    IncrementalScanStore::writeScanSkippedPaths(store_, "S", {"/home/u/new\n/", "/home/u/z"});
    EXPECT_EQ(IncrementalScanStore::scanSkippedPaths(store_, "S"),
              (std::vector<std::string>{"/home/u", "/home/u/z"}));
}

TEST_F(IncrementalScanStoreTest, AbandonedScanWritesAreRefused) {
    store_.markAbandoned("S");
    // Yields true just for an IndexStoreError of kind writeFailed. A write that goes through gives
    // false, and an exception of another type escapes and fails the test.
    auto refused = [](const auto& write) {
        try {
            write();
        } catch (const IndexStoreError& error) {
            return error.kind() == IndexStoreError::Kind::writeFailed;
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { IncrementalScanStore::writeScanCursor(store_, "S", 1, {}, "f"); }));
    EXPECT_TRUE(refused([&] {
        IncrementalScanStore::writeScanOutcome(store_, "S", ScanMode::Kind::full, std::nullopt, std::nullopt,
                                               storeCreated, {});
    }));
    EXPECT_TRUE(refused([&] { IncrementalScanStore::writeScanSkippedPaths(store_, "S", {"/a"}); }));
    // The columns are still NULL, so the refusal came before anything was stored.
    EXPECT_FALSE(column("scanFormat"));
    EXPECT_FALSE(column("scanMode"));
    EXPECT_FALSE(column("skippedPaths"));
}

TEST_F(IncrementalScanStoreTest, WritesForAScanWithoutARowChangeNothing) {
    // These calls neither throw nor insert a row: the count stays at the one row the fixture made.
    IncrementalScanStore::writeScanCursor(store_, "other", 5, {"U"}, "f");
    IncrementalScanStore::writeScanSkippedPaths(store_, "other", {"/a"});
    EXPECT_EQ(store_.read([](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT COUNT(*) FROM scans");
        st.step();
        return st.columnInt64(0);
    }),
              1);
}

}  // namespace
}  // namespace velmora
