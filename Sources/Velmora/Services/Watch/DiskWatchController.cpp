// The disk-watch service's start and its count of agents' scans.
#include "Services/Watch/DiskWatchController.hpp"

#include <algorithm>

namespace velmora {

std::unique_ptr<DiskWatching> DiskWatchController::make(std::shared_ptr<IndexStore> store) {
    return std::make_unique<DiskWatchController>(std::move(store));
}

void DiskWatchController::start(VelmoraAppState& state) {
    if (state_ != nullptr) return;
    state_ = &state;
}

void DiskWatchController::bridgedScanStarting() { bridgedScanStarts += 1; }

void DiskWatchController::bridgedScanStartAnswered(const std::optional<std::string>& scanId) {
    bridgedScanStarts = std::max(0, bridgedScanStarts - 1);
    if (scanId && endedBridgedScans.erase(*scanId) == 0) bridgedScans.insert(*scanId);
    // With no answer pending, no scan can still be one that ended before its
    // answer: a start that failed or was dropped leaves nothing behind.
    if (bridgedScanStarts == 0) endedBridgedScans.clear();
}

void DiskWatchController::bridgedScanEnded(const std::string& scanId) {
    if (bridgedScans.erase(scanId) == 0 && bridgedScanStarts > 0) endedBridgedScans.insert(scanId);
    scanEnded(scanId, false);
}

}  // namespace velmora
