/*
 * Updates and reads the bookkeeping columns of a scan's row. Path lists are first made storable,
 * then joined into one text, and only then does the write start, where the abandoned check
 * precedes the UPDATE. The row must exist beforehand: an UPDATE for an unknown scan id matches
 * nothing and adds nothing.
 */
#include "IndexStore/IncrementalScanStore.hpp"

#include <algorithm>
#include <set>

#include "IndexStore/ScanRecordStore.hpp"
#include "IndexStore/ScanSummaryStore.hpp"
#include "Query/StoredDateCodec.hpp"

namespace velmora {

namespace {

// Maps an empty list to NULL, so that "no paths" is not stored as an empty text.
std::optional<std::string> listText(const std::vector<std::string>& paths) {
    if (paths.empty()) return std::nullopt;
    return ScanSummaryStore::joinRootPaths(paths);
}

}  // namespace

std::optional<std::string> IncrementalScanStore::storablePath(const std::string& path) {
    const auto feed = path.find('\n');
    if (feed == std::string::npos) return path;
    // Searches backwards from the first line feed for the folder holding the affected name. In
    // "/a/b\nc/d" the feed is at 4 and the slash at 2, which gives "/a"; for "/x\ny" the slash is
    // at 0 and the result is "/".
    const auto slash = path.rfind('/', feed);
    if (slash == std::string::npos || path.front() != '/') return std::nullopt;
    if (slash == 0) return std::string("/");
    return path.substr(0, slash);
}

std::vector<std::string> IncrementalScanStore::storablePaths(const std::vector<std::string>& paths) {
    std::vector<std::string> result;
    std::set<std::string> seen;
    for (const auto& p : paths) {
        auto stored = storablePath(p);
        // Compares the shortened forms: "/a/x\n1" and "/a/x\n2" both become "/a", which is kept
        // once.
        if (!stored || !seen.insert(*stored).second) continue;
        result.push_back(std::move(*stored));
    }
    return result;
}

void IncrementalScanStore::writeScanCursor(IndexStore& store, const std::string& scanId,
                                           std::uint64_t fsEventId,
                                           const std::vector<std::string>& volumeUUIDs,
                                           const std::string& scanFormat) {
    const std::string uuids = ScanSummaryStore::joinRootPaths(volumeUUIDs);
    store.write([&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, scanId);
        // SQLite integers are signed 64-bit, so an event id above 2^63 - 1 is stored as a negative
        // number with the same bits and must be cast back when read.
        db.run("UPDATE scans SET fsEventId = ?, volumeUUIDs = ?, scanFormat = ? WHERE scanId = ?",
               static_cast<long long>(fsEventId), uuids, scanFormat, scanId);
    });
}

void IncrementalScanStore::writeScanOutcome(IndexStore& store, const std::string& scanId, ScanMode::Kind mode,
                                            const std::optional<std::string>& baseScanId,
                                            std::optional<long long> changedFolders, Date fullWalkAt,
                                            const std::vector<std::string>& failedPaths) {
    const auto failed = listText(storablePaths(failedPaths));
    const std::string kind(ScanMode::rawValue(mode));
    store.write([&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, scanId);
        // Absent optionals are written as NULL, so this replaces all five columns and keeps
        // nothing from an earlier outcome.
        db.run(
            "UPDATE scans SET scanMode = ?, baseScanId = ?, changedFolders = ?, fullWalkAt = ?, failedPaths "
            "= ? "
            "WHERE scanId = ?",
            kind, baseScanId, changedFolders, StoredDateCodec::text(fullWalkAt), failed, scanId);
    });
}

void IncrementalScanStore::writeScanSkippedPaths(IndexStore& store, const std::string& scanId,
                                                 const std::vector<std::string>& paths) {
    auto sorted = storablePaths(paths);
    // Sorting comes after the shortening, because a shortened path can belong at another place in
    // the order.
    std::sort(sorted.begin(), sorted.end());
    const auto text = listText(sorted);
    store.write([&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, scanId);
        db.run("UPDATE scans SET skippedPaths = ? WHERE scanId = ?", text, scanId);
    });
}

std::vector<std::string> IncrementalScanStore::scanSkippedPaths(IndexStore& store,
                                                                const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare("SELECT skippedPaths FROM scans WHERE scanId = ?");
        st.bind(1, scanId);
        // The step comes first: without a row there is no column to test for NULL.
        if (!st.step() || st.columnIsNull(0)) return std::vector<std::string>{};
        return ScanSummaryStore::splitRootPaths(st.columnText(0));
    });
}

}  // namespace velmora
