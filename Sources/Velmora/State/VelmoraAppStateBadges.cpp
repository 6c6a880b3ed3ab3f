// The application state's figure of what the unused items free, which the
// sidebar shows as the Unused badge.
#include "State/ProtectionModel.hpp"
#include "State/VelmoraAppState.hpp"
#include "Unused/UnusedCatalog.hpp"

namespace velmora {

std::int64_t VelmoraAppState::unusedReclaimableBytes() const {
    const std::optional<std::string> runScanId =
        unusedRun_ ? std::optional<std::string>(unusedRun_->scanId) : std::nullopt;
    if (runScanId != currentScanId_) return 0;
    UnusedTotal key{unusedItemsRevision_, protection_->revision(), devCachesRevision_, 0};
    if (unusedTotal_ && unusedTotal_->items == key.items && unusedTotal_->protection == key.protection &&
        unusedTotal_->devCaches == key.devCaches)
        return unusedTotal_->bytes;
    // The Unused page's own rule, so the figure counts only what the page offers.
    const UnusedCatalog::NeverReclaimed rule = [this](const std::string& path) {
        return neverReclaimed(path);
    };
    key.bytes = UnusedCatalog::sharing(unusedItems_, {}, protection_->list(), rule).totalBytes();
    unusedTotal_ = key;
    return key.bytes;
}

}  // namespace velmora
