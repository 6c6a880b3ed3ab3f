/*
 * Picks a default scan by giving `DefaultScanPolicy::choose` a test for whether a scan covers the
 * home folder. Stored roots are compared as text; a scan without roots is probed in the index for
 * a few home paths. The policy runs the test scan by scan and stops at the first success, so later
 * scans cost no query.
 */
#include "IndexStore/DefaultScan.hpp"

#include "IndexStore/DefaultScanPolicy.hpp"
#include "IndexStore/ScanSummaryStore.hpp"

namespace velmora {

std::optional<ScanSummary> DefaultScan::defaultScan(IndexStore& store,
                                                    const std::optional<std::vector<ScanSummary>>& scans,
                                                    const std::set<std::string>& excluding,
                                                    const std::string& home) {
    const std::vector<ScanSummary> list = scans ? *scans : ScanSummaryStore::allScans(store);
    return DefaultScanPolicy::choose(list, excluding, [&](const ScanSummary& scan) {
        if (!scan.rootPaths.empty()) return DefaultScanPolicy::rootsCover(scan.rootPaths, home);
        return scanHasRows(store, scan.scanId, DefaultScanPolicy::homeProbePaths(home));
    });
}

bool DefaultScan::scanHasRows(IndexStore& store, const std::string& scanId,
                              const std::vector<std::string>& paths) {
    // Without paths the SQL would hold an empty IN list; the answer is false without a read.
    if (paths.empty()) return false;
    std::string placeholders;
    for (size_t i = 0; i < paths.size(); ++i) placeholders += i == 0 ? "?" : ", ?";
    // Only the number of placeholders varies; every value is bound.
    const std::string sql =
        "SELECT 1 FROM scan_records INDEXED BY idx_scan_records_scanId_path WHERE path IN (" + placeholders +
        ") AND scanId = ? LIMIT 1";
    return store.read([&](SQLiteDatabase& db) {
        auto st = db.prepare(sql);
        int index = 0;
        // Binding follows the text of the statement: three paths take 1 to 3 and the scan id takes
        // 4.
        for (const auto& path : paths) st.bind(++index, path);
        st.bind(++index, scanId);
        return st.step();
    });
}

}  // namespace velmora
