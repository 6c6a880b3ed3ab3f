#include "Apps/AppRollupStore.hpp"

#include "Platform/CancellationError.hpp"

namespace velmora {

namespace {

constexpr const char* kInsertRollup =
    "INSERT INTO app_rollups (scanId, bundleId, displayName, totalAllocSize, breakdownJSON) VALUES (?, ?, ?, "
    "?, ?)";

void refuseAbandoned(IndexStore& store, const std::string& scanId) {
    if (store.isAbandoned(scanId)) throw CancellationError();
}

void insertRollup(SQLiteDatabase& db, const AppRollup& r) {
    db.run(kInsertRollup, r.scanId, r.bundleId, r.displayName, static_cast<long long>(r.totalAllocSize),
           r.breakdownJSON);
}

}  // namespace

std::vector<AppRollup> AppRollupStore::appRollups(IndexStore& store, const std::string& scanId) {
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

void AppRollupStore::write(IndexStore& store, const AppRollup& rollup) {
    store.write([&](SQLiteDatabase& db) {
        refuseAbandoned(store, rollup.scanId);
        insertRollup(db, rollup);
    });
}

void AppRollupStore::replaceAppRollups(IndexStore& store, const std::string& scanId,
                                        const std::vector<AppRollup>& rollups) {
    store.write([&](SQLiteDatabase& db) {
        if (!rollups.empty()) refuseAbandoned(store, scanId);
        db.run("DELETE FROM app_rollups WHERE scanId = ?", scanId);
        for (const auto& rollup : rollups) insertRollup(db, rollup);
    });
}

void AppRollupStore::deleteAppRollups(IndexStore& store, const std::string& scanId) {
    store.write([&](SQLiteDatabase& db) { db.run("DELETE FROM app_rollups WHERE scanId = ?", scanId); });
}

}  // namespace velmora
