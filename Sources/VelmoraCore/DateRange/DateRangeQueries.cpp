/*
 * Answers questions about the dates of one scan's files. The date extent and the check for added
 * dates run their own SQL inside a store read. The breakdown, folder, histogram and largest-file
 * queries each fill one section of a DateRangeReport request and return only that part of the
 * report. The two key functions work on path text alone and give the offset where a folder's path
 * ends.
 */
#include "DateRange/DateRangeQueries.hpp"

#include <algorithm>
#include <cmath>

#include "DateRange/DateRangeReport.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

// Applies to each end of the scan separately, so hasAddedDates looks at up to 4000 rows.
constexpr long long addedDateSampleRows = 2000;

// A NULL and a text that cannot be parsed both give no date.
std::optional<Date> storedDate(const SQLiteStatement& st, int column) {
    if (st.columnIsNull(column)) return std::nullopt;
    const auto text = st.columnText(column);
    const auto seconds = StoredDateCodec::epochSeconds(text);
    if (!seconds) return std::nullopt;
    // Rounds to the nearest millisecond, so 1.2346 seconds becomes 1235. Cutting off instead could
    // lose a millisecond when the product lands just below a whole number.
    return Date{std::chrono::milliseconds{static_cast<long long>(std::llround(*seconds * 1000.0))}};
}

}  // namespace

// The SQL and its argument belong together: a placeholder in the text needs a value, and no value
// may come without one. A NULL modification date fails the comparison, so it needs no test of its
// own.
DateRangeQueries::DatedRow DateRangeQueries::datedRowCondition(FileDateField field) {
    if (field == FileDateField::added) return {"addedAt IS NOT NULL", std::nullopt};
    return {"modifiedAt > ?", StoredDateCodec::distantPastText()};
}

// Finds the earliest and latest dates as texts in SQL and parses only those two. This relies on
// the stored form sorting in time order.
std::optional<DateInterval> DateRangeQueries::dateExtent(IndexStore& store, const std::string& scanId,
                                                         FileDateField field,
                                                         const std::optional<std::string>& rootPath) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<DateInterval> {
        const DatedRow dated = datedRowCondition(field);
        // With a root, the scope supplies both the index to use and the path range; without one,
        // the whole scan is searched through its own index.
        std::optional<SubtreeScope> scope;
        if (rootPath) scope = SubtreeScope::of(db, scanId, *rootPath);
        const std::string column(columnName(field));
        // INDEXED BY makes SQLite refuse the statement when it cannot use the named index, rather
        // than choose another plan. The names therefore have to match the database's indexes.
        std::string sql = "    SELECT MIN(" + column + ") AS lo, MAX(" + column + ") AS hi\n" +
                          "    FROM scan_records INDEXED BY " +
                          (scope ? scope->indexName : std::string(SubtreeScope::scanIndex)) +
                          "\n    WHERE scanId = ? AND isDirectory = 0 AND " + dated.sql;
        if (scope) sql += " AND path >= ? AND path < ?";
        auto st = db.prepare(sql);
        // Values are bound in the order of the placeholders: scan, date argument if there is one,
        // then the lower and upper path bounds. A condition added to the SQL must keep its place
        // here too.
        int index = 0;
        st.bind(++index, scanId);
        if (dated.argument) st.bind(++index, *dated.argument);
        if (scope) {
            st.bind(++index, scope->lowerBound);
            st.bind(++index, scope->upperBound);
        }
        if (!st.step()) return std::nullopt;
        const auto lo = storedDate(st, 0);
        const auto hi = storedDate(st, 1);
        // MIN and MAX return a row even when no file matches, with NULL in both columns, so an
        // empty scan is caught here and not by step().
        if (!lo || !hi) return std::nullopt;
        // The end is the latest date itself, so a single dated file gives an interval whose start
        // equals its end. The max keeps the end from falling before the start.
        return DateInterval{*lo, std::max(*lo, *hi)};
    });
}

// Samples the file rows with the lowest ids, then those with the highest, and stops at the first
// added date. True is certain; false says only that neither sample had one.
bool DateRangeQueries::hasAddedDates(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        for (const char* direction : {"ASC", "DESC"}) {
            // The limit sits in the inner query, so it counts file rows before the test for a
            // date. Placed outside, it would let a scan without added dates be read to its end.
            auto st = db.prepare(std::string("    SELECT EXISTS (\n"
                                             "        SELECT 1 FROM (\n"
                                             "            SELECT addedAt FROM scan_records INDEXED BY "
                                             "idx_scan_records_scanId\n"
                                             "            WHERE scanId = ? AND isDirectory = 0\n"
                                             "            ORDER BY id ") +
                                 direction +
                                 " LIMIT ?\n"
                                 "        )\n"
                                 "        WHERE addedAt IS NOT NULL\n"
                                 "    )");
            st.bindAll(scanId, addedDateSampleRows);
            if (st.step() && st.columnInt64(0) != 0) return true;
        }
        return false;
    });
}

// Gives the offset just past the folder that lies `depth` components below the prefix. For
// "/home/a/b/c.txt" with a prefix of 6, depth 1 gives 7 ("/home/a") and depth 2 gives 9
// ("/home/a/b"). Depth 3 reaches the file itself and gives none, as does a depth of 0 or less.
std::optional<size_t> DateRangeQueries::folderKeyEnd(std::string_view path, size_t prefixCount, int depth) {
    size_t position = prefixCount;
    if (position >= path.size()) return std::nullopt;
    int components = 0;
    while (position < path.size()) {
        // Separators are skipped without counting, so a doubled "/" adds no component.
        if (path[position] == '/') {
            ++position;
            continue;
        }
        while (position < path.size() && path[position] != '/') ++position;
        if (++components == depth) {
            // The component is a folder only if something other than separators follows it.
            const auto rest = path.substr(position);
            if (rest.find_first_not_of('/') != std::string_view::npos) return position;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Gives the deepest folder that holds the file, at most `depth` components below the root, and
// falls back where folderKeyEnd gives none. For "/home/a/b/c.txt" with a prefix of 6, depth 1
// gives 7, while depths 2 and 3 both give 9. A file directly in "/home" gives 5, the root's own
// key.
std::optional<size_t> DateRangeQueries::holdingFolderKeyEnd(std::string_view path, size_t prefixCount,
                                                            int depth) {
    // The prefix must be present and shorter than the path, or there is no file below the root to
    // place.
    if (prefixCount == 0 || prefixCount >= path.size()) return std::nullopt;
    // The root's own key: the prefix without its separator, "/" kept whole.
    std::optional<size_t> folderEnd = prefixCount > 1 ? prefixCount - 1 : prefixCount;
    size_t position = prefixCount;
    int components = 0;
    while (position < path.size() && components < depth) {
        if (path[position] == '/') {
            ++position;
            continue;
        }
        while (position < path.size() && path[position] != '/') ++position;
        // A component with something after it is a folder; the last one is the file.
        const auto rest = path.substr(position);
        if (rest.find_first_not_of('/') == std::string_view::npos) break;
        // Moves only past components known to be folders, so the file's name never becomes part of
        // the key.
        folderEnd = position;
        ++components;
    }
    return folderEnd;
}

DateRangeBreakdown DateRangeQueries::dateRangeBreakdown(IndexStore& store, const std::string& scanId,
                                                        const DateInterval& interval, FileDateField field,
                                                        const std::optional<std::string>& rootPath) {
    auto request = DateRangeReport::Request::of(interval, field, rootPath);
    request.breakdown = true;
    return DateRangeReport::of(store, scanId, request).breakdown;
}

namespace {

// Shared by the two folder queries, which differ only in the settings they pass.
std::vector<DatedFolderRow> folderRows(IndexStore& store, const std::string& scanId,
                                       const DateInterval& interval, FileDateField field,
                                       const std::optional<std::string>& rootPath,
                                       DateRangeReport::Request::Folders folders) {
    auto request = DateRangeReport::Request::of(interval, field, rootPath);
    request.folders = folders;
    return DateRangeReport::of(store, scanId, request).folders;
}

}  // namespace

std::vector<DatedFolderRow> DateRangeQueries::datedFolders(IndexStore& store, const std::string& scanId,
                                                           const DateInterval& interval, FileDateField field,
                                                           const std::optional<std::string>& rootPath,
                                                           int depth, int limit) {
    // The last value, false here and true in holdingFolders, tells the report which kind of folder
    // rows to build.
    return folderRows(store, scanId, interval, field, rootPath, {depth, limit, false});
}

std::vector<DatedFolderRow> DateRangeQueries::holdingFolders(IndexStore& store, const std::string& scanId,
                                                             const DateInterval& interval,
                                                             FileDateField field,
                                                             const std::optional<std::string>& rootPath,
                                                             int depth, int limit) {
    return folderRows(store, scanId, interval, field, rootPath, {depth, limit, true});
}

std::vector<DateHistogramBucket> DateRangeQueries::dateHistogram(IndexStore& store, const std::string& scanId,
                                                                 FileDateField field,
                                                                 DateBucketGranularity granularity,
                                                                 const std::optional<std::string>& rootPath,
                                                                 const Calendar& calendar) {
    // This query takes no interval, so a default one fills the request.
    auto request = DateRangeReport::Request::of(DateInterval{}, field, rootPath);
    // The calendar is passed by address and has to stay alive until the report is built, which
    // happens within this call.
    request.histogram = DateRangeReport::Request::Histogram{granularity, &calendar, std::nullopt};
    return DateRangeReport::of(store, scanId, request).histogram;
}

// The report gets `inRange` and the limit as given; neither is checked here.
std::vector<DatedFileRow> DateRangeQueries::largestDatedFiles(IndexStore& store, const std::string& scanId,
                                                              const DateInterval& interval,
                                                              FileDateField field, bool inRange,
                                                              const std::optional<std::string>& rootPath,
                                                              int limit) {
    auto request = DateRangeReport::Request::of(interval, field, rootPath);
    request.largest = DateRangeReport::Request::Largest{inRange, limit};
    return DateRangeReport::of(store, scanId, request).largest;
}

}  // namespace velmora
