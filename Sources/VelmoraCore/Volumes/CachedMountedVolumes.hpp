// The volumes of another reading, kept between calls: read again when the
// mount table may have changed (a mount or an unmount) or when the copy is
// older than `maxAge`, so that callers asking many times a second read the
// system once. What changes without a mount (space figures, a label renamed
// in place) is at most `maxAge` old: for callers that show which drives are
// connected, not their space. `volume()` is not kept: it reads the source.
// Thread-safe; concurrent callers wait for one reading.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "Volumes/MountedVolumeReading.hpp"

namespace velmora {

class CachedMountedVolumes final : public MountedVolumeReading {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds defaultMaxAge{1000};

    // `changed` answers whether the mount table may have changed since it
    // was last asked; it is asked on every call that finds a copy.
    CachedMountedVolumes(std::shared_ptr<const MountedVolumeReading> source, std::function<bool()> changed,
                         std::chrono::milliseconds maxAge = defaultMaxAge,
                         std::function<Clock::time_point()> now = Clock::now);
    // The running system's volumes, watched through its mount table.
    static std::shared_ptr<CachedMountedVolumes> live();

    std::vector<MountedVolume> volumes() const override;
    std::optional<MountedVolume> volume(const std::string& containing) const override;

private:
    const std::shared_ptr<const MountedVolumeReading> source_;
    const std::function<bool()> changed_;
    const std::chrono::milliseconds maxAge_;
    const std::function<Clock::time_point()> now_;

    mutable std::mutex lock_;
    mutable bool held_ = false;
    mutable Clock::time_point readAt_;
    mutable std::vector<MountedVolume> copy_;
};

}  // namespace velmora
