#include "Platform/FileSharing.hpp"

#include <fcntl.h>
#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "Platform/FileDescriptor.hpp"
#include "Platform/PathWithin.hpp"

namespace velmora {

namespace {

std::optional<FileSharing::Status> fromStatx(const struct statx& sx) {
    FileSharing::Status s;
    s.device = makedev(sx.stx_dev_major, sx.stx_dev_minor);
    s.inode = sx.stx_ino;
    s.isRegularFile = S_ISREG(sx.stx_mode);
    s.isDirectory = S_ISDIR(sx.stx_mode);
    s.linkCount = sx.stx_nlink;
    s.size = static_cast<std::int64_t>(sx.stx_size);
    s.allocatedBytes = static_cast<std::int64_t>(sx.stx_blocks) * 512;
    const auto has = [&](std::uint64_t attribute) {
        return (sx.stx_attributes_mask & attribute) != 0 && (sx.stx_attributes & attribute) != 0;
    };
    s.compressed = has(STATX_ATTR_COMPRESSED);
    s.immutable = has(STATX_ATTR_IMMUTABLE);
    s.appendOnly = has(STATX_ATTR_APPEND);
    s.noDump = has(STATX_ATTR_NODUMP);
    return s;
}

// Linux 6.8 on: the id of a file's mount, one never given to another mount
// while the system runs (older kernels leave it out of the answer).
#ifndef STATX_MNT_ID_UNIQUE
#define STATX_MNT_ID_UNIQUE 0x00004000U
#endif

std::optional<FileSharing::Status> statusAt(int dirfd, const char* path, int flags) {
    struct statx sx {};
    if (::statx(dirfd, path, flags | AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT,
                STATX_BASIC_STATS | STATX_MNT_ID_UNIQUE, &sx) != 0) {
        return std::nullopt;
    }
    auto status = fromStatx(sx);
    if ((sx.stx_mask & STATX_MNT_ID_UNIQUE) != 0) status->mountID = sx.stx_mnt_id;
    return status;
}

// The clone id of a file's written runs: FNV-1a over each run's logical
// offset, physical offset and length. Never 0, which stands for "none".
class RunHash {
public:
    void add(std::uint64_t logical, std::uint64_t physical, std::uint64_t length) {
        if (pending_ && pending_->logical + pending_->length == logical &&
            pending_->physical + pending_->length == physical) {
            pending_->length += length;
            return;
        }
        flush();
        pending_ = Run{logical, physical, length};
    }

    std::optional<std::uint64_t> finish() {
        flush();
        if (!any_) return std::nullopt;
        return hash_ == 0 ? 1 : hash_;
    }

private:
    struct Run {
        std::uint64_t logical, physical, length;
    };

    void mix(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001b3ULL;
        }
    }
    void flush() {
        if (!pending_) return;
        mix(pending_->logical);
        mix(pending_->physical);
        mix(pending_->length);
        any_ = true;
        pending_.reset();
    }

    std::optional<Run> pending_;
    std::uint64_t hash_ = 0xcbf29ce484222325ULL;
    bool any_ = false;
};

// Walks the file's extent map a batch at a time, up to its size.
std::optional<FileSharing::Extents> readExtents(int fd, std::uint64_t size) {
    constexpr std::size_t kBatch = 256;
    constexpr std::uint32_t kNoCloneID =
        FIEMAP_EXTENT_UNKNOWN | FIEMAP_EXTENT_DELALLOC | FIEMAP_EXTENT_DATA_INLINE | FIEMAP_EXTENT_DATA_TAIL |
        FIEMAP_EXTENT_NOT_ALIGNED | FIEMAP_EXTENT_ENCODED | FIEMAP_EXTENT_DATA_ENCRYPTED;
    std::vector<std::uint8_t> buffer(sizeof(fiemap) + kBatch * sizeof(fiemap_extent));
    auto* map = reinterpret_cast<fiemap*>(buffer.data());
    FileSharing::Extents result;
    bool sawExtent = false;
    bool allShared = true;
    bool idPossible = true;
    RunHash runs;
    std::uint64_t start = 0;
    while (start < size) {
        std::memset(buffer.data(), 0, buffer.size());
        map->fm_start = start;
        map->fm_length = FIEMAP_MAX_OFFSET - start;
        map->fm_flags = FIEMAP_FLAG_SYNC;
        map->fm_extent_count = kBatch;
        if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0) return std::nullopt;
        if (map->fm_mapped_extents == 0) break;
        bool last = false;
        for (std::uint32_t i = 0; i < map->fm_mapped_extents; ++i) {
            const auto& e = map->fm_extents[i];
            start = e.fe_logical + e.fe_length;
            if ((e.fe_flags & FIEMAP_EXTENT_LAST) != 0) last = true;
            const bool shared = (e.fe_flags & FIEMAP_EXTENT_SHARED) != 0;
            // An extent no other file holds comes free with this one whole: the
            // rest of its last block and space allocated past the end too.
            if (!shared) result.privateBytes += static_cast<std::int64_t>(e.fe_length);
            if (e.fe_logical >= size) continue;  // allocated past the end
            const std::uint64_t length = std::min<std::uint64_t>(e.fe_length, size - e.fe_logical);
            sawExtent = true;
            if (shared) {
                result.anyShared = true;
            } else {
                allShared = false;
            }
            if ((e.fe_flags & FIEMAP_EXTENT_ENCODED) != 0) result.encoded = true;
            if ((e.fe_flags & kNoCloneID) != 0) idPossible = false;
            if ((e.fe_flags & FIEMAP_EXTENT_UNWRITTEN) != 0) continue;  // reads as zeros, like a hole
            if (!shared) idPossible = false;
            runs.add(e.fe_logical, e.fe_physical, length);
        }
        if (last || map->fm_mapped_extents < kBatch) break;
    }
    result.allShared = sawExtent && allShared;
    const auto id = runs.finish();
    if (idPossible && id) result.cloneID = id;
    return result;
}

// ext2, ext3 and ext4 (one magic number) have neither reflinks nor
// snapshots: no block of theirs is ever shared between files.
bool sharesNoBlocks(const struct statfs& fs) {
    return fs.f_type == EXT4_SUPER_MAGIC;
}

// The extents of a file of such a file system, without asking it: none
// shared, and every block allocated to the file its own.
FileSharing::Extents unsharedExtents(std::int64_t allocatedBytes) {
    FileSharing::Extents extents;
    extents.privateBytes = allocatedBytes;
    return extents;
}

// Whether the file system of the file at the path, whose status is given,
// shares no blocks. Remembered by mount on each thread where the kernel
// names mounts for good; asked with statfs otherwise, and the first time,
// when a second status of the path must show the same mount for the answer
// to be remembered.
bool sharesNoBlocksAt(const std::string& path, const FileSharing::Status& status) {
    thread_local std::unordered_map<std::uint64_t, bool> byMount;
    if (status.mountID) {
        if (const auto found = byMount.find(*status.mountID); found != byMount.end()) return found->second;
    }
    struct statfs fs {};
    if (::statfs(path.c_str(), &fs) != 0) return false;
    const bool none = sharesNoBlocks(fs);
    if (status.mountID) {
        const auto again = statusAt(AT_FDCWD, path.c_str(), 0);
        if (again && again->mountID == status.mountID) byMount.emplace(*status.mountID, none);
    }
    return none;
}

std::optional<FileSharing::Extents> readExtents(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    struct statfs fs {};
    if (::fstatfs(fd, &fs) == 0 && sharesNoBlocks(fs)) {
        return unsharedExtents(static_cast<std::int64_t>(st.st_blocks) * 512);
    }
    return readExtents(fd, static_cast<std::uint64_t>(st.st_size));
}

// Opens a regular file for reading its extents, never through a symbolic link
// and never blocking on a special file.
int openForExtents(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
}

std::string unescapeMountField(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto octal = [&](std::size_t k) { return field[k] >= '0' && field[k] <= '7'; };
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] <= '3' && octal(i + 1) && octal(i + 2) &&
            octal(i + 3)) {
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                            (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

// The mount that holds the path: the one with the deepest mount point above
// it, later entries (mounted on top) winning ties, preferring a mount of the
// path's own device. btrfs subvolumes report a device of their own that the
// mount table does not list, so the device is only a preference.
std::optional<std::pair<std::string, std::string>> findMount(const std::string& realPath,
                                                             std::uint64_t device) {
    std::ifstream mountinfo("/proc/self/mountinfo");
    std::string line;
    std::optional<std::pair<std::string, std::string>> sameDevice;
    std::optional<std::pair<std::string, std::string>> anyDevice;
    while (std::getline(mountinfo, line)) {
        std::istringstream fields(line);
        std::string id, parent, majorMinor, root, mountPoint;
        if (!(fields >> id >> parent >> majorMinor >> root >> mountPoint)) continue;
        std::string word, fsType;
        while (fields >> word && word != "-") {
        }
        if (!(fields >> fsType)) continue;
        unsigned major = 0, minor = 0;
        if (std::sscanf(majorMinor.c_str(), "%u:%u", &major, &minor) != 2) continue;
        mountPoint = unescapeMountField(mountPoint);
        if (!PathWithin::atOrInside(realPath, mountPoint)) continue;
        auto& best = makedev(major, minor) == device ? sameDevice : anyDevice;
        if (!best || mountPoint.size() >= best->second.size()) best = std::make_pair(fsType, mountPoint);
    }
    return sameDevice ? sameDevice : anyDevice;
}

}  // namespace

std::optional<FileSharing::PathFacts> FileSharing::facts(const std::string& path) const {
    const auto found = status(path);
    if (!found) return std::nullopt;
    return PathFacts{*found, found->isRegularFile ? extents(path) : std::nullopt};
}

namespace {

class LinuxFileSharing final : public FileSharing {
public:
    std::optional<Status> status(int fd) const override { return statusAt(fd, "", AT_EMPTY_PATH); }
    std::optional<Status> status(const std::string& path) const override {
        return statusAt(AT_FDCWD, path.c_str(), 0);
    }

    std::optional<Extents> extents(int fd) const override { return readExtents(fd); }
    std::optional<Extents> extents(const std::string& path) const override {
        const auto found = facts(path);
        return found ? found->extents : std::nullopt;
    }

    // The status comes from the path and, for a regular file, again from the
    // descriptor its extents are read through: nothing but a regular file is
    // ever opened, and both answers are of one file. A file of a file system
    // that shares no blocks is not opened at all: its extents say nothing
    // that its status does not.
    std::optional<PathFacts> facts(const std::string& path) const override {
        const auto before = status(path);
        if (!before) return std::nullopt;
        PathFacts result{*before, std::nullopt};
        if (!before->isRegularFile) return result;
        if (sharesNoBlocksAt(path, *before)) {
            result.extents = unsharedExtents(before->allocatedBytes);
            return result;
        }
        FileDescriptor fd(openForExtents(path));
        if (fd.get() < 0) return result;
        const auto opened = status(fd.get());
        if (!opened || opened->device != before->device || opened->inode != before->inode) return result;
        result.status = *opened;
        result.extents = readExtents(fd.get(), static_cast<std::uint64_t>(opened->size));
        return result;
    }

    std::optional<Mount> mount(const std::string& path) const override {
        struct statfs fs {};
        if (::statfs(path.c_str(), &fs) != 0) return std::nullopt;
        struct stat st {};
        char resolved[PATH_MAX];
        if (::stat(path.c_str(), &st) != 0 || ::realpath(path.c_str(), resolved) == nullptr)
            return std::nullopt;
        Mount m;
        std::memcpy(m.fsid, &fs.f_fsid, sizeof m.fsid);
        if (auto found = findMount(resolved, st.st_dev)) {
            m.fileSystem = found->first;
            m.mountPoint = found->second;
        } else {
            return std::nullopt;
        }
        return m;
    }

    bool canClone(const std::string& path) const override {
        const auto m = mount(path);
        if (!m || (m->fileSystem != "xfs" && m->fileSystem != "btrfs")) return false;
        const auto st = status(path);
        if (!st) return false;
        std::string folder = path;
        if (!st->isDirectory) {
            const auto slash = path.find_last_of('/');
            folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
        }
        // Unnamed temporary files leave nothing behind, whatever happens.
        FileDescriptor source(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        if (source.get() < 0) return false;
        FileDescriptor target(::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600));
        if (target.get() < 0) return false;
        return ::ioctl(target.get(), FICLONE, source.get()) == 0;
    }
};

}  // namespace

std::shared_ptr<const FileSharing> FileSharing::system() {
    static const auto instance = std::make_shared<const LinuxFileSharing>();
    return instance;
}

}  // namespace velmora
