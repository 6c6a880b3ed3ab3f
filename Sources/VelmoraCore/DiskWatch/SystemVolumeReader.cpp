#include "DiskWatch/SystemVolumeReader.hpp"

#include <sys/statvfs.h>

#include <fmt/format.h>

#include "Platform/HomeFolder.hpp"
#include "Volumes/LiveMountedVolumes.hpp"

namespace velmora {

namespace {

// A volume without a UUID of its block device (tmpfs, overlay, a network
// share) is still told apart by its file-system id.
std::optional<std::string> fileSystemIdText(const std::string& path) {
    struct statvfs info {};
    if (::statvfs(path.c_str(), &info) != 0) return std::nullopt;
    return fmt::format("fsid-{:x}", static_cast<unsigned long long>(info.f_fsid));
}

}  // namespace

SystemVolumeReader::SystemVolumeReader()
    : SystemVolumeReader(std::make_shared<LiveMountedVolumes>(), FileEventHistory::system()) {}

SystemVolumeReader::SystemVolumeReader(std::shared_ptr<const MountedVolumeReading> volumes,
                                       std::shared_ptr<FileEventHistory> history)
    : volumes_(std::move(volumes)), history_(std::move(history)) {}

std::optional<VolumeReadout> SystemVolumeReader::read(const std::string& path) const {
    auto volume = volumes_->volume(path);
    if (!volume || volume->totalBytes <= 0) return std::nullopt;
    std::optional<std::string> uuid = volume->uuid;
    if (!uuid || uuid->empty()) uuid = fileSystemIdText(volume->path);
    if (!uuid) return std::nullopt;
    std::string name = volume->name;
    if (name.empty()) {
        const auto slash = path.find_last_of('/');
        name = slash == std::string::npos ? path : path.substr(slash + 1);
    }
    return VolumeReadout{*uuid, name, volume->totalBytes, volume->availableBytes, volume->availableBytes};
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
