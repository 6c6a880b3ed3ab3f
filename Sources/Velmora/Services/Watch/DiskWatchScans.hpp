// The scan the application shows, as the disk watch reads it: the entry of
// the state's list with the current id, and whether it lies on a drive other
// than the home volume.
#pragma once

namespace velmora {

struct ScanSummary;
class VelmoraAppState;

namespace DiskWatchScans {

// None without a current id or when the list lacks it.
const ScanSummary* loaded(const VelmoraAppState& state);
bool onDrive(const VelmoraAppState& state, const ScanSummary& scan);

}  // namespace DiskWatchScans

}  // namespace velmora
