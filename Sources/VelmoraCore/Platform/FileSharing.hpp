// What the file system says about a file's blocks and its volume: the status
// of the file, whether its extents are shared with other files (FIEMAP), the
// mount it lives on, and whether that file system can make clones (FICLONE).
// Nothing is cached but, on each thread, whether the file system of a mount
// shares blocks at all; nothing visible is written.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace velmora {

class FileSharing {
public:
    struct Status {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool isRegularFile = false;
        bool isDirectory = false;
        std::int64_t linkCount = 1;
        std::int64_t size = 0;
        std::int64_t allocatedBytes = 0;  // blocks * 512
        bool compressed = false;
        bool immutable = false;
        bool appendOnly = false;
        bool noDump = false;
        // The id of the file's mount, never given to another mount while the
        // system runs; none before Linux 6.8.
        std::optional<std::uint64_t> mountID;
    };

    // The file's data extents within its size (file systems may list space
    // allocated past the end): whether any or all are shared with another
    // file, the bytes in extents that are not shared, and a clone id.
    struct Extents {
        bool anyShared = false;
        bool allShared = false;  // false for a file without extents
        // What the extents no other file shares hold, in whole blocks.
        std::int64_t privateBytes = 0;
        // A hash of the written extents (logical offset, physical offset,
        // length; contiguous ones merged; unwritten ones count as holes, as
        // both read as zeros), present only when at least one remains and
        // every one is shared and plainly mapped (not unknown, delayed,
        // inline, unaligned or encoded). Two files of one device with equal
        // ids hold the same blocks at the same offsets.
        std::optional<std::uint64_t> cloneID;
        bool encoded = false;  // an extent is compressed or otherwise encoded
    };

    struct Mount {
        std::string fileSystem;  // the type name, such as "xfs"
        std::string mountPoint;
        std::int32_t fsid[2] = {0, 0};
    };

    virtual ~FileSharing() = default;

    // Status of an open descriptor, or of a path without following a final
    // symbolic link; none when it cannot be read.
    virtual std::optional<Status> status(int fd) const = 0;
    virtual std::optional<Status> status(const std::string& path) const = 0;
    // Extents of a regular file; none when the file system does not report them.
    virtual std::optional<Extents> extents(int fd) const = 0;
    virtual std::optional<Extents> extents(const std::string& path) const = 0;
    // The status of a path (not following a final symbolic link) with the
    // extents of the file it names when that is a regular file, both of one
    // file. By default the two calls above; the system's opens the file once,
    // and not at all on ext2, ext3 or ext4, which share no blocks between
    // files (there, as for extents(fd), no extent is shared and the private
    // bytes are the allocated ones).
    struct PathFacts {
        Status status;
        std::optional<Extents> extents;
    };
    virtual std::optional<PathFacts> facts(const std::string& path) const;
    virtual std::optional<Mount> mount(const std::string& path) const = 0;
    // Whether files in the folder of `path` (or the folder itself) can be
    // cloned: a probe with two unnamed temporary files on XFS and btrfs.
    virtual bool canClone(const std::string& path) const = 0;

    static std::shared_ptr<const FileSharing> system();
};

}  // namespace velmora
