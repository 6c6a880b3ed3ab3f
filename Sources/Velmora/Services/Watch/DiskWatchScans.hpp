// Whether a scan the disk watch reads lies on a drive other than the home volume.
#pragma once

namespace velmora {

struct ScanSummary;
class VelmoraAppState;

namespace DiskWatchScans {

bool onDrive(const VelmoraAppState& state, const ScanSummary& scan);

}  // namespace DiskWatchScans

}  // namespace velmora
