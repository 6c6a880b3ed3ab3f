// The running system's mounts: the mount table of this process, which mount
// holds a path, and the space figures of a mounted file system.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/MountInfo.hpp"

namespace velmora {

struct FileSystemSpace {
    std::int64_t totalBytes = 0;      // f_blocks * f_frsize
    std::int64_t availableBytes = 0;  // f_bavail * f_frsize (what an unprivileged user may still write)
    // f_bfree * f_frsize: free blocks, those reserved for root included, so
    // that used space is what df calls used. Absent when not known.
    std::optional<std::int64_t> freeBytes{};
    // f_fsid, which tells apart volumes without a device UUID; absent when
    // not known.
    std::optional<std::uint64_t> fileSystemId{};
    bool operator==(const FileSystemSpace&) const = default;
};

class MountTable {
public:
    virtual ~MountTable() = default;

    // Every line of /proc/self/mountinfo; empty when it cannot be read.
    virtual std::vector<MountInfoEntry> entries() const = 0;

    // The id of the mount that holds the path (links followed, as statfs
    // does); absent when the path cannot be examined.
    virtual std::optional<std::uint64_t> mountId(const std::string& path) const = 0;

    // statvfs of the path; absent when it fails.
    virtual std::optional<FileSystemSpace> space(const std::string& path) const = 0;

    static std::shared_ptr<const MountTable> system();
};

}  // namespace velmora
