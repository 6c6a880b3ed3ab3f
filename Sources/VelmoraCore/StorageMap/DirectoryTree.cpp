/*
 * Produces a folder tree for the storage map, trying the scan's rollup tree first and falling back
 * to summing scan_records. The rollup attempt turns any failure into an empty result, so only
 * errors of the records pass reach the caller of directoryTree. The records pass feeds rows to a
 * DirectoryTreeBuilder, the root's own row first and the rows below it after. The root-list
 * functions are separate from this path and work on the text stored with the scan.
 */
#include "StorageMap/DirectoryTree.hpp"

#include <algorithm>
#include <optional>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Model/Category.hpp"
#include "Model/ScanRootPath.hpp"
#include "Platform/ColumnBytes.hpp"
#include "Platform/PathComponents.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"
#include "StorageMap/DirectoryTreeBuilder.hpp"

namespace velmora {
namespace {

// Number of rows below the root from which the records pass changes from the path index to the
// plain scanId index.
constexpr long long indexSwitchCount = 250000;

// Looks for an existing tree in a read, builds one in a write only when there is none, then
// answers in a fresh read. An empty result, whether from a missing key or an exception such as
// Unanswerable, sends directoryTree to the records.
std::optional<DirectoryNode> fromRollups(IndexStore& store, const std::string& scanId,
                                         const std::string& root, std::int64_t depth,
                                         std::int64_t maxChildren) {
    try {
        auto key = store.read([&](SQLiteDatabase& db) { return currentTreeKey(db, scanId); });
        if (!key)
            key = store.write([&](SQLiteDatabase& db) { return buildDirectoryRollups(db, scanId, {}); });
        if (!key) return std::nullopt;
        return store.read([&](SQLiteDatabase& db) {
            return rollupTreeFromKey(db, scanId, *key, root, depth, maxChildren);
        });
    } catch (...) {
        // Any failure of the rollups leaves the answer to the records.
        return std::nullopt;
    }
}

}  // namespace

const std::string& categoryIndexSQL() {
    // Built once, on first use. Slot numbers follow the order of Categories::allCases, so
    // reordering it changes what a slot means for everything that stores or compares slots.
    static const std::string sql = [] {
        std::string text = "CASE category";
        int position = 0;
        for (const auto category : Categories::allCases) {
            text += " WHEN '" + std::string(Categories::rawValue(category)) + "' THEN " +
                    std::to_string(position);
            ++position;
        }
        return text + " ELSE " + std::to_string(Categories::allCases.size()) + " END";
    }();
    return sql;
}

DirectoryNode directoryTree(IndexStore& store, const std::string& scanId, const std::string& rootPath,
                            std::int64_t depth, std::int64_t maxChildren) {
    const std::string root = DirectoryTreeBuilder::normalize(rootPath);
    // Negative limits become 0 here, before either way of answering. Depth 0 gives the root with
    // its totals and no children.
    depth = std::max<std::int64_t>(depth, 0);
    maxChildren = std::max<std::int64_t>(maxChildren, 0);
    if (auto tree = fromRollups(store, scanId, root, depth, maxChildren)) return std::move(*tree);
    return store.read(
        [&](SQLiteDatabase& db) { return directoryTreeFromRecords(db, scanId, root, depth, maxChildren); });
}

DirectoryNode directoryTreeFromRecords(SQLiteDatabase& db, const std::string& scanId, const std::string& root,
                                       std::int64_t depth, std::int64_t maxChildren) {
    DirectoryTreeBuilder builder(root, depth);
    const auto first = ScanSummaryStore::firstRowId(db, scanId);
    const auto last = ScanSummaryStore::lastRowId(db, scanId);
    // A scan without rows skips both queries, and finish() then returns a root with zero totals.
    if (first && last) {
        // The root's own row needs its own query because the range below starts at the prefix with
        // its slash, "/a/" for "/a". It goes straight to the root node, since addRow ignores paths
        // no longer than the prefix.
        auto own = db.prepare("    SELECT allocSize, isDirectory, " + categoryIndexSQL() +
                              " AS cat\n    FROM scan_records INDEXED BY idx_scan_records_scanId_path\n"
                              "    WHERE path = ? AND id BETWEEN ? AND ? AND scanId = ?");
        own.bindAll(root, *first, *last, scanId);
        auto& node = builder.root();
        while (own.step()) {
            const bool isDirectory = own.columnInt64(1) != 0;
            node.add(own.columnInt64(0), isDirectory, own.columnInt64(2));
            node.isDirectory = isDirectory;
        }
        // The LIMIT stops the count at the threshold, so a huge folder is not counted to its end
        // merely to choose an index.
        auto count = db.prepare(
            "    SELECT COUNT(*) FROM (\n        SELECT 1 FROM scan_records INDEXED BY "
            "idx_scan_records_scanId_path\n        WHERE scanId = ? AND path >= ? AND path < ? AND id "
            "BETWEEN ? "
            "AND ? LIMIT ?\n    )");
        count.bindAll(scanId, builder.prefix(), builder.prefixUpperBound(), *first, *last, indexSwitchCount);
        const bool large = count.step() && count.columnInt64(0) >= indexSwitchCount;
        // Both indexes give the same rows, as the path range stays in the WHERE clause. Only their
        // order may differ, and addRow accepts any order.
        const std::string index = large ? "idx_scan_records_scanId" : "idx_scan_records_scanId_path";
        auto rows = db.prepare("    SELECT path, allocSize, isDirectory, " + categoryIndexSQL() +
                               " AS cat\n    FROM scan_records INDEXED BY " + index +
                               "\n    WHERE scanId = ? AND path >= ? AND path < ? AND id BETWEEN ? AND ?");
        rows.bindAll(scanId, builder.prefix(), builder.prefixUpperBound(), *first, *last);
        while (rows.step()) {
            // Read as raw bytes so that names that are not UTF-8 reach the builder unchanged; a
            // row without a path is skipped.
            const auto path = columnBytes(rows, 0);
            if (!path) continue;
            builder.addRow(*path, rows.columnInt64(1), rows.columnInt64(2) != 0, rows.columnInt64(3));
        }
    }
    return builder.finish(maxChildren);
}

std::vector<std::string> scanRootPaths(IndexStore& store, const std::string& scanId) {
    const auto stored = store.read([&](SQLiteDatabase& db) -> std::optional<std::string> {
        auto st = db.prepare("SELECT rootPaths FROM scans WHERE scanId = ?");
        st.bind(1, scanId);
        if (!st.step()) return std::nullopt;
        return st.columnOptionalText(0);
    });
    std::vector<std::string> roots;
    // An unknown scan and a null rootPaths both give an empty list.
    if (!stored) return roots;
    std::size_t start = 0;
    while (start <= stored->size()) {
        auto end = stored->find('\n', start);
        if (end == std::string::npos) end = stored->size();
        if (end > start) {
            auto root = ScanRootPath::canonical(stored->substr(start, end - start));
            // Compared after canonicalising, so two spellings of one root count once and the first
            // keeps its place.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(std::move(root));
        }
        start = end + 1;
    }
    // Stored roots "/a/x" and "/a/y" give "/a", "/a/x", "/a/y". With "/a" and "/a/y" the ancestor
    // is already listed and nothing is added.
    if (roots.size() >= 2) {
        auto ancestor = commonAncestor(roots);
        if (std::find(roots.begin(), roots.end(), ancestor) == roots.end())
            roots.insert(roots.begin(), ancestor);
    }
    return roots;
}

std::string commonAncestor(const std::vector<std::string>& paths) {
    if (paths.empty()) return "/";
    auto shared = pathComponents(paths.front());
    for (std::size_t i = 1; i < paths.size(); ++i) {
        const auto other = pathComponents(paths[i]);
        std::size_t n = 0;
        while (n < shared.size() && n < other.size() && shared[n] == other[n]) ++n;
        // The shared run can only shrink from path to path. Whole components are compared, so
        // "/a/bc" and "/a/bd" share "/a", not "/a/b".
        shared.resize(n);
    }
    std::string result;
    for (const auto& part : shared) result += "/" + part;
    return result.empty() ? "/" : result;
}

}  // namespace velmora
