// Helpers of the reclaim-patch tests: records, a scan written with its
// caches built, and the derived caches of a scan read back in a form that
// compares with a from-scratch rebuild of a copy of the database.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "IndexPatch/UnusedRowSnapshot.hpp"
#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummary.hpp"
#include "Model/DevCacheRecord.hpp"
#include "Model/ScanRecord.hpp"
#include "StorageMap/RollupPayload.hpp"

namespace velmora::test {

ScanRecord record(const std::string& scanId, const std::string& path, std::int64_t allocSize,
                  bool isDirectory, std::optional<std::string> category = std::nullopt,
                  std::optional<std::string> bundleId = std::nullopt);

// The scan's derived caches as stored: totals, category totals, application
// totals and every folder payload of the current tree (by folder path, the
// listed files sorted by name).
struct CacheSnapshot {
    std::optional<ScanStats> stats;
    std::vector<CategoryTotal> categories;  // sorted by category
    std::map<std::string, std::int64_t> apps;
    bool treeCurrent = false;
    std::map<std::string, RollupPayload> folders;

    bool operator==(const CacheSnapshot&) const = default;
};

void PrintTo(const CacheSnapshot& snapshot, std::ostream* os);

// Writes the records, the scan row, per-application rollups (the bytes of
// each bundle id) and builds the scan totals and folder tree.
void writeScan(IndexStore& store, const std::string& scanId, const std::vector<ScanRecord>& records);

// The per-application rollups of the scan, computed from scratch.
void rebuildAppRollups(IndexStore& store, const std::string& scanId);

CacheSnapshot snapshot(IndexStore& store, const std::string& scanId);

// Copies the database, drops the scan's caches in the copy, rebuilds them
// there from its records and reads them back.
CacheSnapshot rebuiltCopy(IndexStore& store, const std::string& scanId,
                          const std::filesystem::path& copyPath);

// The scan's developer-cache rows without ids, sorted by detector and path.
std::vector<DevCacheRecord> devCacheRows(IndexStore& store, const std::string& scanId);
std::vector<UnusedRowSnapshot> unusedRows(IndexStore& store, const std::string& scanId);
void insertUnused(IndexStore& store, const std::string& scanId, const UnusedRowSnapshot& row);
DevCacheRecord devCache(const std::string& scanId, const std::string& detector, const std::string& path,
                        std::int64_t size, std::optional<std::string> membersJSON = std::nullopt);
UnusedRowSnapshot unusedRow(const std::string& kind, const std::string& path, std::int64_t size);

std::int64_t count(IndexStore& store, const std::string& sql, const std::string& scanId);

}  // namespace velmora::test
