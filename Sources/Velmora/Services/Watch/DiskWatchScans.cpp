// The loaded scan and its drive.
#include "Services/Watch/DiskWatchScans.hpp"

#include <algorithm>

#include "State/VelmoraAppState.hpp"
#include "Volumes/ScanDriveResolver.hpp"

namespace velmora::DiskWatchScans {

const ScanSummary* loaded(const VelmoraAppState& state) {
    const auto& id = state.currentScanId();
    if (!id) return nullptr;
    const auto& scans = state.scans();
    const auto found =
        std::find_if(scans.begin(), scans.end(), [&](const ScanSummary& scan) { return scan.scanId == *id; });
    return found == scans.end() ? nullptr : &*found;
}

bool onDrive(const VelmoraAppState& state, const ScanSummary& scan) {
    return ScanDriveResolver::drive(scan.rootPaths, state.mountedVolumes(), state.home()).has_value();
}

}  // namespace velmora::DiskWatchScans
