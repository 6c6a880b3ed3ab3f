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

}  // namespace velmora
