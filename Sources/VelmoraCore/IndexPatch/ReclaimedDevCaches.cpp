/*
 * Decides which developer-cache rows a set of paths concerns, and moves such rows between
 * `dev_caches` and the side table `reclaimed_dev_caches`. A patch stores the earlier state with
 * `keep`; later, rows from `kept` or from a receipt go through `reviveTouching`, which writes the
 * matching ones back and deletes their kept copies. Matching is textual, so paths must already be
 * normalised.
 */
#include "IndexPatch/ReclaimedDevCaches.hpp"

namespace velmora::ReclaimedDevCaches {

bool atOrBelowPath(const std::string& candidate, const std::string& path) {
    // The character after the prefix must be a slash: "/a/bc" starts with "/a/b" but has 'c' at
    // index 4, so it is not below it. The size test keeps that index inside the text.
    return candidate == path ||
           (candidate.size() > path.size() && candidate.starts_with(path) && candidate[path.size()] == '/');
}

bool touches(const std::vector<std::string>& matchList, const std::string& path) {
    for (const auto& m : matchList) {
        // Both directions count: for a match on "/a/b", a row at "/a/b/c" lies inside it, and a
        // row at "/a" contains it. An empty list touches nothing.
        if (atOrBelowPath(path, m) || atOrBelowPath(m, path)) return true;
    }
    return false;
}

namespace {

bool devCacheTouches(const std::vector<std::string>& matchList, const DevCacheRecord& row) {
    if (touches(matchList, row.path)) return true;
    // A grouped row's own path may lie apart from its members, so each member is tested too. Other
    // kinds are decided by the row's path alone.
    const auto grouping = row.grouping();
    if (grouping.kind != DevCacheRecord::Grouping::Kind::members) return false;
    for (const auto& member : grouping.members) {
        if (touches(matchList, member.path)) return true;
    }
    return false;
}

}  // namespace

void keep(SQLiteDatabase& db, const std::vector<DevCacheRecord>& rows) {
    for (const auto& row : rows) {
        // OR IGNORE leaves an already kept row alone, so a second patch cannot overwrite the first
        // state with an already shrunk one.
        db.run(
            "INSERT OR IGNORE INTO reclaimed_dev_caches (scanId, detectorName, path, sizeBytes, safety,"
            " cleanCommandJSON, label, note, membersJSON, duplicatesJSON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)",
            row.scanId, row.detectorName, row.path, static_cast<long long>(row.sizeBytes), row.safety,
            row.cleanCommandJSON, row.label, row.note, row.membersJSON, row.duplicatesJSON);
    }
}

DevCacheRecord rowOf(const SQLiteStatement& row) {
    // Columns are read by position, so each SELECT passed here must keep this order.
    return DevCacheRecord{row.columnOptionalInt64(0), row.columnText(1),         row.columnText(2),
                          row.columnText(3),          row.columnInt64(4),        row.columnText(5),
                          row.columnText(6),          row.columnOptionalText(7), row.columnOptionalText(8),
                          row.columnOptionalText(9),  row.columnOptionalText(10)};
}

std::vector<DevCacheRecord> kept(SQLiteDatabase& db, const std::string& scanId) {
    // The leading NULL stands where `dev_caches` has its id, so that the positions in `rowOf` fit.
    auto st = db.prepare(
        "SELECT NULL, scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, note, "
        "membersJSON,"
        " duplicatesJSON FROM reclaimed_dev_caches INDEXED BY idx_reclaimed_dev_caches_scanId"
        " WHERE scanId = ? ORDER BY path");
    st.bind(1, scanId);
    std::vector<DevCacheRecord> rows;
    while (st.step()) rows.push_back(rowOf(st));
    return rows;
}

void reviveTouching(SQLiteDatabase& db, const std::vector<DevCacheRecord>& rows,
                    const std::vector<std::string>& matchList) {
    for (const auto& row : rows) {
        if (!devCacheTouches(matchList, row)) continue;
        // Deleting first clears a row the patch only shrunk, which would otherwise remain beside
        // the revived one. The old id is not written back.
        db.run("DELETE FROM dev_caches WHERE scanId = ? AND detectorName = ? AND path = ?", row.scanId,
               row.detectorName, row.path);
        db.run(
            "INSERT INTO dev_caches (scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label,"
            " note, membersJSON, duplicatesJSON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            row.scanId, row.detectorName, row.path, static_cast<long long>(row.sizeBytes), row.safety,
            row.cleanCommandJSON, row.label, row.note, row.membersJSON, row.duplicatesJSON);
        // Forgotten once revived, so that a later patch can keep the row's state afresh.
        db.run("DELETE FROM reclaimed_dev_caches WHERE scanId = ? AND detectorName = ? AND path = ?",
               row.scanId, row.detectorName, row.path);
    }
}

}  // namespace velmora::ReclaimedDevCaches
