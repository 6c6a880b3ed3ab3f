/*
 * Drives the functions that write, read, size, replace, relabel and delete the rows of a scan
 * against a real SQLite index. Each test gets a new directory and store from the fixture, so a
 * scan id such as S can recur without tests seeing one another's rows. Rows come from one builder
 * and are often checked by their paths in the order the store returns them, which makes row order
 * part of what is pinned. Effects that outlast a call, such as abandoning a scan, are checked
 * through later calls on the same store.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "IndexStore/ScanHardLinks.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "IndexStore/StoredRootPaths.hpp"
#include "Platform/CancellationError.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::TempDir;

// Size and allocated size get the same number, so a test built on these rows cannot tell which of
// the two a function used.
ScanRecord rec(const std::string& scanId, const std::string& path, std::int64_t alloc = 0,
               std::optional<std::string> bundleId = std::nullopt) {
    ScanRecord r;
    r.scanId = scanId;
    r.path = path;
    r.allocSize = alloc;
    r.size = alloc;
    // Records built here share one identifier and a link count of 1, so the sums and counts below
    // also show that equal identifiers do not merge rows.
    r.fileResourceIdentifier = std::vector<std::uint8_t>(16, 7);
    r.modifiedAt = dateFromUnix(1700000000, 123456789);
    r.isRegularFile = true;
    r.linkCount = 1;
    r.bundleId = std::move(bundleId);
    return r;
}

// Keeps the order in which the store returns the rows and does not sort, because several tests
// compare that order.
std::vector<std::string> paths(IndexStore& store, const std::string& scanId) {
    std::vector<std::string> result;
    for (const auto& r : ScanRecordStore::records(store, scanId)) result.push_back(r.path);
    return result;
}

// The cancellation error inside a writeFailed.
bool isCancelledWrite(const IndexStoreError& e) {
    if (e.kind() != IndexStoreError::Kind::writeFailed) return false;
    try {
        // Rethrowing is how the type of an exception held by pointer is learned. It needs a
        // non-null pointer, so this relies on a failed write carrying its cause.
        std::rethrow_exception(e.underlying());
    } catch (const CancellationError&) {
        return true;
    } catch (...) {
        return false;
    }
}

class ScanRecordStoreTest : public ::testing::Test {
protected:
    // Declared before the store: members are built in this order and destroyed in reverse, so the
    // directory is there when the database opens and outlives the store.
    TempDir dir_;
    IndexStore store_{dir_ / "index.sqlite"};
};

TEST_F(ScanRecordStoreTest, InsertedRecordsReadBackWithIdsAndMillisecondDates) {
    // An empty batch is accepted and adds no rows.
    ScanRecordStore::write(store_, {});
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S"), 0);

    auto a = rec("S", "/a", 10);
    // Rounding to milliseconds takes this fraction up, so a store that merely cut the digits off
    // would return a different date.
    a.addedAt = dateFromUnix(1600000000, 999999);
    a.category = "Media";
    a.fileResourceIdentifier = {1, 2, 3};
    const auto b = rec("S", "/b", 20, "com.example");
    ScanRecordStore::write(store_, {a, b});
    EXPECT_FALSE(a.id);  // the caller's copy stays as it was

    const auto back = ScanRecordStore::records(store_, "S");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_TRUE(back[0].id && back[1].id && *back[0].id < *back[1].id);
    // The expectation starts from the written record and changes only what the store may change:
    // the assigned id and the dates rounded to milliseconds. All else has to compare equal.
    auto expected = a;
    expected.id = back[0].id;
    expected.modifiedAt = std::chrono::round<std::chrono::milliseconds>(a.modifiedAt);
    expected.addedAt = std::chrono::round<std::chrono::milliseconds>(*a.addedAt);
    EXPECT_EQ(back[0], expected);
    EXPECT_FALSE(back[1].category || back[1].addedAt || back[1].lensTags);
    EXPECT_EQ(back[1].bundleId, "com.example");

    EXPECT_EQ(ScanRecordStore::records(store_, "S", "com.example").size(), 1u);
    std::vector<std::string> bundleRows;
    ScanRecordStore::forEachBundleRow(store_, "S",
                                      [&](const std::string& p, std::int64_t size, const std::string& id) {
                                          bundleRows.push_back(p + " " + std::to_string(size) + " " + id);
                                      });
    // The row for /a has no bundle id and is left out of the stream.
    EXPECT_EQ(bundleRows, std::vector<std::string>{"/b 20 com.example"});
}

// Batches as long as a scan's go through the staging path: every value comes
// back as written, rows keep list order, a failing batch leaves nothing behind
// and the next batch carries none of its rows.
TEST_F(ScanRecordStoreTest, LongBatchesKeepValuesAndOrderAndFailAsAWhole) {
    std::vector<ScanRecord> batch;
    for (int i = 0; i < 1000; ++i) {
        // Paths run against the list order, from /t/999 at index 0 to /t/0 at index 999, so
        // reading back sorted by path would fail.
        auto r = rec("S", "/t/" + std::to_string(999 - i), i, i % 3 == 0 ? std::optional<std::string>("b") : std::nullopt);
        // Rounded before writing, so the stored date equals the original and only the id needs
        // adjusting in the comparison.
        r.modifiedAt = std::chrono::round<std::chrono::milliseconds>(dateFromUnix(1700000000 + i, 5'000'000));
        // The different divisors mix set and unset values from row to row: row 0 has a bundle id,
        // an added date and a category, while row 7 has none of these but has lens tags.
        if (i % 2 == 0) r.addedAt = r.modifiedAt;
        if (i % 5 == 0) r.category = "Media";
        if (i == 7) r.lensTags = "x";
        // An empty identifier must come back empty.
        if (i == 8) r.fileResourceIdentifier.clear();
        r.isDirectory = i % 4 == 0;
        r.isRegularFile = !r.isDirectory;
        r.mayShareBlocks = i % 6 == 0;
        if (i == 500) r.id = 100'000;  // the rows after it are numbered on from there
        batch.push_back(r);
    }
    ScanRecordStore::write(store_, batch);
    const auto back = ScanRecordStore::records(store_, "S");
    ASSERT_EQ(back.size(), batch.size());
    for (std::size_t i = 0; i < batch.size(); ++i) {
        auto expected = batch[i];
        expected.id = back[i].id;
        EXPECT_EQ(back[i], expected) << i;
    }
    EXPECT_EQ(back[500].id, 100'000);
    EXPECT_EQ(back[501].id, 100'001);
    // Ids keep rising over the jump, from the automatically numbered row 499 to the given id of
    // row 500.
    EXPECT_LT(back[499].id, back[500].id);

    std::vector<ScanRecord> failing;
    // The 199 rows before the bad one are valid, so a count still at 1000 shows that they were
    // undone with it.
    for (int i = 0; i < 200; ++i) failing.push_back(rec("S", "/u/" + std::to_string(i)));
    failing.back().id = 100'000;  // already taken: the whole batch fails
    EXPECT_THROW(ScanRecordStore::write(store_, failing), IndexStoreError);
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S"), 1000);

    std::vector<ScanRecord> next;
    for (int i = 0; i < 100; ++i) next.push_back(rec("T", "/v/" + std::to_string(i)));
    ScanRecordStore::write(store_, next);
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "T"), 100);
    // The rows of the failed batch belong to S, so leftovers written along with this batch would
    // show up here and not in the count of T.
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S"), 1000);
    EXPECT_EQ(paths(store_, "T").front(), "/v/0");
}

TEST_F(ScanRecordStoreTest, CallbackErrorStopsTheStreamAsReadFailed) {
    ScanRecordStore::write(store_, {rec("S", "/a"), rec("S", "/b")});
    int seen = 0;
    try {
        ScanRecordStore::forEachRecord(store_, "S", [&](const ScanRecord&) {
            ++seen;
            throw std::runtime_error("stop");
        });
        // By default this records a failure and returns without throwing, so the handler below
        // cannot swallow it.
        FAIL();
    } catch (const IndexStoreError& e) {
        EXPECT_EQ(e.kind(), IndexStoreError::Kind::readFailed);
    }
    // The second row is never handed to the callback, because the first exception ends the stream.
    EXPECT_EQ(seen, 1);
}

TEST_F(ScanRecordStoreTest, AbandonedScanRefusesWritesAndLosesItsRows) {
    ScanRecordStore::write(store_, {rec("A", "/a"), rec("B", "/b")});
    ScanSummaryStore::writeScanMetadata(store_, "A", dateFromUnix(1, 0), {"/"});
    ScanRecordStore::abandonScan(store_, "A");
    EXPECT_TRUE(ScanRecordStore::isAbandoned(store_, "A"));
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "A"), 0);

    // One abandoned id refuses the whole batch.
    try {
        // The record of the permitted scan comes first, so finding only /b in B afterwards shows
        // that nothing of a refused batch stays.
        ScanRecordStore::write(store_, {rec("B", "/b2"), rec("A", "/a2")});
        FAIL();
    } catch (const IndexStoreError& e) {
        EXPECT_TRUE(isCancelledWrite(e));
    }
    EXPECT_EQ(paths(store_, "B"), std::vector<std::string>{"/b"});
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "A"), 0);
    for (const auto& attempt : std::vector<std::function<void()>>{
             [&] { ScanSummaryStore::writeScanMetadata(store_, "A", dateFromUnix(2, 0), {"/"}); },
             [&] { ScanSummaryStore::markScanComplete(store_, "A", dateFromUnix(2, 0)); },
             [&] {
                 ScanHardLinks::writeHardLinkDuplicates(store_, "A", {{"/x", {1}}});
             },
         }) {
        try {
            attempt();
            FAIL();
        } catch (const IndexStoreError& e) {
            // Start data, completion and hard links are refused in the same way as records: a
            // failed write with a cancellation inside.
            EXPECT_TRUE(isCancelledWrite(e));
        }
    }
}

TEST_F(ScanRecordStoreTest, IndexedSizeCountsEveryRowOnce) {
    ScanRecordStore::write(store_, {rec("S", "/a", 100), rec("S", "/a/b", 20), rec("S", "/ab", 7),
                                    rec("S", "/only/child", 5), rec("T", "/a", 1000)});
    // The path's own row and the rows below it are added: 100 + 20. The row /ab shares only the
    // leading text, and the 1000 bytes of /a belong to another scan.
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "S", "/a"), 120);
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "S", "/a/"), 120);
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "S", "/a//"), 120);
    // A folder without a row of its own still has a size, here that of its one child.
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "S", "/only"), 5);
    // No row at or below the path gives no value, which differs from a size of zero.
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "S", "/missing"), std::nullopt);
    // The root takes in the whole scan: 100 + 20 + 7 + 5.
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "S", "/"), 132);

    // A row for "/" itself is counted once, not once as the path and once
    // more as a member of the range below "/".
    ScanRecordStore::write(store_, {rec("S", "/", 1)});
    EXPECT_EQ(ScanRecordStore::indexedSize(store_, "S", "/"), 133);
}

TEST_F(ScanRecordStoreTest, DeletePathsUnderMatchesLiterally) {
    ScanRecordStore::write(store_, {rec("S", "/x/a_b"), rec("S", "/x/a_b/c"), rec("S", "/x/aXb/c"),
                                    rec("S", "/x/a_bc"), rec("S", "/x/a%b")});
    // Underscore and percent are wildcards in an SQL LIKE pattern, where a_b would also match aXb.
    // Only the path itself and what follows it after a slash may go, so /x/a_bc stays too.
    ScanRecordStore::deletePathsUnder(store_, "/x/a_b", "S");
    EXPECT_EQ(paths(store_, "S"), (std::vector<std::string>{"/x/aXb/c", "/x/a_bc", "/x/a%b"}));
}

TEST_F(ScanRecordStoreTest, ReplaceSubtreeSwapsOnlyThatSubtree) {
    ScanRecordStore::write(store_, {rec("S", "/r"), rec("S", "/r/old"), rec("S", "/r/old/deep"),
                                    rec("S", "/rs"), rec("S", "/q")});
    const auto before = ScanRecordStore::records(store_, "S");
    ScanRecordStore::replaceSubtree(store_, "S", "/r", {rec("S", "/r"), rec("S", "/r/n")});
    const auto after = ScanRecordStore::records(store_, "S");
    std::vector<std::string> got;
    for (const auto& r : after) got.push_back(r.path);
    // Replaced rows are inserted anew and so come after the untouched ones. The path /rs is a
    // neighbour of /r, not a part of it.
    EXPECT_EQ(got, (std::vector<std::string>{"/rs", "/q", "/r", "/r/n"}));
    // The new row for /r is numbered above /q, the largest id before, and does not take over the
    // id of the row it replaces.
    EXPECT_GT(*after[2].id, *before.back().id);
}

TEST_F(ScanRecordStoreTest, BatchUpdates) {
    std::vector<ScanRecord> many;
    for (int i = 0; i < 2500; ++i) many.push_back(rec("S", "/f" + std::to_string(i)));
    ScanRecordStore::write(store_, many);
    std::vector<std::pair<long long, long long>> progress;
    const auto n = ScanRecordStore::batchUpdateCategories(
        store_, "S", 1000, [&](long long d, long long t) { progress.emplace_back(d, t); },
        [](const std::string& p) { return p.ends_with("7") ? std::string("Media") : std::string("Other"); });
    EXPECT_EQ(n, 2500);
    // Progress is reported once before the first batch and once after each. The last step is the
    // remaining 500 rows, so it ends at 2500 and not at 3000.
    EXPECT_EQ(progress, (std::vector<std::pair<long long, long long>>{
                            {0, 2500}, {1000, 2500}, {2000, 2500}, {2500, 2500}}));
    EXPECT_EQ(ScanRecordStore::records(store_, "S")[7].category, "Media");

    progress.clear();
    EXPECT_EQ(ScanRecordStore::batchUpdateCategories(
                  store_, "empty", 1000, [&](long long d, long long t) { progress.emplace_back(d, t); },
                  [](const std::string&) { return std::string("Other"); }),
              0);
    // With nothing to update there is still one report, so a caller that waits for progress hears
    // something.
    EXPECT_EQ(progress, (std::vector<std::pair<long long, long long>>{{0, 0}}));

    std::vector<ScanRecord> ten;
    for (int i = 0; i < 10; ++i) ten.push_back(rec("B", "/b" + std::to_string(i), 0, "old"));
    ScanRecordStore::write(store_, ten);
    const auto updated = ScanRecordStore::batchUpdateBundleIds(
        store_, "B", 4, {}, [](const std::string& p) -> std::optional<std::string> {
            // No value means leave the row as it is, not clear its bundle id: three rows change
            // and the other seven keep the old one. The empty progress function passed above is
            // allowed.
            if (p == "/b1" || p == "/b2" || p == "/b3") return "new";
            return std::nullopt;
        });
    EXPECT_EQ(updated, 3);
    EXPECT_EQ(ScanRecordStore::records(store_, "B", "new").size(), 3u);
    EXPECT_EQ(ScanRecordStore::records(store_, "B", "old").size(), 7u);
}

TEST_F(ScanRecordStoreTest, HardLinkRowsAndDeleteScan) {
    ScanRecordStore::write(store_, {rec("S", "/a")});
    ScanHardLinks::writeHardLinkDuplicates(store_, "S", {});
    // Two paths with the same identifier are two rows.
    ScanHardLinks::writeHardLinkDuplicates(store_, "S", {{"/x", {1, 2}}, {"/y", {1, 2}}});
    auto count = [&] {
        return store_.read([](SQLiteDatabase& db) {
            auto st = db.prepare("SELECT COUNT(*) FROM scan_hardlinks WHERE scanId = 'S'");
            st.step();
            return st.columnInt64(0);
        });
    };
    EXPECT_EQ(count(), 2);
    // Deleting a scan takes its hard link rows along with its records.
    ScanRecordStore::deleteScan(store_, "S");
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(ScanRecordStore::recordCount(store_, "S"), 0);
    EXPECT_TRUE(ScanRecordStore::tableExists(store_, "scan_hardlinks"));
    EXPECT_FALSE(ScanRecordStore::tableExists(store_, "no_such_table"));
}

TEST_F(ScanRecordStoreTest, StoredRootPathsAreCanonicalUniqueAndOutermost) {
    TempDir roots;
    // The expected paths are built from the resolved directory, since the temporary path may
    // itself run through a link.
    const auto real = std::filesystem::canonical(roots.path()).string();
    std::filesystem::create_directories(roots / "a/b");
    std::filesystem::create_symlink(roots / "a", roots / "link");
    EXPECT_TRUE(storedRootPaths(store_, "none").empty());
    // The link with its trailing slash resolves to a, which also encloses a/b, so three entries
    // become one. The /elsewhere paths lose the duplicate and the nested one.
    ScanSummaryStore::writeScanMetadata(store_, "S", dateFromUnix(1, 0),
                                        {real + "/a/b", (roots / "link").string() + "/", "/elsewhere/x",
                                         real + "/a", "/elsewhere/x/y", "/elsewhere/x"});
    EXPECT_EQ(storedRootPaths(store_, "S"), (std::vector<std::string>{real + "/a", "/elsewhere/x"}));
    // The root directory encloses every other path and remains alone.
    ScanSummaryStore::writeScanMetadata(store_, "R", dateFromUnix(1, 0), {"/", "/usr"});
    EXPECT_EQ(storedRootPaths(store_, "R"), std::vector<std::string>{"/"});
}

}  // namespace
}  // namespace velmora
