/*
 * Stores and looks up the hard-link names of a scan, one scan_hardlinks row per path. Writing goes
 * through the store's write transaction and both lookups through its read transaction, so failures
 * arrive as IndexStoreError.
 */
#include "IndexStore/ScanHardLinks.hpp"

#include "IndexStore/ScanRecordStore.hpp"

namespace velmora {

void ScanHardLinks::writeHardLinkDuplicates(IndexStore& store, const std::string& scanId,
                                            const std::vector<Pair>& pairs) {
    if (pairs.empty()) return;
    store.write([&](SQLiteDatabase& db) {
        // Checked inside the transaction and before the first insert, so a refusal stores nothing.
        ScanRecordStore::checkNotAbandoned(store, scanId);
        auto st =
            db.prepare("INSERT INTO scan_hardlinks (scanId, path, fileResourceIdentifier) VALUES (?, ?, ?)");
        for (const auto& [path, identifier] : pairs) {
            // SQLite does not accept new bindings on a statement that has run until it is reset.
            st.reset();
            st.bindAll(scanId, path, identifier);
            st.run();
        }
    });
}

bool ScanHardLinks::isExtraName(IndexStore& store, const std::string& scanId, const std::string& path) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(
            "SELECT 1 FROM scan_hardlinks INDEXED BY idx_scan_hardlinks_scanId_path WHERE scanId = ? AND "
            "path = ? "
            "LIMIT 1");
        st.bindAll(scanId, path);
        return st.step();
    });
}

std::vector<ScanHardLinks::Pair> ScanHardLinks::namesUnder(IndexStore& store, const std::string& scanId,
                                                           const std::string& path) {
    std::string folder = path;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // For "/" the prefix is empty, giving the range "/" to "0". For "/a/b" it runs from "/a/b/" to
    // "/a/b0", which takes in "/a/b/c" but not "/a/bc".
    const std::string prefix = folder == "/" ? std::string() : folder;
    return store.read([&](SQLiteDatabase& db) {
        // "0" follows "/": [F/, F0) holds exactly the paths below F. Two
        // index ranges, the path and what lies below it (an OR would read
        // every row of the scan).
        const std::string select =
            "SELECT path, fileResourceIdentifier FROM scan_hardlinks INDEXED BY idx_scan_hardlinks_scanId_path"
            " WHERE scanId = ? AND ";
        // The last condition matters for "/", which lies inside its own range and would otherwise
        // be returned by both halves.
        auto st = db.prepare(select + "path = ? UNION ALL " + select + "path >= ? AND path < ? AND path <> ?");
        st.bindAll(scanId, folder, scanId, prefix + "/", prefix + "0", folder);
        std::vector<Pair> names;
        while (st.step()) names.emplace_back(st.columnText(0), st.columnBlob(1));
        return names;
    });
}

}  // namespace velmora
