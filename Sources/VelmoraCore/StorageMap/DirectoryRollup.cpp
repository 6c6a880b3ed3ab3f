/*
 * Builds the stored folder tree of a scan from its records and answers tree queries from it. Each
 * build has a row in dir_rollup_builds whose treeKey identifies its tree, and it counts as current
 * only while its flag is set and its lastRowId equals the scan's last row. A query looks for such
 * a key, builds a tree if there is none, then reads the tree under that key. The lookup and the
 * reading are separate store calls, so the key is checked again before it is used.
 */
#include "StorageMap/DirectoryRollup.hpp"

#include <algorithm>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/Category.hpp"
#include "Platform/ColumnBytes.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollupBuilder.hpp"
#include "StorageMap/DirectoryRollupReader.hpp"
#include "StorageMap/DirectoryTree.hpp"

namespace velmora {
namespace {

constexpr std::int64_t progressInterval = 5000;

std::optional<std::int64_t> currentKey(SQLiteDatabase& db, const std::string& scanId, std::int64_t last) {
    // Comparing lastRowId makes a tree outdated as soon as the scan's last row differs, even if
    // its flag is still set. Should several builds match, the newest key wins.
    auto st = db.prepare(
        "SELECT treeKey FROM dir_rollup_builds WHERE scanId = ? AND isCurrent AND lastRowId = ? "
        "ORDER BY treeKey DESC LIMIT 1");
    st.bindAll(scanId, last);
    if (!st.step()) return std::nullopt;
    return st.columnInt64(0);
}

void storeStatisticsWhenMissing(SQLiteDatabase& db, const std::string& scanId,
                                const DirectoryRollupBuilder& builder) {
    // Statistics already cached are kept; the builder's counts only fill a gap.
    if (ScanSummaryStore::cachedScanStats(db, scanId)) return;
    std::vector<CategoryTotal> categories;
    for (std::size_t slot = 0; slot < Categories::allCases.size(); ++slot) {
        // Categories without rows are left out. Slot 6, for records of no recognised category, is
        // not part of allCases and so gets no total of its own.
        if (builder.categoryRows()[slot] <= 0) continue;
        categories.push_back(CategoryTotal{std::string(Categories::rawValue(Categories::allCases[slot])),
                                           builder.categoryBytes()[slot], builder.categoryRows()[slot]});
    }
    const ScanStats stats{builder.rowCount(), builder.totalBytes(), builder.firstRowId(),
                          builder.lastRowId()};
    ScanSummaryStore::storeScanStats(db, scanId, stats, categories);
}

}  // namespace

std::optional<std::int64_t> currentTreeKey(SQLiteDatabase& db, const std::string& scanId) {
    const auto last = ScanSummaryStore::lastRowId(db, scanId);
    if (!last) return std::nullopt;
    return currentKey(db, scanId, *last);
}

std::optional<std::int64_t> buildDirectoryRollups(SQLiteDatabase& db, const std::string& scanId,
                                                  const RollupProgress& progress) {
    // An up-to-date tree is reused without reading the records, and `progress` is then not called.
    if (const auto last = ScanSummaryStore::lastRowId(db, scanId)) {
        if (auto key = currentKey(db, scanId, *last)) return key;
    }
    DirectoryRollupBuilder builder;
    bool added = false;
    {
        // The statement lives only in this block, so reading has ended before the tables are
        // written below.
        auto rows =
            db.prepare("SELECT id, path, allocSize, isDirectory, " + categoryIndexSQL() +
                       " AS cat FROM scan_records INDEXED BY idx_scan_records_scanId WHERE scanId = ?");
        rows.bind(1, scanId);
        std::int64_t count = 0;
        while (rows.step()) {
            ++count;
            // Rows without a path are counted too. For 12,000 rows the calls come at 5,000 and
            // 10,000, with none at the end.
            if (progress && count % progressInterval == 0) progress(count);
            const auto path = columnBytes(rows, 1);
            if (!path) continue;
            builder.addRow(rows.columnInt64(0), path, rows.columnInt64(2), rows.columnInt64(3) != 0,
                           rows.columnInt64(4));
            added = true;
        }
    }
    // With no usable row there is no tree to store, and an earlier build must lose its flag so
    // that it is not taken for current.
    if (!added) {
        db.run("UPDATE dir_rollup_builds SET isCurrent = 0 WHERE scanId = ?", scanId);
        ScanSummaryStore::purgeStaleDirectoryRollups(db);
        return std::nullopt;
    }
    return storeDirectoryRollups(db, scanId, builder);
}

std::int64_t storeDirectoryRollups(SQLiteDatabase& db, const std::string& scanId,
                                   DirectoryRollupBuilder& builder) {
    // Earlier builds lose the flag before the new one is inserted with it, which leaves the scan a
    // single current build.
    db.run("UPDATE dir_rollup_builds SET isCurrent = 0 WHERE scanId = ?", scanId);
    ScanSummaryStore::purgeStaleDirectoryRollups(db);
    DirectoryRollupBuilder::finalize(builder.root());
    db.run("INSERT INTO dir_rollup_builds (scanId, lastRowId, isCurrent) VALUES (?, ?, 1)", scanId,
           builder.lastRowId());
    // Must be read straight after the insert, because inserting any further row on this connection
    // would change it.
    const std::int64_t treeKey = db.lastInsertRowId();
    builder.write(db, treeKey);
    storeStatisticsWhenMissing(db, scanId, builder);
    return treeKey;
}

std::optional<std::int64_t> refreshScanCaches(IndexStore& store, const std::string& scanId,
                                              const RollupProgress& progress) {
    // Lookup and build share one write call, and an error thrown inside is not caught here.
    return store.write([&](SQLiteDatabase& db) { return buildDirectoryRollups(db, scanId, progress); });
}

std::optional<DirectoryNode> rollupTreeFromKey(SQLiteDatabase& db, const std::string& scanId,
                                               std::int64_t treeKey, const std::string& root,
                                               std::int64_t depth, std::int64_t maxChildren) {
    const auto last = ScanSummaryStore::lastRowId(db, scanId);
    if (!last) return std::nullopt;
    // Another caller may have replaced the tree since its key was found.
    if (currentKey(db, scanId, *last) != treeKey) return std::nullopt;
    DirectoryRollupReader reader{db, treeKey};
    try {
        const auto node = reader.node(root);
        if (!node) return std::nullopt;
        std::string name = root;
        // "/Users/a" gives "a". Without any slash, rfind gives npos, adding 1 wraps to 0 and the
        // whole text is the name.
        if (root != "/") name = root.substr(root.rfind('/') + 1);
        // The walk starts at level 0; a negative depth or child limit is treated as 0.
        return reader.build(*node, root, name, 0, std::max<std::int64_t>(depth, 0),
                            std::max<std::int64_t>(maxChildren, 0));
    } catch (const DirectoryRollupReader::Unanswerable&) {
        // A tree the reader cannot answer from gives none, like a missing folder; other exceptions
        // pass through.
        return std::nullopt;
    }
}

std::optional<DirectoryNode> rollupTree(IndexStore& store, const std::string& scanId, const std::string& root,
                                        std::int64_t depth, std::int64_t maxChildren) {
    // Looking under a read first means that a write is needed only when no current tree exists.
    auto key = store.read([&](SQLiteDatabase& db) { return currentTreeKey(db, scanId); });
    // The build looks for a current key again, so a tree another caller stored since the read
    // above is reused if it is still up to date.
    if (!key) key = store.write([&](SQLiteDatabase& db) { return buildDirectoryRollups(db, scanId, {}); });
    if (!key) return std::nullopt;
    return store.read(
        [&](SQLiteDatabase& db) { return rollupTreeFromKey(db, scanId, *key, root, depth, maxChildren); });
}

}  // namespace velmora
