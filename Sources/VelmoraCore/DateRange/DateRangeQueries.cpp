#include "DateRange/DateRangeQueries.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "DateRange/DateBounds.hpp"
#include "DateRange/FileRowStream.hpp"
#include "DateRange/SubtreeScope.hpp"
#include "IndexStore/StoredRootPaths.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/ColumnBytes.hpp"
#include "Platform/TextDecoding.hpp"
#include "StorageMap/CategorySlots.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora {

namespace {

constexpr long long addedDateSampleRows = 2000;

std::optional<Date> storedDate(const SQLiteStatement& st, int column) {
    if (st.columnIsNull(column)) return std::nullopt;
    const auto text = st.columnText(column);
    const auto seconds = StoredDateCodec::epochSeconds(text);
    if (!seconds) return std::nullopt;
    return Date{std::chrono::milliseconds{static_cast<long long>(std::llround(*seconds * 1000.0))}};
}

// The breakdown's columns: the date, the size and the category slot (the
// folder trees' category expression, which a test holds equal).
constexpr const char* addedBreakdownColumns =
    "addedAt, allocSize, CASE category WHEN 'Apps' THEN 0 WHEN 'SystemData' THEN 1 WHEN 'DevCache' THEN 2 "
    "WHEN 'Media' THEN 3 WHEN 'Documents' THEN 4 WHEN 'Other' THEN 5 ELSE 6 END";
constexpr const char* modifiedBreakdownColumns =
    "modifiedAt, allocSize, CASE category WHEN 'Apps' THEN 0 WHEN 'SystemData' THEN 1 WHEN 'DevCache' THEN 2 "
    "WHEN 'Media' THEN 3 WHEN 'Documents' THEN 4 WHEN 'Other' THEN 5 ELSE 6 END";

constexpr std::size_t sideCount = 3;
using SlotTable = std::array<CategorySlots, sideCount>;

std::size_t sideIndex(DateBounds::Side side) { return static_cast<std::size_t>(side); }

DateRangeSide makeSide(const CategorySlots& bytes, const CategorySlots& counts) {
    DateRangeSide side;
    for (int slot = 0; slot < CategorySlot::count; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        side.allocSize = CategorySlot::add(side.allocSize, bytes[at]);
        side.fileCount += counts[at];
        const auto category = Categories::fromSlot(slot);
        if (category && counts[at] > 0) side.byCategory.push_back({*category, bytes[at], counts[at]});
    }
    std::stable_sort(side.byCategory.begin(), side.byCategory.end(),
                     [](const auto& a, const auto& b) { return a.totalAllocSize > b.totalAllocSize; });
    return side;
}

// The figures of one folder key while a root is read.
struct FolderTotals {
    std::int64_t inBytes = 0;
    std::int64_t outBytes = 0;
    std::int64_t undatedBytes = 0;
    std::int64_t inFiles = 0;
};

// One root's pass of the folder query: the folders with bytes in range.
std::vector<DatedFolderRow> datedFoldersBelow(IndexStore& store, const std::string& scanId,
                                              const DateInterval& interval, FileDateField field,
                                              const std::string& root, int depth) {
    const DateBounds bounds(interval, field);
    const std::string prefix = root == "/" ? root : root + "/";
    std::map<std::string, FolderTotals> folders;
    store.read([&](SQLiteDatabase& db) {
        std::string cachedKey;
        FolderTotals* cached = nullptr;
        const FixedSQL columns = field == FileDateField::added ? FixedSQL("path, addedAt, allocSize")
                                                               : FixedSQL("path, modifiedAt, allocSize");
        FileRowStream::streamFiles(db, scanId, root, columns, std::nullopt, [&](const SQLiteStatement& row) {
            const auto path = columnBytes(row, 0);
            if (!path) return;
            const auto end = DateRangeQueries::folderKeyEnd(*path, prefix.size(), depth);
            if (!end) return;
            const std::string_view key = path->substr(0, *end);
            if (cached == nullptr || key != cachedKey) {
                cachedKey = key;
                cached = &folders[decodeUTF8Replacing(key)];
            }
            const std::int64_t size = row.columnInt64(2);
            switch (bounds.side(columnBytes(row, 1))) {
                case DateBounds::Side::undated: cached->undatedBytes += size; break;
                case DateBounds::Side::outside: cached->outBytes += size; break;
                case DateBounds::Side::inRange:
                    cached->inBytes += size;
                    cached->inFiles += 1;
                    break;
            }
        });
    });
    std::vector<DatedFolderRow> rows;
    for (const auto& [key, totals] : folders) {
        if (totals.inBytes <= 0) continue;
        rows.push_back({key, totals.inBytes, totals.outBytes, totals.inFiles, totals.undatedBytes});
    }
    return rows;
}

}  // namespace

DateRangeQueries::DatedRow DateRangeQueries::datedRowCondition(FileDateField field) {
    if (field == FileDateField::added) return {"addedAt IS NOT NULL", std::nullopt};
    return {"modifiedAt > ?", StoredDateCodec::distantPastText()};
}

std::optional<DateInterval> DateRangeQueries::dateExtent(IndexStore& store, const std::string& scanId,
                                                         FileDateField field,
                                                         const std::optional<std::string>& rootPath) {
    return store.read([&](SQLiteDatabase& db) -> std::optional<DateInterval> {
        const DatedRow dated = datedRowCondition(field);
        std::optional<SubtreeScope> scope;
        if (rootPath) scope = SubtreeScope::of(db, scanId, *rootPath);
        const std::string column(columnName(field));
        std::string sql = "    SELECT MIN(" + column + ") AS lo, MAX(" + column + ") AS hi\n" +
                          "    FROM scan_records INDEXED BY " +
                          (scope ? scope->indexName : std::string(SubtreeScope::scanIndex)) +
                          "\n    WHERE scanId = ? AND isDirectory = 0 AND " + dated.sql;
        if (scope) sql += " AND path >= ? AND path < ?";
        auto st = db.prepare(sql);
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
        if (!lo || !hi) return std::nullopt;
        return DateInterval{*lo, std::max(*lo, *hi)};
    });
}

bool DateRangeQueries::hasAddedDates(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        for (const char* direction : {"ASC", "DESC"}) {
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

std::optional<size_t> DateRangeQueries::folderKeyEnd(std::string_view path, size_t prefixCount, int depth) {
    size_t position = prefixCount;
    if (position >= path.size()) return std::nullopt;
    int components = 0;
    while (position < path.size()) {
        if (path[position] == '/') {
            ++position;
            continue;
        }
        while (position < path.size() && path[position] != '/') ++position;
        if (++components == depth) {
            const auto rest = path.substr(position);
            if (rest.find_first_not_of('/') != std::string_view::npos) return position;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

DateRangeBreakdown DateRangeQueries::dateRangeBreakdown(IndexStore& store, const std::string& scanId,
                                                        const DateInterval& interval, FileDateField field,
                                                        const std::optional<std::string>& rootPath) {
    const DateBounds bounds(interval, field);
    SlotTable bytes{};
    SlotTable counts{};
    store.read([&](SQLiteDatabase& db) {
        const FixedSQL columns =
            field == FileDateField::added ? FixedSQL(addedBreakdownColumns) : FixedSQL(modifiedBreakdownColumns);
        FileRowStream::streamFiles(db, scanId, rootPath, columns, std::nullopt, [&](const SQLiteStatement& row) {
            const auto side = sideIndex(bounds.side(columnBytes(row, 0)));
            const auto slot = static_cast<std::size_t>(CategorySlot::clamp(row.columnInt64(2)));
            bytes[side][slot] = CategorySlot::add(bytes[side][slot], row.columnInt64(1));
            counts[side][slot] += 1;
        });
    });
    const auto inRange = sideIndex(DateBounds::Side::inRange);
    const auto outside = sideIndex(DateBounds::Side::outside);
    const auto undated = sideIndex(DateBounds::Side::undated);
    return {field, interval, makeSide(bytes[inRange], counts[inRange]), makeSide(bytes[outside], counts[outside]),
            makeSide(bytes[undated], counts[undated])};
}

std::vector<DatedFolderRow> DateRangeQueries::datedFolders(IndexStore& store, const std::string& scanId,
                                                           const DateInterval& interval, FileDateField field,
                                                           const std::optional<std::string>& rootPath, int depth,
                                                           int limit) {
    std::vector<std::string> roots;
    if (rootPath) {
        roots.push_back(DirectoryTreeBuilder::normalize(*rootPath));
    } else {
        roots = storedRootPaths(store, scanId);
        if (roots.empty()) roots.emplace_back("/");
    }
    depth = std::max(depth, 1);
    std::map<std::string, DatedFolderRow> merged;
    for (const std::string& root : roots) {
        for (DatedFolderRow& row : datedFoldersBelow(store, scanId, interval, field, root, depth)) {
            auto [it, inserted] = merged.try_emplace(row.path, row);
            if (inserted) continue;
            it->second.inRangeBytes += row.inRangeBytes;
            it->second.outsideBytes += row.outsideBytes;
            it->second.inRangeFileCount += row.inRangeFileCount;
            it->second.undatedBytes += row.undatedBytes;
        }
    }
    if (limit <= 0) return {};
    std::vector<DatedFolderRow> rows;
    rows.reserve(merged.size());
    for (auto& [path, row] : merged) rows.push_back(std::move(row));
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (a.inRangeBytes != b.inRangeBytes) return a.inRangeBytes > b.inRangeBytes;
        return a.path < b.path;
    });
    if (rows.size() > static_cast<std::size_t>(limit)) rows.resize(static_cast<std::size_t>(limit));
    return rows;
}

std::vector<DatedFileRow> DateRangeQueries::largestDatedFiles(IndexStore& store, const std::string& scanId,
                                                              const DateInterval& interval, FileDateField field,
                                                              bool inRange,
                                                              const std::optional<std::string>& rootPath,
                                                              int limit) {
    const std::string column(columnName(field));
    const DatedRow dated = datedRowCondition(field);
    return store.read([&](SQLiteDatabase& db) {
        std::optional<SubtreeScope> scope;
        if (rootPath) scope = SubtreeScope::of(db, scanId, *rootPath);
        std::string sql = "    SELECT path, allocSize, " + column + " AS d, category\n" +
                          "    FROM scan_records INDEXED BY " +
                          (scope ? scope->indexName : std::string(SubtreeScope::scanIndex)) +
                          "\n    WHERE scanId = ? AND isDirectory = 0 AND " + dated.sql + " AND ";
        sql += inRange ? column + " >= ? AND " + column + " < ?" : "(" + column + " < ? OR " + column + " >= ?)";
        if (scope) sql += " AND path >= ? AND path < ?";
        sql += "\n    ORDER BY allocSize DESC, path ASC\n    LIMIT ?";
        auto st = db.prepare(sql);
        int index = 0;
        st.bind(++index, scanId);
        if (dated.argument) st.bind(++index, *dated.argument);
        st.bind(++index, StoredDateCodec::text(interval.start));
        st.bind(++index, StoredDateCodec::text(interval.end));
        if (scope) {
            st.bind(++index, scope->lowerBound);
            st.bind(++index, scope->upperBound);
        }
        st.bind(++index, static_cast<std::int64_t>(std::max(limit, 0)));
        std::vector<DatedFileRow> rows;
        while (st.step()) {
            const auto date = storedDate(st, 2);
            if (!date) continue;
            std::optional<Category> category;
            if (const auto raw = st.columnOptionalText(3)) category = Categories::fromRaw(*raw);
            rows.push_back({st.columnText(0), st.columnInt64(1), *date, category});
        }
        return rows;
    });
}

}  // namespace velmora
