#include "IndexStore/DerivedRowStore.hpp"

#include "CancellationError.hpp"

namespace velmora {

std::vector<DevCacheRecord> DerivedRowStore::devCaches(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(
            "SELECT id, scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, note, "
            "membersJSON, duplicatesJSON FROM dev_caches WHERE scanId = ? ORDER BY sizeBytes DESC");
        st.bind(1, scanId);
        std::vector<DevCacheRecord> records;
        while (st.step()) {
            records.push_back(DevCacheRecord{
                st.columnInt64(0), st.columnText(1), st.columnText(2), st.columnText(3), st.columnInt64(4),
                st.columnText(5), st.columnText(6), st.columnOptionalText(7), st.columnOptionalText(8),
                st.columnOptionalText(9), st.columnOptionalText(10)});
        }
        return records;
    });
}

void DerivedRowStore::write(IndexStore& store, const DevCacheRecord& r) {
    store.write([&](SQLiteDatabase& db) {
        if (store.isAbandoned(r.scanId)) throw CancellationError();
        db.run(
            "INSERT INTO dev_caches (scanId, detectorName, path, sizeBytes, safety, cleanCommandJSON, label, "
            "note, membersJSON, duplicatesJSON) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            r.scanId, r.detectorName, r.path, static_cast<long long>(r.sizeBytes), r.safety, r.cleanCommandJSON,
            r.label, r.note, r.membersJSON, r.duplicatesJSON);
    });
}

void DerivedRowStore::deleteDevCaches(IndexStore& store, const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) { db.run("DELETE FROM dev_caches WHERE scanId = ?", scanId); });
}

}  // namespace velmora
