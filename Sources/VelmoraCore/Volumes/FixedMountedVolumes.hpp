// A fixed list of volumes, for the empty scan scope and for tests.
#pragma once

#include <mutex>
#include <utility>

#include "Volumes/MountedVolumeReading.hpp"

namespace velmora {

class FixedMountedVolumes final : public MountedVolumeReading {
public:
    explicit FixedMountedVolumes(std::vector<MountedVolume> all = {}) : all(std::move(all)) {}

    // Readers may run on worker threads while `add` runs on another.
    std::vector<MountedVolume> volumes() const override {
        std::lock_guard guard(lock_);
        return all;
    }
    // The volume with the longest mount point that is "/", the path itself or
    // a folder above it; the earlier one on equal lengths.
    std::optional<MountedVolume> volume(const std::string& containing) const override;

    // Appends a volume; safe while another thread reads the list.
    void add(MountedVolume volume) {
        std::lock_guard guard(lock_);
        all.push_back(std::move(volume));
    }

    std::vector<MountedVolume> all;

private:
    mutable std::mutex lock_;
};

}  // namespace velmora
