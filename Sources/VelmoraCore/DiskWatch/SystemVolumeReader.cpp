#include "DiskWatch/SystemVolumeReader.hpp"

#include <fmt/format.h>

#include "Platform/HomeFolder.hpp"
#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora {

SystemVolumeReader::SystemVolumeReader()
    : SystemVolumeReader(std::make_shared<LiveMountedVolumes>(), FileEventHistory::system()) {}

SystemVolumeReader::SystemVolumeReader(std::shared_ptr<const MountedVolumeReading> volumes,
                                       std::shared_ptr<FileEventHistory> history)
    : volumes_(std::move(volumes)), history_(std::move(history)) {}

std::optional<VolumeReadout> SystemVolumeReader::read(const std::string& path) const {
    auto volume = volumes_->volume(path);
    if (!volume) return std::nullopt;
    // The figures every view of used and free space takes, as df reads them.
    const auto capacity = volume->capacity();
    if (!capacity) return std::nullopt;
    std::optional<std::string> uuid = volume->uuid;
    // A volume without a UUID of its block device (tmpfs, overlay, a network
    // share) is still told apart by its file-system id.
    if ((!uuid || uuid->empty()) && volume->fileSystemId)
        uuid = fmt::format("fsid-{:x}", *volume->fileSystemId);
    if (!uuid || uuid->empty()) return std::nullopt;
    std::string name = volume->name;
    if (name.empty()) {
        const auto slash = path.find_last_of('/');
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return VolumeReadout{*uuid,
                         name,
                         capacity->totalBytes,
                         capacity->availableBytes,
                         capacity->availableBytes,
                         capacity->usedBytes()};
}

std::optional<std::uint64_t> SystemVolumeReader::currentEventId() const {
    if (!history_) return std::nullopt;
    const std::uint64_t id = history_->currentEventId();
    if (id == 0) return std::nullopt;
    return id;
}

std::string SystemVolumeReader::watchedPath() {
    return HomeFolder::path();
}

}  // namespace velmora
