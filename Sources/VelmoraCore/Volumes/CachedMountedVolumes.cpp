#include "Volumes/CachedMountedVolumes.hpp"

#include "Platform/MountTableChanges.hpp"
#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora {

CachedMountedVolumes::CachedMountedVolumes(std::shared_ptr<const MountedVolumeReading> source,
                                           std::function<bool()> changed, std::chrono::milliseconds maxAge,
                                           std::function<Clock::time_point()> now)
    : source_(std::move(source)), changed_(std::move(changed)), maxAge_(maxAge), now_(std::move(now)) {}

std::shared_ptr<CachedMountedVolumes> CachedMountedVolumes::live() {
    auto changes = std::make_shared<const MountTableChanges>();
    return std::make_shared<CachedMountedVolumes>(std::make_shared<LiveMountedVolumes>(),
                                                  [changes] { return changes->changed(); });
}

std::vector<MountedVolume> CachedMountedVolumes::volumes() const {
    std::lock_guard guard(lock_);
    // The change is asked first, even when the copy is too old anyway, so
    // that a change seen now is not reported again after the reading below.
    const bool changed = changed_();
    const auto moment = now_();
    if (!held_ || changed || moment - readAt_ >= maxAge_) {
        // A reading that throws leaves no copy: the change it consumed is not lost.
        held_ = false;
        copy_ = source_->volumes();
        readAt_ = moment;
        held_ = true;
    }
    return copy_;
}

std::optional<MountedVolume> CachedMountedVolumes::volume(const std::string& containing) const {
    return source_->volume(containing);
}

}  // namespace velmora
