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
            r.scanId, r.detectorName, r.path, static_cast<long long>(r.sizeBytes), r.safety,
            r.cleanCommandJSON, r.label, r.note, r.membersJSON, r.duplicatesJSON);
    });
}

void DerivedRowStore::deleteDevCaches(IndexStore& store, const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) { db.run("DELETE FROM dev_caches WHERE scanId = ?", scanId); });
}

namespace {

void refuseAbandonedRollups(IndexStore& store, const std::string& scanId) {
    if (store.isAbandoned(scanId)) throw CancellationError();
}

void insertRollup(SQLiteDatabase& db, const AppRollup& r) {
    db.run(
        "INSERT INTO app_rollups (scanId, bundleId, displayName, totalAllocSize, breakdownJSON) "
        "VALUES (?, ?, ?, ?, ?)",
        r.scanId, r.bundleId, r.displayName, static_cast<long long>(r.totalAllocSize), r.breakdownJSON);
}

}  // namespace

std::vector<AppRollup> DerivedRowStore::appRollups(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(
            "SELECT id, scanId, bundleId, displayName, totalAllocSize, breakdownJSON FROM app_rollups "
            "WHERE scanId = ? ORDER BY totalAllocSize DESC");
        st.bind(1, scanId);
        std::vector<AppRollup> rollups;
        while (st.step()) {
            rollups.push_back(AppRollup{st.columnInt64(0), st.columnText(1), st.columnText(2),
                                        st.columnText(3), st.columnInt64(4), st.columnText(5)});
        }
        return rollups;
    });
}

void DerivedRowStore::write(IndexStore& store, const AppRollup& rollup) {
    store.write([&](SQLiteDatabase& db) {
        refuseAbandonedRollups(store, rollup.scanId);
        insertRollup(db, rollup);
    });
}

void DerivedRowStore::replaceAppRollups(IndexStore& store, const std::string& scanId,
                                        const std::vector<AppRollup>& rollups) {
    store.write([&](SQLiteDatabase& db) {
        if (!rollups.empty()) refuseAbandonedRollups(store, scanId);
        db.run("DELETE FROM app_rollups WHERE scanId = ?", scanId);
        for (const auto& rollup : rollups) insertRollup(db, rollup);
    });
}

void DerivedRowStore::deleteAppRollups(IndexStore& store, const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) { db.run("DELETE FROM app_rollups WHERE scanId = ?", scanId); });
}

}  // namespace velmora
