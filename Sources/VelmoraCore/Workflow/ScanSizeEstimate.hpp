// How much a scan expects to read before it starts: the records of a complete
// earlier scan of the same roots, else the used space of a volume, else
// nothing; an incremental update knows its base scan and changed folders.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "IndexStore/ScanSummary.hpp"
#include "Volumes/MountedVolume.hpp"
#include "Volumes/VolumeCapacity.hpp"

namespace velmora {

struct ScanSizeEstimate {
    enum class Kind { previousScan, volumeBytes, incremental, unknown };

    Kind kind = Kind::unknown;
    long long records = 0;   // previousScan, incremental
    std::int64_t bytes = 0;  // previousScan, volumeBytes, incremental
    long long folders = 0;   // incremental

    bool operator==(const ScanSizeEstimate&) const = default;

    static ScanSizeEstimate previousScan(long long records, std::int64_t bytes) {
        return {Kind::previousScan, records, bytes, 0};
    }
    static ScanSizeEstimate volumeBytes(std::int64_t bytes) { return {Kind::volumeBytes, 0, bytes, 0}; }
    static ScanSizeEstimate incremental(long long records, std::int64_t bytes, long long folders) {
        return {Kind::incremental, records, bytes, folders};
    }
    static ScanSizeEstimate unknown() { return {}; }

    // The estimate for roots (path texts) from the known scans, the startup
    // volume's capacity, the home folder and the drive the scan targets.
    static ScanSizeEstimate make(const std::vector<std::string>& roots, const std::vector<ScanSummary>& scans,
                                 const std::optional<VolumeCapacity>& volume, const std::string& home,
                                 const std::optional<MountedVolume>& drive);

    // The comparison form of a path: dot segments resolved, trailing "/"
    // removed ("/" stays "/").
    static std::string normalize(const std::string& path);
};

}  // namespace velmora
