/*
 * Writes scans into an index with their derived figures, and reads those figures back in a form
 * that can be compared. writeScan stores the rows and then builds the application totals, the scan
 * totals and the folder tree from them. snapshot collects all of these into one value, and
 * rebuiltCopy does the same on a copy whose cached figures were dropped and computed again. A test
 * can thus compare an index that was changed in place with one built from its rows. The remaining
 * functions make, insert and read developer-cache and unused rows.
 */
#include "PatchFixture.hpp"

#include <algorithm>
#include <deque>

#include "Apps/AppRollupEngine.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexPatch/ReclaimIndexPatch.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/SQLiteDatabase.hpp"
#include "StorageMap/DirectoryRollup.hpp"

namespace velmora::test {

// Logical and allocated size are set equal, so totals agree whichever of the two is summed.
ScanRecord record(const std::string& scanId, const std::string& path, std::int64_t allocSize,
                  bool isDirectory, std::optional<std::string> category,
                  std::optional<std::string> bundleId) {
    ScanRecord r;
    r.scanId = scanId;
    r.path = path;
    r.size = allocSize;
    r.allocSize = allocSize;
    r.isDirectory = isDirectory;
    r.isRegularFile = !isDirectory;
    r.linkCount = 1;
    // Depends on the length of the path alone, so paths of equal length share an identifier. A
    // length of 300 gives 300 & 255 = 44 as the first byte.
    r.fileResourceIdentifier = {static_cast<std::uint8_t>(path.size() & 0xFF), 7};
    r.category = std::move(category);
    r.bundleId = std::move(bundleId);
    return r;
}

namespace {

// The scan totals as the index store counts them (every category text),
// then the folder tree.
void buildCaches(IndexStore& store, const std::string& scanId) {
    ScanSummaryStore::scanStats(store, {scanId});
    refreshScanCaches(store, scanId);
}

}  // namespace

void rebuildAppRollups(IndexStore& store, const std::string& scanId) {
    AppRollupEngine(store).computeRollups(scanId);
}

// The records have to be in the index before the last two calls, which compute their figures from
// them.
void writeScan(IndexStore& store, const std::string& scanId, const std::vector<ScanRecord>& records) {
    ScanSummaryStore::writeScanMetadata(store, scanId, Date{}, {"/"});
    ScanRecordStore::write(store, records);
    rebuildAppRollups(store, scanId);
    buildCaches(store, scanId);
}

CacheSnapshot snapshot(IndexStore& store, const std::string& scanId) {
    CacheSnapshot result;
    store.read([&](SQLiteDatabase& db) {
        result.stats = ScanSummaryStore::cachedScanStats(db, scanId);
        {
            // The fixed order lets two category lists be compared entry by entry. The application
            // totals below need none, as they go into a container keyed by bundle id.
            auto st = db.prepare(
                "SELECT category, totalAllocSize, recordCount FROM scan_category_stats WHERE scanId = ?"
                " ORDER BY category");
            st.bind(1, scanId);
            while (st.step())
                result.categories.push_back({st.columnText(0), st.columnInt64(1), st.columnInt64(2)});
        }
        {
            auto st = db.prepare("SELECT bundleId, totalAllocSize FROM app_rollups WHERE scanId = ?");
            st.bind(1, scanId);
            while (st.step()) result.apps[st.columnText(0)] = st.columnInt64(1);
        }
        const auto key = currentTreeKey(db, scanId);
        result.treeCurrent = key.has_value();
        // Leaves the lambda only: the snapshot is still returned with its totals, with treeCurrent
        // false and no folders.
        if (!key) return;
        // The name is one part of a path; the full path is put together during the walk below.
        // Folders are keyed by that path and not by row id, so trees that number their rows
        // differently can still be equal.
        struct Node {
            std::int64_t parentId;
            std::string name;
            std::vector<std::uint8_t> payload;
        };
        std::map<std::int64_t, Node> nodes;
        std::multimap<std::int64_t, std::int64_t> children;
        auto st = db.prepare("SELECT parentId, name, id, payload FROM dir_rollups WHERE treeKey = ?");
        st.bind(1, static_cast<long long>(*key));
        while (st.step()) {
            nodes[st.columnInt64(2)] = Node{st.columnInt64(0), st.columnText(1), st.columnBlob(3)};
            children.emplace(st.columnInt64(0), st.columnInt64(2));
        }
        // Walks the tree level by level from row 1, taken as the root. If a current tree had no
        // such row, nodes.at would throw.
        std::deque<std::pair<std::int64_t, std::string>> queue{{1, "/"}};
        while (!queue.empty()) {
            // Copies the entry, because pop_front on the next line destroys the original.
            const auto [id, path] = queue.front();
            queue.pop_front();
            auto payload = RollupPayload::decode(nodes.at(id).payload);
            if (payload) {
                // Sorted by name so that the stored order of the listed files, for example among
                // files of equal size, does not make two snapshots differ.
                std::sort(payload->top.begin(), payload->top.end(),
                          [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
                result.folders[path] = *payload;
            } else {
                // A payload that cannot be decoded keeps its folder in the result, marked by a
                // negative total that no sum of sizes gives, so it shows up as a difference.
                RollupPayload unreadable;
                unreadable.totalBytes = -999;
                result.folders[path] = unreadable;
            }
            const auto [from, to] = children.equal_range(id);
            for (auto it = from; it != to; ++it) {
                const auto& name = nodes.at(it->second).name;
                // The root already ends in a slash: it gives "/Users" and not "//Users".
                queue.emplace_back(it->second, path == "/" ? "/" + name : path + "/" + name);
            }
        }
        // Fewer folders than rows means that some row was not reached from the root or that two
        // rows share a path. The extra entry makes the comparison with a sound tree fail.
        if (nodes.size() != result.folders.size()) result.folders["<orphan nodes>"] = RollupPayload{};
    });
    return result;
}

// GoogleTest finds this function through the namespace of its argument and uses it to print a
// snapshot when a comparison fails. Of the files listed in a folder it prints the number.
void PrintTo(const CacheSnapshot& s, std::ostream* os) {
    if (s.stats) {
        *os << "\n stats " << s.stats->recordCount << " rows " << s.stats->totalAllocSize << " B ids "
            << s.stats->firstRowId << "-" << s.stats->lastRowId;
    } else {
        *os << "\n no stats";
    }
    for (const auto& c : s.categories)
        *os << "\n category " << c.category << " " << c.bytes << " B " << c.rows;
    for (const auto& [id, bytes] : s.apps) *os << "\n app " << id << " " << bytes;
    *os << "\n tree current " << s.treeCurrent;
    for (const auto& [path, p] : s.folders) {
        *os << "\n " << path << " flags " << p.ownRowIsDirectory << p.hasDescendants << " " << p.totalBytes
            << " B " << p.totalFiles << " files, own " << p.fileCount << " listed " << p.top.size()
            << " rest " << p.restBytes;
    }
}

CacheSnapshot rebuiltCopy(IndexStore& store, const std::string& scanId,
                          const std::filesystem::path& copyPath) {
    // VACUUM INTO fails when the target file exists and is not empty, so a copy from an earlier
    // call is removed first.
    std::filesystem::remove(copyPath);
    store.pool().withWriter([&](SQLiteDatabase& db) {
        auto st = db.prepare("VACUUM INTO ?");
        // SQLite refuses VACUUM inside a transaction, so none may be open on this connection.
        st.bind(1, copyPath.string());
        st.run();
    });
    IndexStore copy(copyPath);
    copy.write([&](SQLiteDatabase& db) {
        db.run("DELETE FROM scan_stats WHERE scanId = ?", scanId);
        db.run("DELETE FROM scan_category_stats WHERE scanId = ?", scanId);
        // Must come before the purge on the next line, which removes trees that are no longer
        // current. Without it the copied tree would still count as current and could be taken over
        // instead of being built again.
        db.run("UPDATE dir_rollup_builds SET isCurrent = 0 WHERE scanId = ?", scanId);
        ScanSummaryStore::purgeStaleDirectoryRollups(db);
    });
    // The same two steps in the same order as in writeScan, so the copy's figures come about as
    // those of a fresh scan do.
    rebuildAppRollups(copy, scanId);
    buildCaches(copy, scanId);
    return snapshot(copy, scanId);
}

std::vector<DevCacheRecord> devCacheRows(IndexStore& store, const std::string& scanId) {
    auto rows = DevCacheStore::devCaches(store, scanId);
    // Row ids depend on when a row was written, so they are cleared and rows compare by content.
    for (auto& row : rows) row.id.reset();
    // Detector first, then path, so the result does not depend on the order of writing. Among rows
    // of one detector, node_modules sorts before node_modules/pkg03, and that before
    // node_modulesX.
    std::sort(rows.begin(), rows.end(), [](const DevCacheRecord& a, const DevCacheRecord& b) {
        return std::tie(a.detectorName, a.path) < std::tie(b.detectorName, b.path);
    });
    return rows;
}

std::vector<UnusedRowSnapshot> unusedRows(IndexStore& store, const std::string& scanId) {
    auto rows =
        store.read([&](SQLiteDatabase& db) { return ReclaimIndexPatch::unusedSnapshots(db, scanId); });
    std::sort(rows.begin(), rows.end(), [](const UnusedRowSnapshot& a, const UnusedRowSnapshot& b) {
        return std::tie(a.kind, a.path) < std::tie(b.kind, b.path);
    });
    return rows;
}

void insertUnused(IndexStore& store, const std::string& scanId, const UnusedRowSnapshot& row) {
    store.write([&](SQLiteDatabase& db) {
        // The values are bound by position, so they must stay in the order of the column list.
        db.run(
            "INSERT INTO unused_items (scanId, kind, path, title, allocSize, confidence, safety, actionJSON,"
            " signalsJSON, worktreeJSON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            scanId, row.kind, row.path, row.title, static_cast<long long>(row.allocSize), row.confidence,
            row.safety, row.actionJSON, row.signalsJSON, row.worktreeJSON);
    });
}

DevCacheRecord devCache(const std::string& scanId, const std::string& detector, const std::string& path,
                        std::int64_t size, std::optional<std::string> membersJSON) {
    DevCacheRecord r;
    r.scanId = scanId;
    r.detectorName = detector;
    r.path = path;
    r.sizeBytes = size;
    r.safety = "auto";
    r.cleanCommandJSON = R"({"kind":"trash"})";
    // Derived from the path, so rows with different paths also differ in their label.
    r.label = "label of " + path;
    r.membersJSON = std::move(membersJSON);
    return r;
}

UnusedRowSnapshot unusedRow(const std::string& kind, const std::string& path, std::int64_t size) {
    // Filled by position: a change to the order of the struct's fields has to be followed here.
    return UnusedRowSnapshot{kind, path, "title " + path, size, "high", "confirm", "{}", "[]", std::nullopt};
}

// The statement needs one placeholder, which takes the scan id, and must yield a row, as SELECT
// COUNT(*) does. The first column of the first row is the result.
std::int64_t count(IndexStore& store, const std::string& sql, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(sql);
        st.bind(1, scanId);
        st.step();
        return st.columnInt64(0);
    });
}

}  // namespace velmora::test
