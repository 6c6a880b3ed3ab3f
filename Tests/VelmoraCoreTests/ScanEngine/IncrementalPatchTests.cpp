/*
 * Exercises the write side of an incremental scan against a real SQLite file: the rows of a base
 * scan "B" are copied to a new scan "N" in id-ranged chunks, and a patch then deletes and inserts
 * rows of "N". The fixture gives both scans their metadata row, and the tests add records and
 * hard-link duplicates by hand, so counts, byte totals and orders can be worked out from the
 * literals. Rows of other scans are mixed in to show that they neither leak into a result nor
 * change. The failure cases fix what survives: a stopped copy keeps its committed chunks, while a
 * failed patch leaves no trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/CancellationError.hpp"
#include "ScanEngine/Incremental/IncrementalScanStore.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

using test::TempDir;
using Pair = ScanHardLinks::Pair;
using Paths = std::vector<std::string>;

// A whole number of seconds, so a date read back from the store can be compared for equality
// without a fraction to lose.
const Date created = Date{std::chrono::seconds{1'700'000'000}};

// The id stays unset, so the database assigns it on insert. Size and allocated size are equal,
// which lets the byte totals below be summed straight from the alloc arguments. Records share the
// identifier {0} unless a test passes one, so a lookup by identifier needs a distinct value.
ScanRecord patchRecord(const std::string& scanId, const std::string& path, std::int64_t alloc,
                  std::optional<std::string> bundleId = std::nullopt, std::uint8_t identifier = 0) {
    ScanRecord r;
    r.path = path;
    r.scanId = scanId;
    r.size = alloc;
    r.allocSize = alloc;
    r.linkCount = 1;
    r.fileResourceIdentifier = {identifier};
    r.bundleId = std::move(bundleId);
    r.category = "documents";
    r.modifiedAt = created;
    return r;
}

class IncrementalPatchTest : public ::testing::Test {
protected:
    // The cursor and outcome writers update a scans row but do not create one, so both scans need
    // their row before a test starts.
    IncrementalPatchTest() {
        ScanSummaryStore::writeScanMetadata(store_, "B", created, {"/a"});
        ScanSummaryStore::writeScanMetadata(store_, "N", created, {"/a"});
    }

    // The paths come in row id order, which is insertion order and not path order; the expected
    // lists below rely on that.
    Paths paths(const std::string& scanId) {
        Paths result;
        for (const auto& r : ScanRecordStore::records(store_, scanId)) result.push_back(r.path);
        return result;
    }

    // Sorted by path, unlike paths(), so the expected lists do not depend on the order of
    // insertion.
    Paths linkPaths(const std::string& scanId) {
        return store_.read([&](SQLiteDatabase& db) {
            Paths result;
            auto st = db.prepare("SELECT path FROM scan_hardlinks WHERE scanId = ? ORDER BY path");
            st.bind(1, scanId);
            while (st.step()) result.push_back(st.columnText(0));
            return result;
        });
    }

    // Declared before the store, so the folder exists when the database is opened and is removed
    // after the store is destroyed.
    TempDir dir_;
    IndexStore store_{dir_ / "index.sqlite"};
};

TEST_F(IncrementalPatchTest, CursorReadsEveryColumnBack) {
    ScanSummaryStore::markScanComplete(store_, "B", created + std::chrono::seconds{5});
    // The event id has its top bit set, so it does not fit a signed 64-bit integer as a positive
    // number; it must still come back unchanged.
    IncrementalScanStore::writeScanCursor(store_, "B", 0x8000'0000'0000'0007ULL, {"U1", "U2"}, "2/0.1.0");
    IncrementalScanStore::writeScanOutcome(store_, "B", ScanMode::Kind::incremental, std::string("A"), 4,
                                           created, {"/a/x"});
    // Written as z, y and expected as y, z: skipped paths come back sorted.
    IncrementalScanStore::writeScanSkippedPaths(store_, "B", {"/a/z", "/a/y"});

    const auto cursor = IncrementalScanStore::scanCursor(store_, "B");
    ASSERT_TRUE(cursor);
    ScanCursor expected{"B",
                        created,
                        created + std::chrono::seconds{5},
                        {"/a"},
                        0x8000'0000'0000'0007ULL,
                        {"U1", "U2"},
                        "2/0.1.0",
                        ScanMode::Kind::incremental,
                        "A",
                        4,
                        created,
                        {"/a/x"},
                        {"/a/y", "/a/z"}};
    // The whole struct is compared, so a column that is dropped, or swapped with another of the
    // same type, fails here.
    EXPECT_EQ(*cursor, expected);

    // A scan still running, with nothing of the bookkeeping written yet.
    const auto fresh = IncrementalScanStore::scanCursor(store_, "N");
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->completedAt);
    EXPECT_FALSE(fresh->fsEventId);
    EXPECT_FALSE(fresh->mode);
    EXPECT_TRUE(fresh->failedPaths.empty());
    // A scan without a row has no cursor at all, which differs from the fresh scan above, whose
    // cursor exists with its fields absent.
    EXPECT_FALSE(IncrementalScanStore::scanCursor(store_, "missing"));
}

TEST_F(IncrementalPatchTest, UnknownModeTextReadsAsAbsentWithTheRestIntact) {
    IncrementalScanStore::writeScanCursor(store_, "B", 9, {}, "f");
    // Raw SQL is needed to store this text, because the writer accepts the mode only as a
    // ScanMode::Kind.
    store_.write([](SQLiteDatabase& db) { db.run("UPDATE scans SET scanMode = 'partial' WHERE scanId = 'B'"); });
    const auto cursor = IncrementalScanStore::scanCursor(store_, "B");
    ASSERT_TRUE(cursor);
    // An unreadable mode costs just the mode: the cursor still exists and its other columns keep
    // their values.
    EXPECT_FALSE(cursor->mode);
    EXPECT_EQ(cursor->fsEventId, 9u);
    EXPECT_EQ(cursor->scanFormat, "f");
    EXPECT_TRUE(cursor->volumeUUIDs.empty());
}

TEST_F(IncrementalPatchTest, RowsAreCopiedInChunksInSourceOrder) {
    // Rows of another scan between the source's rows leave gaps in its ids.
    ScanRecordStore::write(store_, {patchRecord("B", "/a/1", 1, "com.x"), patchRecord("B", "/a/2", 2),
                                    patchRecord("X", "/x/1", 9), patchRecord("B", "/a/3", 3), patchRecord("B", "/a/4", 4, "com.y"),
                                    patchRecord("X", "/x/2", 9), patchRecord("B", "/a/5", 5)});
    // The callback receives the running total of copied rows after a chunk, not the size of that
    // chunk.
    std::vector<long long> reported;
    // The 3 is a span of row ids, not a number of rows to copy. The result counts five rows, of
    // which two (/a/1 and /a/4) carry a bundle id.
    const auto copy = IncrementalScanStore::copyScanRows(store_, "B", "N", 3,
                                                         [&](long long rows) { reported.push_back(rows); });
    EXPECT_EQ(copy, (IncrementalScanStore::RowCopy{5, 2}));
    // Ids 1-3, 4-6 and 7: the chunks hold 2, 2 and 1 of the source's rows.
    EXPECT_EQ(reported, (std::vector<long long>{2, 4, 5}));
    auto copied = ScanRecordStore::records(store_, "N");
    auto source = ScanRecordStore::records(store_, "B");
    ASSERT_EQ(copied.size(), source.size());
    for (std::size_t i = 0; i < copied.size(); ++i) {
        // The copies get new ids above the last source id. Id and scan id are then set back to the
        // source's, so the comparison covers the remaining fields and, by index, the order.
        EXPECT_GT(*copied[i].id, *source.back().id);
        copied[i].id = source[i].id;
        copied[i].scanId = "B";
        EXPECT_EQ(copied[i], source[i]);
    }
    EXPECT_EQ(paths("B").size(), 5u);
}

// The chunks' rows are gathered in memory while the copy runs; afterwards,
// however it ended, the writer has its default store back, and the probe
// table that the store change dropped is made again when next needed.
TEST_F(IncrementalPatchTest, ACopyGathersItsChunksInMemoryAndGivesTheWriterItsStoreBack) {
    ScanRecordStore::write(store_, {patchRecord("B", "/a/1", 1, std::nullopt, 7), patchRecord("B", "/a/2", 2),
                                    patchRecord("B", "/a/3", 3)});
    const auto tempStore = [&] {
        long long value = -1;
        store_.pool().withWriter([&](SQLiteDatabase& db) {
            auto st = db.prepare("PRAGMA temp_store");
            if (st.step()) value = st.columnInt64(0);
        });
        return value;
    };
    // Looks up identifier {7}, which only /a/1 carries, so a working probe finds exactly one row.
    const auto probe = [&] {
        return IncrementalScanStore::entries(store_, "B", {std::vector<std::uint8_t>{7}}).size();
    };
    // Probing before the copy makes sure the probe table already exists when the copy changes the
    // store; without this call its loss and remaking would go untested.
    EXPECT_EQ(probe(), 1u);
    std::vector<long long> during;
    // The ids 1 to 3 in spans of 2 make two chunks, so the setting is read twice while the copy is
    // running.
    IncrementalScanStore::copyScanRows(store_, "B", "N", 2, [&](long long) { during.push_back(tempStore()); });
    EXPECT_EQ(during, (std::vector<long long>{2, 2}));  // MEMORY
    EXPECT_EQ(tempStore(), 0);                          // DEFAULT
    EXPECT_EQ(probe(), 1u);

    // The callback throws after the first chunk, so the setting has to be restored on the
    // exception path too.
    EXPECT_THROW(IncrementalScanStore::copyScanRows(store_, "B", "M", 2, [](long long) { throw CancellationError(); }),
                 CancellationError);
    EXPECT_EQ(tempStore(), 0);
    EXPECT_EQ(probe(), 1u);
}

TEST_F(IncrementalPatchTest, CopyOfAnEmptyScanWritesNothing) {
    bool called = false;
    // With no source rows there is no chunk to report, so the callback is not called even once.
    EXPECT_EQ(IncrementalScanStore::copyScanRows(store_, "B", "N", 100, [&](long long) { called = true; }),
              (IncrementalScanStore::RowCopy{0, 0}));
    EXPECT_FALSE(called);
    EXPECT_TRUE(paths("N").empty());
}

TEST_F(IncrementalPatchTest, CopyStopsAtAThrowingCallbackOrAnAbandonedDestination) {
    ScanRecordStore::write(store_, {patchRecord("B", "/a/1", 1), patchRecord("B", "/a/2", 2), patchRecord("B", "/a/3", 3)});
    // The first chunk covers ids 1 and 2 and is committed before the callback hears of it. The
    // throw therefore keeps those two rows and stops the copy before /a/3.
    EXPECT_THROW(IncrementalScanStore::copyScanRows(store_, "B", "N", 2,
                                                    [](long long) { throw CancellationError(); }),
                 CancellationError);
    EXPECT_EQ(paths("N"), (Paths{"/a/1", "/a/2"}));  // the committed chunk stays

    store_.markAbandoned("N");
    // Both copy functions report an abandoned destination as a cancellation, unlike
    // applyIncrementalPatch, which throws an IndexStoreError for it. A caller has to expect both
    // types.
    EXPECT_THROW(IncrementalScanStore::copyScanRows(store_, "B", "N", 2, {}), CancellationError);
    EXPECT_THROW(IncrementalScanStore::copyHardLinkDuplicates(store_, "B", "N"), CancellationError);
    EXPECT_EQ(paths("N").size(), 2u);
}

TEST_F(IncrementalPatchTest, HardLinkDuplicatesAreCopied) {
    ScanHardLinks::writeHardLinkDuplicates(store_, "B", {{"/a/l1", {1}}, {"/a/l2", {2}}});
    // The duplicate of another scan shows that the copy filters by the source scan.
    ScanHardLinks::writeHardLinkDuplicates(store_, "X", {{"/x/l", {3}}});
    IncrementalScanStore::copyHardLinkDuplicates(store_, "B", "N");
    EXPECT_EQ(linkPaths("N"), (Paths{"/a/l1", "/a/l2"}));
}

TEST_F(IncrementalPatchTest, PatchDeletesSubtreesAndPathsAndCountsWhatItRemoved) {
    // /a/bc and /a/b.txt begin with the text /a/b without lying in that folder, so a prefix match
    // that left out the slash would delete them.
    ScanRecordStore::write(store_, {patchRecord("N", "/a/b", 1), patchRecord("N", "/a/b/c", 10, "com.c"),
                                    patchRecord("N", "/a/b/c/d", 20), patchRecord("N", "/a/bc", 40), patchRecord("N", "/a/b.txt", 80),
                                    patchRecord("N", "/a/e", 160, "com.e"), patchRecord("N", "/a/f", 320),
                                    patchRecord("B", "/a/b/c", 640)});
    ScanHardLinks::writeHardLinkDuplicates(store_, "N",
                                           {{"/a/b/l", {1}}, {"/a/bl", {2}}, {"/a/f2", {3}}, {"/a/g", {4}}});
    auto fresh = patchRecord("N", "/a/b/new", 5);
    fresh.id = 1;  // the database gives the inserted row a new id
    // A subtree means the rows below the path, so the row of /a/b itself stays. Removed are /a/b/c
    // (10), /a/b/c/d (20) and /a/e (160): three rows, 190 bytes, and two bundle ids, com.c and
    // com.e. The inserted record is not part of these totals.
    const auto totals = IncrementalScanStore::applyIncrementalPatch(store_, "N", {"/a/b"}, {"/a/e", "/a/b/c"},
                                                                    {fresh}, {"/a/g"}, {{"/a/h", {5}}});
    // /a/b/c lies in the subtree as well and is counted once.
    EXPECT_EQ(totals, (IncrementalScanStore::PatchTotals{3, 190, 2}));
    EXPECT_EQ(paths("N"), (Paths{"/a/b", "/a/bc", "/a/b.txt", "/a/f", "/a/b/new"}));
    // /a/b/l goes with the subtree and /a/g by its own entry, /a/h is inserted, and /a/bl survives
    // as a mere prefix match.
    EXPECT_EQ(linkPaths("N"), (Paths{"/a/bl", "/a/f2", "/a/h"}));
    EXPECT_EQ(paths("B"), (Paths{"/a/b/c"}));
}

TEST_F(IncrementalPatchTest, ANewHardLinkRowReplacesTheRecordAtItsPath) {
    // A path that stops being the record of its file must not keep a record
    // row beside its new duplicate row: the bytes would count twice.
    ScanRecordStore::write(store_, {patchRecord("N", "/a/old", 100, std::nullopt, 7), patchRecord("N", "/a/z", 1)});
    auto chosen = patchRecord("N", "/a/new", 100, std::nullopt, 7);
    chosen.linkCount = 2;
    // No path is listed for deletion. The record at /a/old goes solely because a new duplicate row
    // takes its path, and its 100 bytes still count as removed.
    const auto totals = IncrementalScanStore::applyIncrementalPatch(store_, "N", {}, {}, {chosen}, {},
                                                                    {{"/a/old", {7}}});
    EXPECT_EQ(totals, (IncrementalScanStore::PatchTotals{1, 100, 0}));
    EXPECT_EQ(paths("N"), (Paths{"/a/z", "/a/new"}));
    EXPECT_EQ(linkPaths("N"), (Paths{"/a/old"}));
}

TEST_F(IncrementalPatchTest, RootSubtreeKeepsOnlyTheRootRowAndEmptyPatchOnlyInvalidatesCaches) {
    ScanRecordStore::write(store_, {patchRecord("N", "/", 1), patchRecord("N", "/a", 2), patchRecord("N", "/a/b", 4)});
    // Reading the statistics stores a row in scan_stats, which gives the patch something to
    // invalidate.
    EXPECT_FALSE(ScanSummaryStore::scanStats(store_, {"N"}).empty());
    const auto cached = [&] {
        return store_.read([](SQLiteDatabase& db) {
            auto st = db.prepare("SELECT COUNT(*) FROM scan_stats WHERE scanId = 'N'");
            st.step();
            return st.columnInt64(0);
        });
    };
    ASSERT_EQ(cached(), 1);
    // The patch deletes and inserts nothing and its totals are zero, yet the cached statistics row
    // is dropped.
    EXPECT_EQ(IncrementalScanStore::applyIncrementalPatch(store_, "N", {}, {}, {}, {}, {}),
              (IncrementalScanStore::PatchTotals{}));
    EXPECT_EQ(cached(), 0);
    EXPECT_EQ(paths("N").size(), 3u);

    // The rows below "/" are /a (2) and /a/b (4), so two rows and 6 bytes go while the root's own
    // row stays.
    EXPECT_EQ(IncrementalScanStore::applyIncrementalPatch(store_, "N", {"/"}, {}, {}, {}, {}),
              (IncrementalScanStore::PatchTotals{2, 6, 0}));
    EXPECT_EQ(paths("N"), (Paths{"/"}));
}

TEST_F(IncrementalPatchTest, AFailedPatchLeavesEverythingAsItWas) {
    ScanRecordStore::write(store_, {patchRecord("N", "/a/b", 1), patchRecord("N", "/a/b/c", 2)});
    ScanHardLinks::writeHardLinkDuplicates(store_, "N", {{"/a/b/l", {1}}});
    // The trigger refuses one particular path, so the failure comes from inside the patch's own
    // insert.
    store_.write([](SQLiteDatabase& db) {
        db.execute(
            "CREATE TRIGGER refuse BEFORE INSERT ON scan_records WHEN NEW.path = '/a/bad' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    });
    // Naming /a/b both as a subtree and as a path would delete both records. Finding them, and the
    // duplicate row, afterwards shows that the deletions and the insert stand or fall together.
    EXPECT_THROW(IncrementalScanStore::applyIncrementalPatch(store_, "N", {"/a/b"}, {"/a/b"},
                                                             {patchRecord("N", "/a/bad", 1)}, {}, {}),
                 IndexStoreError);
    EXPECT_EQ(paths("N"), (Paths{"/a/b", "/a/b/c"}));
    EXPECT_EQ(linkPaths("N"), (Paths{"/a/b/l"}));

    store_.markAbandoned("N");
    try {
        // The subtree does hold a row, so a patch that went through would show in the count below.
        IncrementalScanStore::applyIncrementalPatch(store_, "N", {"/a/b"}, {}, {}, {}, {});
        FAIL() << "the patch of an abandoned scan was written";
    } catch (const IndexStoreError& error) {
        EXPECT_EQ(error.kind(), IndexStoreError::Kind::writeFailed);
    }
    EXPECT_EQ(paths("N").size(), 2u);
}

TEST_F(IncrementalPatchTest, ReplacedRowsAreEachRowBelowASubtreeOrAtAPathOnceWhetherLookedUpOrReadBefore) {
    // Folders of 50 files; the other scan holds the same paths.
    std::vector<ScanRecord> rows;
    // This makes 180 folders. A row of "B" has the allocated size i + 1, so its size can be
    // checked against its file name, while rows of "N" have size 1 and would be noticed if they
    // were returned by mistake.
    for (int i = 0; i < 9000; ++i) {
        const std::string path = "/a/d" + std::to_string(i / 50) + "/f" + std::to_string(i);
        rows.push_back(patchRecord("B", path, i + 1));
        if (i % 7 == 0) rows.push_back(patchRecord("N", path, 1));
    }
    store_.write([&](SQLiteDatabase& db) { ScanRecordStore::insert(db, rows); });
    const Paths subtrees{"/a/d3", "/a/d100"};
    // The children of every third folder read before, as a relisting reads them.
    std::vector<IncrementalScanStore::ReplacedRow> read;
    // The folders read are the multiples of three, so subtree d3 is among them and d100 is not:
    // one subtree is known beforehand and the other has to be looked up.
    for (int folder = 0; folder < 180; folder += 3) {
        for (auto& child : IncrementalScanStore::childEntries(store_, "B", "/a/d" + std::to_string(folder))) {
            read.push_back(std::move(child.row));
        }
    }
    ASSERT_EQ(read.size(), 60U * 50U);
    for (const std::size_t count : {0U, 10U, 4100U, 9001U}) {
        // Every other path, a path twice, paths inside the subtrees, paths no row holds.
        Paths lookedUp;
        // For count 10 this yields f0, f2, f4, f6, f10, f12, f14, f16 and two paths without a row.
        // None of them lies in a subtree, so 8 rows join the 50 + 50 of the subtrees and 108 are
        // expected. For count 9001 the file number wraps at i = 4500, back to f0, so many paths
        // repeat.
        for (std::size_t i = 0; lookedUp.size() < count; ++i) {
            lookedUp.push_back(i % 5 == 4 ? "/a/none" + std::to_string(i)
                                          : "/a/d" + std::to_string((2 * i) / 50 % 180) + "/f" +
                                                std::to_string((2 * i) % 9000));
        }
        if (!lookedUp.empty()) lookedUp.push_back(lookedUp.front());
        std::map<std::string, bool> wanted;  // by path
        for (const auto& path : lookedUp) wanted[path] = true;
        std::vector<std::pair<std::int64_t, std::string>> expected;
        // The expected rows come from a plain pass over all records of the scan, independent of
        // the lookups under test; a row that is both below a subtree and named by a path is added
        // once.
        for (const auto& r : ScanRecordStore::records(store_, "B")) {
            const bool below = r.path.starts_with("/a/d3/") || r.path.starts_with("/a/d100/");
            if (below || wanted.contains(r.path)) expected.emplace_back(*r.id, r.path);
        }
        std::sort(expected.begin(), expected.end());

        // Rows handed in beforehand may change how the answer is found but not the answer, so both
        // runs are held to the same list, ordered by row id.
        for (const bool readBefore : {false, true}) {
            const auto replaced = IncrementalScanStore::replacedRows(
                store_, "B", subtrees, lookedUp, readBefore ? read : std::vector<IncrementalScanStore::ReplacedRow>{});
            std::vector<std::pair<std::int64_t, std::string>> got;
            for (const auto& row : replaced) got.emplace_back(row.id, row.path);
            EXPECT_EQ(got, expected) << count << " paths, read before: " << readBefore;
            for (const auto& row : replaced) {
                // The digits after the last 'f' are the file number, so /a/d3/f150 must have the
                // size 151.
                EXPECT_EQ(row.allocSize, std::stoll(row.path.substr(row.path.rfind('f') + 1)) + 1) << row.path;
            }
        }
    }
}

}  // namespace
}  // namespace velmora
