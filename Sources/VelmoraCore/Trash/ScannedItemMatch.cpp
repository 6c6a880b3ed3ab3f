#include "Trash/ScannedItemMatch.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include "Model/ChangedItemError.hpp"
#include "Platform/VolumeIdentity.hpp"

namespace velmora::ScannedItemMatch {

std::vector<std::uint8_t> identifierOf(int folderFd, const std::string& name, const std::string& realPath) {
    struct stat item {};
    if (::fstatat(folderFd, name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) return {};
    // The volume of the folder already open when the item lies on it (a
    // mount's root lies on another one).
    struct stat folder {};
    const bool sameVolume = ::fstat(folderFd, &folder) == 0 && folder.st_dev == item.st_dev;
    const auto volume = sameVolume ? VolumeIdentity::ofDescriptor(folderFd, item.st_dev)
                                   : VolumeIdentity::ofPath(realPath, S_ISLNK(item.st_mode), item.st_dev);
    if (!volume.identifier) return {};
    return fileResourceIdentifier(static_cast<std::uint64_t>(item.st_ino), *volume.identifier);
}

void require(int folderFd, const std::string& name, const std::string& realPath, const ScannedItem& scanned) {
    if (realPath != scanned.realPath) throw ChangedItemError::notTheScannedItem();
    const auto identifier = identifierOf(folderFd, name, realPath);
    if (identifier.empty() || identifier != scanned.fileResourceIdentifier)
        throw ChangedItemError::notTheScannedItem();
}

}  // namespace velmora::ScannedItemMatch
