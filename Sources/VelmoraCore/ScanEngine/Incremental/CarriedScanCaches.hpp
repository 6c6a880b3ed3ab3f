// The derived caches of a scan made out of its base scan (every base row
// copied, then patched): the base's scan totals, category totals and current
// folder tree are carried over to the new scan and brought up to date with the
// rows the patch removed and inserted, so that no later step has to read every
// row of the scan again to rebuild them. Whatever cannot be carried exactly is
// left out and rebuilt from the rows when next needed, as after a full walk.
//
// Inside the patch's write transaction: construct before the patch changes
// any row, tell it each removed and inserted row, and finish() once all rows
// are in place.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "IndexStore/ScanSummary.hpp"
#include "Model/ScanRecord.hpp"

namespace velmora {

class DirectoryRollupPatch;
class SQLiteDatabase;

class CarriedScanCaches {
public:
    // Carries the base's caches when they are current and hold exactly the
    // `copiedRows` rows copied from it; otherwise nothing.
    CarriedScanCaches(SQLiteDatabase& db, const std::string& baseScanId, std::string scanId,
                      long long copiedRows);
    ~CarriedScanCaches();

    bool carried() const { return stats_.has_value(); }

    void removed(const std::string& path, std::int64_t allocSize, bool isDirectory,
                 const std::optional<std::string>& category);
    void inserted(const ScanRecord& record);

    // Stores the carried caches brought up to date, or drops them for the
    // scan. True when the scan's totals and folder tree are current.
    bool finish();

private:
    void count(std::int64_t allocSize, const std::optional<std::string>& category, int sign);

    SQLiteDatabase& db_;
    const std::string scanId_;
    std::optional<ScanStats> stats_;                   // the base's, changed as rows come and go
    std::map<std::string, CategoryTotal> categories_;  // by category
    bool categoriesExact_ = true;
    std::optional<std::int64_t> treeKey_;
    std::unique_ptr<DirectoryRollupPatch> tree_;
};

}  // namespace velmora
