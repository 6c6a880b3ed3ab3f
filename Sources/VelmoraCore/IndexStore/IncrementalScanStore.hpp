// The scan row's bookkeeping for later rescans: the change-history mark taken
// when the scan began, how the scan was made (mode, base scan, changed
// folders, last full walk, failed paths) and the folders it skipped. Each
// write updates the existing `scans` row in one transaction and is refused
// (writeFailed carrying CancellationError) for an abandoned scan.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Date.hpp"
#include "IndexStore/IndexStore.hpp"
#include "ScanEngine/Incremental/ScanMode.hpp"

namespace velmora {

class IncrementalScanStore {
public:
    static void writeScanCursor(IndexStore& store, const std::string& scanId, std::uint64_t fsEventId,
                                const std::vector<std::string>& volumeUUIDs, const std::string& scanFormat);
    static void writeScanOutcome(IndexStore& store, const std::string& scanId, ScanMode::Kind mode,
                                 const std::optional<std::string>& baseScanId,
                                 std::optional<long long> changedFolders, Date fullWalkAt,
                                 const std::vector<std::string>& failedPaths);
    // Stored sorted; NULL for an empty list.
    static void writeScanSkippedPaths(IndexStore& store, const std::string& scanId,
                                      const std::vector<std::string>& paths);
    // Empty when the column is NULL or the scan has no row. Throws readFailed.
    static std::vector<std::string> scanSkippedPaths(IndexStore& store, const std::string& scanId);

    // A path list is stored as its entries joined by line feeds, so an entry
    // holding a line feed would read back as several paths. Such a path is
    // stored as its nearest folder above whose path has none ("/" at the
    // top); a relative one is dropped. Entries that become equal are kept
    // once, in their first position.
    static std::vector<std::string> storablePaths(const std::vector<std::string>& paths);
    static std::optional<std::string> storablePath(const std::string& path);
};

}  // namespace velmora
