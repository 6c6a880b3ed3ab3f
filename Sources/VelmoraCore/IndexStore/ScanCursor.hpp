// How one scan was made and where the change history stood when it began: the
// view of a `scans` row that the incremental rescan reads to decide whether,
// and from where, a later scan of the same roots can patch this one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Model/Date.hpp"
#include "Model/ScanMode.hpp"

namespace velmora {

struct ScanCursor {
    std::string scanId;
    std::optional<Date> createdAt;
    std::optional<Date> completedAt;  // absent while the scan runs
    std::vector<std::string> rootPaths;
    std::optional<std::uint64_t> fsEventId;
    std::vector<std::string> volumeUUIDs;
    std::optional<std::string> scanFormat;
    std::optional<ScanMode::Kind> mode;  // absent for NULL or unknown text
    std::optional<std::string> baseScanId;
    std::optional<long long> changedFolders;
    std::optional<Date> fullWalkAt;
    std::vector<std::string> failedPaths;
    std::vector<std::string> skippedPaths;

    bool operator==(const ScanCursor&) const = default;
};

}  // namespace velmora
