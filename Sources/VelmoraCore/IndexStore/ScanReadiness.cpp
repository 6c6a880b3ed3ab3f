/*
 * Answers whether a scan finished and whether it was classified, and words the warning for each
 * case. Both checks look for one row that disproves the state, so finding nothing counts as yes.
 * The message builders read no data and pass the id through VisibleName before it reaches the
 * text.
 */
#include "IndexStore/ScanReadiness.hpp"

#include <fmt/format.h>

#include "Model/VisibleName.hpp"

namespace velmora {

bool ScanReadiness::isComplete(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        // A row counts against the scan only with createdAt set and completedAt null, so an
        // unknown id passes as complete.
        auto st = db.prepare(
            "SELECT 1 FROM scans WHERE scanId = ? AND completedAt IS NULL AND createdAt IS NOT NULL");
        st.bindAll(scanId);
        return !st.step();
    });
}

bool ScanReadiness::isClassified(IndexStore& store, const std::string& scanId) {
    return store.read([&](SQLiteDatabase& db) {
        // Classified scans have no row without a category, so the category
        // index finds the answer without reading the scan's rows.
        auto st = db.prepare(
            "SELECT 1 FROM scan_records INDEXED BY idx_scan_records_category WHERE category IS NULL AND "
            "scanId = ? LIMIT 1");
        st.bindAll(scanId);
        // A scan with no records has no row to find and so counts as classified.
        return !st.step();
    });
}

std::string ScanReadiness::incompleteMessage(const std::string& scanId) {
    return fmt::format(
        "Scan {} did not finish, so it holds only part of what it covers: its sizes and lists may be smaller "
        "than "
        "what is on disk.",
        VisibleName::of(scanId));
}

std::string ScanReadiness::notClassifiedMessage(const std::string& scanId) {
    return fmt::format(
        "Scan {0} has not been classified yet, so it shows no categories, apps or developer caches: run "
        "velmora-scan classify --scan-id {0}, then rollup and dev-caches with the same id (a scan in the "
        "Velmora "
        "app does all of this).",
        VisibleName::of(scanId));
}

}  // namespace velmora
