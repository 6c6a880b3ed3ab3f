/*
 * Gets category totals by one of two routes: the cached ones when the store returns them, else a
 * sum in SQL. Both drop texts that name no category; the cached route sorts in memory, the other
 * keeps the order of the statement. A failing cache read is thrown to the caller and does not lead
 * to the SQL route.
 */
#include "Query/CategoryRollup.hpp"

#include <algorithm>

#include "IndexStore/ScanSummaryStore.hpp"

namespace velmora {

// The reader below takes the columns by position, so their order matters. SUM is NULL for a group
// whose sizes are all NULL; COALESCE turns that into 0.
const char* const CategoryRollup::uncachedSQL =
    "    SELECT category,\n"
    "           COALESCE(SUM(allocSize), 0) AS total,\n"
    "           COUNT(*) AS rows\n"
    "    FROM scan_records\n"
    "    WHERE scanId = ? AND category IS NOT NULL\n"
    "    GROUP BY category\n"
    "    ORDER BY total DESC";

namespace {

std::optional<std::vector<CategoryTotal>> cachedTotals(IndexStore& store, const std::string& scanId) {
    try {
        return ScanSummaryStore::cachedCategoryTotals(store, scanId);
    } catch (const IndexStoreError& error) {
        // A readFailed error passes unchanged, which avoids wrapping it in a second one; the other
        // kinds are wrapped with the current exception inside.
        if (error.kind() == IndexStoreError::Kind::readFailed) throw;
        throw IndexStoreError::readFailed(std::current_exception());
    } catch (...) {
        throw IndexStoreError::readFailed(std::current_exception());
    }
}

}  // namespace

std::vector<CategoryRollupRow> CategoryRollup::categoryRollup(IndexStore& store, const std::string& scanId) {
    // Tests whether a cached list exists, not whether it has entries: an empty one gives an empty
    // result without running the query.
    if (const auto cached = cachedTotals(store, scanId)) {
        std::vector<CategoryRollupRow> rows;
        for (const auto& total : *cached) {
            if (const auto category = Categories::fromRaw(total.category))
                rows.push_back({*category, total.bytes, total.rows});
        }
        std::sort(rows.begin(), rows.end(), [](const CategoryRollupRow& a, const CategoryRollupRow& b) {
            if (a.totalAllocSize != b.totalAllocSize) return a.totalAllocSize > b.totalAllocSize;
            return Categories::rawValue(a.category) < Categories::rawValue(b.category);
        });
        return rows;
    }
    return store.read([&](SQLiteDatabase& db) {
        std::vector<CategoryRollupRow> rows;
        auto st = db.prepare(uncachedSQL);
        st.bind(1, scanId);
        while (st.step()) {
            if (const auto category = Categories::fromRaw(st.columnText(0)))
                rows.push_back({*category, st.columnInt64(1), st.columnInt64(2)});
        }
        return rows;
    });
}

}  // namespace velmora
