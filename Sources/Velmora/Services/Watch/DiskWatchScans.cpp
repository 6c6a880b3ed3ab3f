// Whether a scan lies on a drive.
#include "Services/Watch/DiskWatchScans.hpp"

#include "State/VelmoraAppState.hpp"
#include "Volumes/ScanDriveResolver.hpp"

namespace velmora::DiskWatchScans {

bool onDrive(const VelmoraAppState& state, const ScanSummary& scan) {
    return ScanDriveResolver::drive(scan.rootPaths, state.mountedVolumes(), state.home()).has_value();
}

}  // namespace velmora::DiskWatchScans
