// The scans the disk watch reads: whether one lies on a drive other than the
// home volume, and which one a growth event's folders are compared with.
#pragma once

#include <optional>
#include <string>

namespace velmora {

struct GrowthEvent;
class IndexStore;
struct ScanSummary;
class VelmoraAppState;

namespace DiskWatchScans {

bool onDrive(const VelmoraAppState& state, const ScanSummary& scan);

// The scan a growth event's folders are compared with: `offered` (the
// current scan, else the default one) when it was complete by the time the
// event's window began; else the newest scan of the home folder that was,
// since a scan taken inside the window already holds part of the growth and
// hides it. Without such a scan, `offered`. Reads the index; a failed read
// keeps `offered`.
std::optional<std::string> comparedWith(IndexStore& store, const std::optional<std::string>& offered,
                                        const GrowthEvent& event, const std::string& home);

}  // namespace DiskWatchScans

}  // namespace velmora
