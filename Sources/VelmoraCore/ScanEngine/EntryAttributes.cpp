/*
 * Reads one object's attributes with statx and turns them into a walker entry. The result of read
 * feeds the block-sharing test and then fill, which takes inode, type, sizes, link count and times
 * only where the kernel marked them valid. readPath runs that whole chain for a single path.
 */
#include "ScanEngine/EntryAttributes.hpp"

#include <sys/sysmacros.h>

#include <unistd.h>

#include <cerrno>

#include "Platform/FileSharing.hpp"

namespace velmora::EntryAttributes {

int read(int dirfd, const char* name, struct statx& out) {
    for (;;) {
        if (statx(dirfd, name, kFlags, kMask, &out) == 0) return 0;
        // A call interrupted by a signal is repeated; any other errno is handed back as the
        // result.
        if (errno != EINTR) return errno;
    }
}

bool isMountPoint(const struct statx& st) {
    if (!S_ISDIR(st.stx_mode)) return false;
    const auto marks = static_cast<std::uint64_t>(STATX_ATTR_MOUNT_ROOT | STATX_ATTR_AUTOMOUNT);
    // A mark counts only if the mask also says it is reported: a set mount-root bit whose mask bit
    // is clear gives false.
    return (st.stx_attributes_mask & st.stx_attributes & marks) != 0;
}

dev_t deviceOf(const struct statx& st) {
    return makedev(st.stx_dev_major, st.stx_dev_minor);
}

bool mayShareBlocks(int dirfd, const char* name, const struct statx& st, const VolumeIdentity& volume) {
    if (!volume.canShareBlocks || !S_ISREG(st.stx_mode) || st.stx_blocks == 0) return false;
    // The name may stand for something else since the statx: O_NOFOLLOW refuses a symbolic link,
    // and O_NONBLOCK keeps the open from waiting on a FIFO.
    const int fd = openat(dirfd, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    static const auto sharing = FileSharing::system();
    const auto extents = sharing->extents(fd);
    close(fd);
    return extents && extents->anyShared;
}

std::optional<FileEnumeratorEntry> make(std::string path, const struct statx& st,
                                        const VolumeIdentity& volume, bool mayShareBlocks) {
    std::optional<FileEnumeratorEntry> entry(std::in_place);
    if (!fill(*entry, std::move(path), st, volume, mayShareBlocks)) return std::nullopt;
    return entry;
}

bool fill(FileEnumeratorEntry& entry, std::string&& path, const struct statx& st, const VolumeIdentity& volume,
          bool mayShareBlocks) {
    if (!(st.stx_mask & STATX_INO) || !volume.identifier) return false;
    entry.path = std::move(path);
    entry.isDirectory = (st.stx_mask & STATX_TYPE) && S_ISDIR(st.stx_mode);
    entry.isRegularFile = (st.stx_mask & STATX_TYPE) && S_ISREG(st.stx_mode);
    // Folders keep the zero sizes of a default-constructed entry, which is why fill needs a fresh
    // one.
    if (!entry.isDirectory) {
        entry.size = (st.stx_mask & STATX_SIZE) ? static_cast<std::int64_t>(st.stx_size) : 0;
        // stx_blocks counts 512-byte units whatever the file system's block size: 8 blocks are
        // 4096 bytes.
        entry.allocSize = (st.stx_mask & STATX_BLOCKS) ? static_cast<std::int64_t>(st.stx_blocks) * 512 : 0;
        entry.mayShareBlocks = mayShareBlocks;
    }
    entry.linkCount = (st.stx_mask & STATX_NLINK) ? static_cast<std::int64_t>(st.stx_nlink) : 0;
    if (st.stx_mask & STATX_MTIME) entry.modifiedAt = dateFromUnix(st.stx_mtime.tv_sec, st.stx_mtime.tv_nsec);
    if (st.stx_mask & STATX_BTIME) entry.addedAt = dateFromUnix(st.stx_btime.tv_sec, st.stx_btime.tv_nsec);
    entry.fileResourceIdentifier = fileResourceIdentifier(st.stx_ino, *volume.identifier);
    entry.volumeIdentifier = volume.identifier;
    return true;
}

std::optional<FileEnumeratorEntry> readPath(const std::string& path, int& error) {
    struct statx st {};
    error = read(AT_FDCWD, path.c_str(), st);
    if (error != 0) return std::nullopt;
    const bool isLink = (st.stx_mask & STATX_TYPE) && S_ISLNK(st.stx_mode);
    const auto volume = VolumeIdentity::cachedForPath(deviceOf(st), path, isLink);
    return make(path, st, volume, mayShareBlocks(AT_FDCWD, path.c_str(), st, volume));
}

}  // namespace velmora::EntryAttributes
