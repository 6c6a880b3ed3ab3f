// The derived caches of a scan made out of its base scan (every base row
// copied, then patched): the base's scan totals, category totals and current
// folder tree are carried over to the new scan and brought up to date with the
// rows the patch removed and inserted, so that no later step has to read every
// row of the scan again to rebuild them. Whatever cannot be carried exactly is
// left out and rebuilt from the rows when next needed, as after a full walk.
//
// Inside the patch's write transaction: construct before the patch changes
// any row, tell it each removed and inserted row, and finish() once all rows
// are in place. The base's folder tree may be copied ahead, in a write of its
// own (copyTree), while the changed folders are still being read; the patch
// takes that copy only if the base's totals and tree are still the ones it
// was made from, and copies the tree again otherwise.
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
    // The base's current folder tree copied for the new scan (marked stale),
    // and what it was copied from.
    struct TreeCopy {
        std::int64_t key = 0;
        std::int64_t baseKey = 0;
        ScanStats baseStats;
        std::optional<std::vector<std::uint8_t>> baseRoot;  // the payload of the base tree's top folder
    };

    // None when the base has no current totals or tree.
    static std::optional<TreeCopy> copyTree(SQLiteDatabase& db, const std::string& baseScanId,
                                            const std::string& scanId);
    // Removes a copied tree that no patch took.
    static void dropTree(SQLiteDatabase& db, const TreeCopy& copy);

    // Carries the base's caches when they are current and hold exactly the
    // `copiedRows` rows copied from it; otherwise nothing. `copied` is a
    // tree copied ahead for this scan: taken, or removed.
    CarriedScanCaches(SQLiteDatabase& db, const std::string& baseScanId, std::string scanId,
                      long long copiedRows, const std::optional<TreeCopy>& copied = std::nullopt);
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
