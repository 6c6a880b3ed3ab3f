/*
 * Tells whether a name still holds the file the scan recorded, judging by volume and inode, type,
 * and birth time or inode generation. observe collects these marks through an open folder; matches
 * and require compare a fresh statx with them. The folder checks do the same for the folder that
 * held the item, and throwAbsent turns their answer into the fitting error. An identifier that
 * cannot be worked out is empty: as the item's recorded mark it matches nothing, as the folder's
 * it means there is nothing to check.
 */
#include "Trash/ScannedItemMatch.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/sysmacros.h>

#include "Model/ChangedItemError.hpp"
#include "Model/StoredDateCodec.hpp"
#include "Platform/FileDescriptor.hpp"
#include "Platform/RealPath.hpp"
#include "Platform/VolumeIdentity.hpp"
#include "Trash/TrashError.hpp"

namespace velmora::ScannedItemMatch {

namespace {

dev_t deviceOf(const struct statx& status) {
    return makedev(status.stx_dev_major, status.stx_dev_minor);
}

std::vector<std::uint8_t> identifierFrom(int folderFd, const struct statx& status,
                                         const std::string& realPath) {
    // The volume of the folder already open when the item lies on it (a
    // mount's root lies on another one).
    struct stat folder {};
    const dev_t device = deviceOf(status);
    const bool sameVolume = ::fstat(folderFd, &folder) == 0 && folder.st_dev == device;
    const auto volume = sameVolume ? VolumeIdentity::ofDescriptor(folderFd, device)
                                   : VolumeIdentity::ofPath(realPath, S_ISLNK(status.stx_mode), device);
    // An inode number is unique only within its file system, so without a volume identifier there
    // is no identity to give.
    if (!volume.identifier) return {};
    return fileResourceIdentifier(static_cast<std::uint64_t>(status.stx_ino), *volume.identifier);
}

std::optional<Date> birthTimeOf(const struct statx& status) {
    // statx can succeed without filling in the birth time; only the returned mask tells, and an
    // unchecked zero would pass for a real date.
    if ((status.stx_mask & STATX_BTIME) == 0) return std::nullopt;
    return dateFromUnix(status.stx_btime.tv_sec, status.stx_btime.tv_nsec);
}

// The inode generation of a folder or regular file, read through a
// descriptor of that very inode; nothing where the volume keeps none.
std::optional<std::uint32_t> generationOf(int folderFd, const std::string& name, const struct statx& status) {
    const auto type = ScannedItem::typeOfMode(status.stx_mode);
    if (type == ScannedItem::Type::other) return std::nullopt;
    // The name may hold something else by now: O_NOFOLLOW refuses a link, and O_NONBLOCK keeps the
    // open from waiting on a FIFO.
    const int flags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY |
                      (type == ScannedItem::Type::folder ? O_DIRECTORY : 0);
    const FileDescriptor fd(::openat(folderFd, name.c_str(), flags));
    struct stat opened {};
    // The open goes by name again, after the statx, so device and inode must agree or the
    // generation would be another file's.
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0 || opened.st_ino != status.stx_ino ||
        opened.st_dev != deviceOf(status))
        return std::nullopt;
    int version = 0;
    if (::ioctl(fd.get(), FS_IOC_GETVERSION, &version) != 0) return std::nullopt;
    return static_cast<std::uint32_t>(version);
}

// Birth times compare as the index stores them: to the millisecond.
bool sameMoment(const std::optional<Date>& now, const Date& recorded) {
    // Both sides pass through the same codec, so digits finer than the stored form cannot cause a
    // mismatch.
    return now && StoredDateCodec::text(*now) == StoredDateCodec::text(recorded);
}

// "/a/b" gives "/a", "/a" gives "/", and a path without a slash gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

// Describes a link itself, not its target. Any failure gives nothing, so callers cannot tell an
// absent name from an unreadable one.
std::optional<struct statx> statusOf(int folderFd, const std::string& name) {
    struct statx status {};
    if (::statx(folderFd, name.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_BASIC_STATS | STATX_BTIME, &status) != 0)
        return std::nullopt;
    return status;
}

std::optional<ScannedItem> observe(int folderFd, const std::string& name, const std::string& realPath) {
    const auto status = statusOf(folderFd, name);
    if (!status) return std::nullopt;
    ScannedItem item{realPath, identifierFrom(folderFd, *status, realPath)};
    if (item.fileResourceIdentifier.empty()) return std::nullopt;
    item.type = ScannedItem::typeOfMode(status->stx_mode);
    item.birthTime = birthTimeOf(*status);
    // Read only when there is no birth time, as it takes opening the item.
    if (!item.birthTime) item.generation = generationOf(folderFd, name, *status);
    item.folderIdentifier = folderIdentifierOf(folderFd);
    return item;
}

std::vector<std::uint8_t> identifierOf(int folderFd, const std::string& name, const std::string& realPath) {
    const auto status = statusOf(folderFd, name);
    if (!status) return {};
    return identifierFrom(folderFd, *status, realPath);
}

std::vector<std::uint8_t> folderIdentifierOf(int folderFd) {
    struct stat folder {};
    if (::fstat(folderFd, &folder) != 0) return {};
    const auto volume = VolumeIdentity::ofDescriptor(folderFd, folder.st_dev);
    if (!volume.identifier) return {};
    return fileResourceIdentifier(static_cast<std::uint64_t>(folder.st_ino), *volume.identifier);
}

// `status` must be that of `name` in this folder, since the generation is read by opening `name`
// again. Identifier and type alone can agree for a new file that was given a deleted one's inode
// number; the birth time or generation tells the two apart.
bool matches(int folderFd, const std::string& name, const struct statx& status, const ScannedItem& scanned) {
    if (scanned.fileResourceIdentifier.empty()) return false;
    if (identifierFrom(folderFd, status, scanned.realPath) != scanned.fileResourceIdentifier) return false;
    if (scanned.type && ScannedItem::typeOfMode(status.stx_mode) != *scanned.type) return false;
    // A birth time the scan recorded is the surest mark; the generation
    // read at planning stands in where the volume keeps no birth time.
    if (scanned.birthTime) return sameMoment(birthTimeOf(status), *scanned.birthTime);
    // A generation that can no longer be read counts as a mismatch.
    if (scanned.generation) return generationOf(folderFd, name, status) == scanned.generation;
    return true;
}

void require(int folderFd, const std::string& name, const std::string& realPath, const ScannedItem& scanned) {
    // An exact string comparison, made before the disk is read. An item that is gone is reported
    // below as changed too, not as missing.
    if (realPath != scanned.realPath) throw ChangedItemError::notTheScannedItem();
    const auto status = statusOf(folderFd, name);
    if (!status || !matches(folderFd, name, *status, scanned)) throw ChangedItemError::notTheScannedItem();
}

bool isTheScannedFolder(int folderFd, const ScannedItem& scanned) {
    if (scanned.folderIdentifier.empty()) return true;
    if (folderIdentifierOf(folderFd) != scanned.folderIdentifier) return false;
    // The same folder moved elsewhere keeps its identifier, so its present path must also be the
    // recorded one.
    return RealPath::ofFolder(folderFd) == folderOf(scanned.realPath);
}

bool isInTheScannedFolder(const std::string& itemPath, const ScannedItem& scanned) {
    if (scanned.folderIdentifier.empty()) return true;
    // Trailing slashes would make the item its own folder: "/a/b/" would give "/a/b" instead of
    // "/a".
    std::string trimmed = itemPath;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    // Links in the path are followed here; the identifier and real path of the folder reached then
    // decide.
    const FileDescriptor folder(::open(folderOf(trimmed).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.valid() && isTheScannedFolder(folder.get(), scanned);
}

void throwAbsent(bool inTheScannedFolder, const std::string& shown) {
    if (inTheScannedFolder) throw TrashError::fileMissing(shown);
    throw ChangedItemError::notInTheScannedFolder();
}

}  // namespace velmora::ScannedItemMatch
