#include "IndexStore/ScanHardLinks.hpp"

#include "IndexStore/ScanRecordStore.hpp"

namespace velmora {

void ScanHardLinks::writeHardLinkDuplicates(IndexStore& store, const std::string& scanId,
                                            const std::vector<Pair>& pairs) {
    if (pairs.empty()) return;
    store.write([&](SQLiteDatabase& db) {
        ScanRecordStore::checkNotAbandoned(store, scanId);
        auto st =
            db.prepare("INSERT INTO scan_hardlinks (scanId, path, fileResourceIdentifier) VALUES (?, ?, ?)");
        for (const auto& [path, identifier] : pairs) {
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

}  // namespace velmora
