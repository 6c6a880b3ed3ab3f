/*
 * Plain decisions without state: each takes a flag saying whether a scan covers a drive and picks
 * what startup-disk bookkeeping may use.
 */
#include "Volumes/DriveScanPolicy.hpp"

namespace velmora::DriveScanPolicy {

ScanEnd scanEnd(const std::optional<std::string>& scanId, bool onDrive) {
    // Both fields go together: a drive scan yields no id and no rule reading.
    if (onDrive) return ScanEnd{std::nullopt, false};
    return ScanEnd{scanId, scanId.has_value()};
}

bool watchRulesReadLoadedScan(bool scanIsDrive) {
    return !scanIsDrive;
}

std::vector<std::string> rescanRoots(const std::vector<std::string>& loaded, bool loadedIsDrive,
                                     const std::vector<std::string>& quick) {
    if (!loadedIsDrive && !loaded.empty()) return loaded;
    return quick;
}

}  // namespace velmora::DriveScanPolicy
