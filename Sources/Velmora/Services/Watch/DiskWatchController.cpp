// The disk-watch service's start.
#include "Services/Watch/DiskWatchController.hpp"

namespace velmora {

void DiskWatchController::start(VelmoraAppState& state) {
    if (state_ != nullptr) return;
    state_ = &state;
}

void DiskWatchController::bridgedScanEnded(const std::string& scanId) {
    if (bridgedScans.erase(scanId) == 0 && bridgedScanStarts > 0) endedBridgedScans.insert(scanId);
    scanEnded(scanId, false);
}

}  // namespace velmora
