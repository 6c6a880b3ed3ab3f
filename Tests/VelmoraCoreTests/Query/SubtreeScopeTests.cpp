/*
 * Exercises how rows below a folder are found in scan_records and what date queries make of them.
 * A SubtreeScope turns a folder into a half-open path range and picks one of two indexes by the
 * number of rows below it; FileRowStream then reads the files of that range, through a handler or
 * a sink. Most scope tests build the same scope in two ways and require equal bounds and equal
 * rows, since the index may change speed but never the result. The later tests cover cutting
 * folder keys out of paths, stored scan roots, and the presence and extent of dates. The database
 * tests work on the store and scanId of the fixture.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "DateRange/DateRangeQueries.hpp"
#include "DateRange/FileRowStream.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "IndexStore/StoredRootPaths.hpp"
#include "Platform/ColumnBytes.hpp"
#include "Platform/SQLiteRowSink.hpp"
#include "QueryFixture.hpp"

namespace velmora {
namespace {

using test::QueryFixture;
using test::QueryRow;

// Adds to the query fixture a shortcut for building scopes and a fast way to fill a folder with
// very many rows.
class SubtreeScopeTest : public QueryFixture {
protected:
    // Passes no known row count, so the scope has to count the rows itself. Other tests use this
    // result as the reference for scopes made with a count.
    SubtreeScope scopeOf(const std::string& root) {
        return store->read([&](SQLiteDatabase& db) { return SubtreeScope::of(db, scanId, root); });
    }
    // `count` rows below /big through one statement (fast even with millions).
    void insertBelowBig(long long count) { insertBelow("/big", count); }
    // The same below any folder; every second row a folder.
    void insertBelow(const std::string& folder, long long count) {
        // The recursive part numbers the rows 0 to count - 1, and i % 2 becomes isDirectory: a
        // count of 10 gives files f0, f2, f4, f6, f8 and folders f1, f3, f5, f7, f9. The first
        // SELECT yields its row before the limit is tested, so a count of 0 would still insert f0.
        // The values are bound in the order count, folder, scanId.
        store->write([&](SQLiteDatabase& db) {
            db.run("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?)"
                   " INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount,"
                   " mayShareBlocks, modifiedAt, isDirectory, isRegularFile, scanId)"
                   " SELECT ? || '/f' || i, x'01', 1, 1, 1, 0, '2024-01-01 00:00:00.000', i % 2, 1, ? FROM n",
                   count, folder, std::string(scanId));
        });
    }
};

TEST_F(SubtreeScopeTest, BoundsOfRootsAndTrailingSlashes) {
    insert({{"/Users/me", 0, {}, true},
            {"/Users/me/a", 1},
            {"/Users/me0", 2},
            {"/Users/me-old/x", 3},
            {"/Users/me/sub/b", 4}});
    const auto root = scopeOf("/");
    EXPECT_EQ(root.lowerBound, "/");
    // "0" is the character right after "/" in ASCII, so the range from "/" up to but excluding "0"
    // holds every path that starts with a slash.
    EXPECT_EQ(root.upperBound, "0");
    EXPECT_EQ(scopeOf(""), root);
    const auto me = scopeOf("/Users/me");
    EXPECT_EQ(me, scopeOf("/Users/me/"));
    EXPECT_EQ(me.lowerBound, "/Users/me/");
    // The trailing slash of the lower bound is raised to "0". "/Users/me0" equals this bound and
    // is shut out because the comparison is path < upper; "/Users/me-old/x" sorts before
    // "/Users/me/" because "-" comes before "/".
    EXPECT_EQ(me.upperBound, "/Users/me0");
    EXPECT_EQ(me.indexName, "idx_scan_records_scanId_path");

    // Only the descendants fall inside: not the folder, not /Users/me0 or /Users/me-old.
    std::vector<std::string> paths;
    store->read([&](SQLiteDatabase& db) {
        FileRowStream::streamFiles(db, scanId, "/Users/me", "path, allocSize", std::nullopt,
                                   [&](const SQLiteStatement& row) { paths.push_back(row.columnText(0)); });
    });
    // Sorted so that the check covers which rows arrive, not their order.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/Users/me/a", "/Users/me/sub/b"}));
}

TEST_F(SubtreeScopeTest, IndexSwitchesAt250000Rows) {
    // One row short of the switch, so the single row added below decides the index.
    insertBelowBig(249'999);
    EXPECT_EQ(scopeOf("/big").indexName, "idx_scan_records_scanId_path");
    insertBelowBig(1);  // a second /big/f0: 250,000 rows, files and folders together
    EXPECT_EQ(scopeOf("/big").indexName, "idx_scan_records_scanId");
    // What counts is the number of rows below the folder asked about, not the size of the scan:
    // this folder has none, while the table now holds 250,000.
    EXPECT_EQ(scopeOf("/nothing").indexName, "idx_scan_records_scanId_path");
}

TEST_F(SubtreeScopeTest, AKnownLargeSubtreeTakesTheScanIndexWithoutCountingAndStreamsTheSameRows) {
    // Three rows lie below /r: two files and the folder /r/sub. /r0 sits exactly on the upper
    // bound and /s/c lies beyond it.
    insert({{"/r", 0, {}, true}, {"/r/a", 10}, {"/r/sub", 0, {}, true}, {"/r/sub/b", 20}, {"/r0", 30}, {"/s/c", 40}});
    // Asks for "/r/" while the references use "/r", so the equalities below also need the trailing
    // slash to make no difference.
    const auto scopeKnowing = [&](std::int64_t rows) {
        return store->read([&](SQLiteDatabase& db) { return SubtreeScope::of(db, scanId, "/r/", rows); });
    };
    // Below the threshold the rows are counted as without a count.
    EXPECT_EQ(scopeKnowing(0), scopeOf("/r"));
    // The last count that is not taken at its word. The three real rows are counted instead, and
    // the path index is chosen.
    EXPECT_EQ(scopeKnowing(SubtreeScope::largeSubtreeRows - 1), scopeOf("/r"));
    EXPECT_EQ(scopeOf("/r").indexName, SubtreeScope::scanPathIndex);
    // From it on the scan index, with the same bounds.
    const auto large = scopeKnowing(SubtreeScope::largeSubtreeRows);
    // With only three rows below /r, a count of the table could not lead here; the number passed
    // in was believed.
    EXPECT_EQ(large.indexName, SubtreeScope::scanIndex);
    EXPECT_EQ(large.lowerBound, scopeOf("/r").lowerBound);
    EXPECT_EQ(large.upperBound, scopeOf("/r").upperBound);

    // Either index, the scope's stream holds the rows the folder's stream holds.
    const auto streamed = [&](const std::optional<SubtreeScope>& scope) {
        // Without a scope this goes through the overload that takes the folder and finds a scope
        // by itself; with one it uses the index named in that scope.
        std::vector<std::string> paths;
        store->read([&](SQLiteDatabase& db) {
            const auto add = [&](const SQLiteStatement& row) { paths.push_back(row.columnText(0)); };
            if (scope) {
                FileRowStream::streamFiles(db, scanId, *scope, "path", std::nullopt, add);
            } else {
                FileRowStream::streamFiles(db, scanId, std::string("/r"), "path", std::nullopt, add);
            }
        });
        std::sort(paths.begin(), paths.end());
        return paths;
    };
    // Files only: /r/sub is inside the range but is a folder.
    const std::vector<std::string> below{"/r/a", "/r/sub/b"};
    EXPECT_EQ(streamed(std::nullopt), below);
    EXPECT_EQ(streamed(large), below);
    EXPECT_EQ(streamed(scopeKnowing(0)), below);
}

TEST_F(SubtreeScopeTest, AFolderTheRollupMayShareWithAnotherIsCountedDespiteALargeCount) {
    // Siblings whose names compose alike share one rollup node: its count
    // says nothing about the rows of either name alone.
    struct Case {
        std::string few;   // 10 rows, the path investigated
        std::string many;  // largeSubtreeRows rows
    };
    // The two names of a pair look alike but differ in their bytes, so their path ranges do not
    // overlap. "e" with U+0301 is three bytes in UTF-8 and U+00E9 is two. The first two cases swap
    // the roles, so that neither spelling is favoured.
    const std::vector<Case> cases{
        {"/m/Cafe\u0301", "/m/Caf\u00e9"},  // decomposed and composed
        {"/p/Caf\u00e9", "/p/Cafe\u0301"},
        {"/n/Kit", "/n/\u212Ait"},  // the Kelvin sign composes to K
    };
    // All pairs are inserted before anything is checked, so each folder is looked up among the
    // rows of the others.
    for (const auto& c : cases) {
        insertBelow(c.few, 10);
        insertBelow(c.many, SubtreeScope::largeSubtreeRows);
    }
    for (const auto& c : cases) {
        // A count the shared node can give: the files of both names.
        const std::int64_t rollupFiles = SubtreeScope::largeSubtreeRows;
        std::vector<std::string> paths;
        const auto scope = store->read([&](SQLiteDatabase& db) {
            // The count passed in is large enough to choose the scan index if it were believed,
            // yet only 10 rows lie below this path.
            auto made = SubtreeScope::of(db, scanId, c.few, rollupFiles);
            FileRowStream::streamFiles(db, scanId, made, "path", std::nullopt,
                                       [&](const SQLiteStatement& row) { paths.push_back(row.columnText(0)); });
            return made;
        });
        EXPECT_EQ(scope, scopeOf(c.few)) << c.few;
        EXPECT_EQ(scope.indexName, SubtreeScope::scanPathIndex) << c.few;
        // The few files, all of them, in path order.
        std::vector<std::string> expected;
        // Even numbers are the files, see insertBelow: f0, f2, f4, f6 and f8.
        for (int i = 0; i < 10; i += 2) expected.push_back(c.few + "/f" + std::to_string(i));
        std::sort(expected.begin(), expected.end());
        // The streamed paths are compared unsorted on purpose: the scan and path index hands them
        // over in path order, and another index could break that.
        EXPECT_EQ(paths, expected) << c.few;
        // The crowded sibling is counted too and takes the scan index.
        EXPECT_EQ(store->read([&](SQLiteDatabase& db) { return SubtreeScope::of(db, scanId, c.many, rollupFiles); }),
                  scopeOf(c.many))
            << c.many;
        EXPECT_EQ(scopeOf(c.many).indexName, SubtreeScope::scanIndex) << c.many;
    }
}

TEST_F(SubtreeScopeTest, StreamFilesBindsExtraValuesAndSkipsFolders) {
    // Each row but /r/b fails one part of the query: /r/a is too small, /r/c has another category,
    // /r/d is a folder and /s/e lies outside /r. That leaves one row and the sum 20.
    insert({{"/r", 0, {}, true},
            {"/r/a", 10, "Media"},
            {"/r/b", 20, "Media"},
            {"/r/c", 30, "Apps"},
            {"/r/d", 40, "Media", true},
            {"/s/e", 50, "Media"}});
    // The same path in another scan. If the scanId were not applied, its 99 would pass the size
    // condition and spoil the sum.
    insert({{"/r/a", 99, "Media"}}, "scan-B");
    std::int64_t sum = 0;
    int rows = 0;
    store->read([&](SQLiteDatabase& db) {
        FileRowStream::streamFiles(db, scanId, "/r", "allocSize, path",
                                   FileRowStream::Condition{"category = ? AND allocSize >= ?", {std::string("Media"), 15}},
                                   [&](const SQLiteStatement& row) {
                                       sum += row.columnInt64(0);
                                       ++rows;
                                   });
    });
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(sum, 20);
    // Pins the order of the placeholders: scanId, then those of the extra condition, then the two
    // path bounds. Values have to be bound in that same order, or a category would be compared
    // with a path.
    EXPECT_EQ(FileRowStream::statementText("allocSize", FileRowStream::Condition{"category = ?", {}}, true,
                                           "idx_scan_records_scanId_path"),
              "    SELECT allocSize FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
              "    WHERE scanId = ? AND isDirectory = 0 AND category = ? AND path >= ? AND path < ?");

    // A handler's error stops the read and reaches the caller as readFailed.
    int seen = 0;
    // No folder is given, so the whole scan is read. It has four files, and the count of 1 shows
    // that none was handed over after the throw.
    EXPECT_THROW(store->read([&](SQLiteDatabase& db) {
        FileRowStream::streamFiles(db, scanId, std::nullopt, "path", std::nullopt, [&](const SQLiteStatement&) {
            ++seen;
            throw std::runtime_error("stop");
        });
    }),
                 IndexStoreError);
    EXPECT_EQ(seen, 1);
}

// Gathers path, size and the two dates of each row as one text.
class TextSink : public SQLiteRowSink {
public:
    // The values come in the order of the selected columns, so this fits only "path, allocSize,
    // addedAt, modifiedAt". SQLite lends the bytes for the duration of the call, therefore they
    // are copied into strings before it returns.
    bool row(sqlite3_value** values) override {
        // SQL NULL is written out as a word, so a missing date cannot pass for an empty text.
        const auto text = [](std::optional<std::string_view> bytes) {
            return bytes ? std::string(*bytes) : std::string("NULL");
        };
        rows.push_back(text(valueBytes(values[0])) + " " + std::to_string(sqlite3_value_int64(values[1])) + " " +
                       text(valueBytes(values[2])) + " " + text(valueBytes(values[3])));
        return true;
    }
    std::vector<std::string> rows;
};

TEST_F(SubtreeScopeTest, SinkFilesHandsTheRowsStreamFilesHandsThroughEitherIndex) {
    insert({{"/r", 0, {}, true},
            {"/r/a", 10, "Media", false, "2024-02-01 00:00:00.000"},
            {"/r/sub", 0, {}, true},
            {"/r/sub/b", 20, "Media", false, std::nullopt, "2023-05-06 07:08:09.010"},
            {"/r/sub/c", 30},
            {"/r0", 40},
            {"/r-x/d", 50},
            {"/s/e", 60}});
    insert({{"/r/a", 99}}, "scan-B");
    // Formats each row exactly as TextSink does, so the results of both ways of reading can be
    // compared as plain strings. Change one format and the other has to follow.
    const auto streamed = [&](const SubtreeScope& scope) {
        std::vector<std::string> rows;
        store->read([&](SQLiteDatabase& db) {
            FileRowStream::streamFiles(db, scanId, scope, "path, allocSize, addedAt, modifiedAt", std::nullopt,
                                       [&](const SQLiteStatement& row) {
                                           const auto text = [&](int column) {
                                               const auto bytes = columnBytes(row, column);
                                               return bytes ? std::string(*bytes) : std::string("NULL");
                                           };
                                           rows.push_back(text(0) + " " + std::to_string(row.columnInt64(1)) +
                                                          " " + text(2) + " " + text(3));
                                       });
        });
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // sinkFiles also reports whether the read ran to its end; a partial read fails here even if
    // its rows look right.
    const auto sunk = [&](const SubtreeScope& scope) {
        TextSink sink;
        EXPECT_TRUE(store->read([&](SQLiteDatabase& db) {
            return FileRowStream::sinkFiles(db, scanId, scope, "path, allocSize, addedAt, modifiedAt", sink);
        }));
        std::sort(sink.rows.begin(), sink.rows.end());
        return sink.rows;
    };
    // Rows that name no modification date get the fixture's default, 2024-01-01, as /r/a and
    // /r/sub/c show. /r/sub/b has no added date and a modification date of its own.
    const std::vector<std::string> below{"/r/a 10 2024-02-01 00:00:00.000 2024-01-01 00:00:00.000",
                                         "/r/sub/b 20 NULL 2023-05-06 07:08:09.010",
                                         "/r/sub/c 30 NULL 2024-01-01 00:00:00.000"};
    const auto counted = scopeOf("/r");
    // The large count is only claimed; it brings in the scan index without inserting that many
    // rows.
    const auto large =
        store->read([&](SQLiteDatabase& db) { return SubtreeScope::of(db, scanId, "/r", SubtreeScope::largeSubtreeRows); });
    // Without this the loop below could run twice over the same index and prove nothing about the
    // other.
    ASSERT_EQ(large.indexName, SubtreeScope::scanIndex);
    for (const auto& scope : {counted, large}) {
        EXPECT_EQ(sunk(scope), below) << scope.indexName;
        EXPECT_EQ(streamed(scope), below) << scope.indexName;
    }
    // A folder without rows: nothing handed over, the read complete.
    EXPECT_TRUE(sunk(scopeOf("/nothing")).empty());
}

TEST(FolderKeyEnd, Cases) {
    const std::string prefix = "/Users/me/";
    struct Case {
        std::string path;
        int depth;
        std::optional<size_t> end;
    };
    // The result is the length of the key, the closing slash left out. The prefix has 10
    // characters and "Documents" fills 10 to 18, so depth 1 ends at 19. For depth 2 the "x" at 20
    // gives 21; a doubled slash moves it to 22 and does not count as a level. A path that ends
    // before something follows the folder has no key.
    const std::vector<Case> cases{
        {"/Users/me/Documents/a.txt", 1, 19},
        {"/Users/me/a.txt", 1, std::nullopt},
        {"/Users/me/Documents/", 1, std::nullopt},
        {"/Users/me/Documents/x/y", 2, 21},
        {"/Users/me/Documents//x/y", 2, 22},
        {"/Users/me/", 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateRangeQueries::folderKeyEnd(c.path, prefix.size(), c.depth), c.end) << c.path << " " << c.depth;
}

// The folder that holds a file, cut at the depth: a file directly in the
// root is held by the root itself, "/" included.
TEST(HoldingFolderKeyEnd, Cases) {
    struct Case {
        std::string prefix;
        std::string path;
        int depth;
        std::optional<size_t> end;
    };
    // Unlike folderKeyEnd, a path with fewer folders than the depth gives the deepest one it has:
    // /Users/me/Documents/a.txt at depth 2 still ends at 19. A file directly in the root gives 9,
    // "/Users/me" without its slash, while the root "/" keeps its only character and gives 1. The
    // root path itself has no holding folder.
    const std::vector<Case> cases{
        {"/Users/me/", "/Users/me/a.txt", 1, 9},
        {"/Users/me/", "/Users/me/a.txt", 2, 9},
        {"/Users/me/", "/Users/me/Documents/a.txt", 1, 19},
        {"/Users/me/", "/Users/me/Documents/a.txt", 2, 19},
        {"/Users/me/", "/Users/me/Documents/x/y", 1, 19},
        {"/Users/me/", "/Users/me/Documents/x/y/z", 2, 21},
        {"/Users/me/", "/Users/me/", 1, std::nullopt},
        {"/", "/x", 1, 1},
        {"/", "/var/log/x", 1, 4},
        {"/", "/", 1, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateRangeQueries::holdingFolderKeyEnd(c.path, c.prefix.size(), c.depth), c.end)
            << c.path << " " << c.depth;
}

TEST_F(SubtreeScopeTest, StoredRootPathsDropRepeatsEmptyLinesAndNestedRoots) {
    // In the last case the trailing slash has to go before repeats are looked for; otherwise
    // "/Users/me/" and "/Users/me" would count as two roots.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases{
        {{"/Users/me", "/Users/me/Projects", "/Volumes/Data"}, {"/Users/me", "/Volumes/Data"}},
        {{"/", "/Users"}, {"/"}},
        {{"/Users/me/", "", "/Users/me"}, {"/Users/me"}},
    };
    for (const auto& [stored, expected] : cases) {
        // Each round writes under the same scanId and replaces the roots of the round before. If
        // they piled up, the "/" of the second case would remain in the third.
        ScanSummaryStore::writeScanMetadata(*store, scanId, Date{}, stored);
        EXPECT_EQ(storedRootPaths(*store, scanId), expected);
    }
    EXPECT_TRUE(storedRootPaths(*store, "no-such-scan").empty());
}

TEST_F(SubtreeScopeTest, HasAddedDatesLooksAtTheFirstAndLast2000Files) {
    // A scan without any rows answers false as well.
    EXPECT_FALSE(DateRangeQueries::hasAddedDates(*store, scanId));
    std::vector<QueryRow> rows;
    for (int i = 0; i < 4100; ++i) {
        QueryRow row{"/f" + std::to_string(i), 1};
        // With 4100 files the two ends cover 0 to 1999 and 2100 to 4099, so 2050 falls in the gap
        // and goes unseen. First and last mean order of insertion here: sorted as text, /f2050
        // would be about the 1170th path and would be found.
        if (i == 2050) row.addedAt = "2024-01-01 00:00:00.000";
        rows.push_back(row);
    }
    insert(rows);
    EXPECT_FALSE(DateRangeQueries::hasAddedDates(*store, scanId));
    // Becomes the newest row and so lies within the last 2000.
    insert({{"/late", 1, {}, false, "2024-01-01 00:00:00.000"}});
    EXPECT_TRUE(DateRangeQueries::hasAddedDates(*store, scanId));
}

TEST_F(SubtreeScopeTest, DateExtentOfScanAndFolder) {
    using namespace std::chrono;
    // Nothing inserted yet: no extent, rather than one with made-up ends.
    EXPECT_EQ(DateRangeQueries::dateExtent(*store, scanId, FileDateField::modified, std::nullopt), std::nullopt);
    // Two rows are there to be ignored. /a/y carries the distant past as its modification date,
    // and /a/dir is a folder; either would pull the start of the extent back before 2023 if it
    // counted.
    insert({{"/a/x", 1, {}, false, "2024-03-01 00:00:00.000", "2023-05-01 10:00:00.500"},
            {"/a/y", 1, {}, false, {}, "0001-01-01 00:00:00.000"},
            {"/a/dir", 1, {}, true, "2020-01-01 00:00:00.000", "2001-01-01 00:00:00.000"},
            {"/b/z", 1, {}, false, "2022-01-01 00:00:00.000", "2024-06-01 00:00:00.000"}});
    const auto all = DateRangeQueries::dateExtent(*store, scanId, FileDateField::modified, std::nullopt);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->start, *StoredDateCodec::date("2023-05-01 10:00:00.500"));
    EXPECT_EQ(all->end, *StoredDateCodec::date("2024-06-01 00:00:00.000"));
    const auto folder = DateRangeQueries::dateExtent(*store, scanId, FileDateField::added, "/a");
    ASSERT_TRUE(folder);
    // Only /a/x remains: /a/y has no added date, /a/dir is a folder and /b/z lies outside /a. One
    // date is both start and end.
    EXPECT_EQ(folder->start, folder->end);
    EXPECT_EQ(folder->start, *StoredDateCodec::date("2024-03-01 00:00:00.000"));
    EXPECT_EQ(DateRangeQueries::dateExtent(*store, scanId, FileDateField::added, "/nowhere"), std::nullopt);
}

}  // namespace
}  // namespace velmora
