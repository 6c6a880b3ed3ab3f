/*
 * Picks the volume holding a path by one walk over the list, under the lock that `add` takes.
 */
#include "Volumes/FixedMountedVolumes.hpp"

namespace velmora {

std::optional<MountedVolume> FixedMountedVolumes::volume(const std::string& containing) const {
    std::lock_guard guard(lock_);
    const MountedVolume* best = nullptr;
    for (const auto& v : all) {
        // The added slash keeps "/mnt/ab" from matching "/mnt/a".
        bool candidate = v.path == "/" || v.path == containing || containing.rfind(v.path + "/", 0) == 0;
        if (candidate && (best == nullptr || v.path.size() > best->path.size())) best = &v;
    }
    if (best == nullptr) return std::nullopt;
    return *best;
}

}  // namespace velmora
