/*
 * Finds mount boundaries by examining folders with statx rather than by reading the mount table.
 * Both public functions strip trailing slashes, refuse relative paths, and use the kernel's
 * mount-root flag where it is reported, else a comparison of device numbers with the parent
 * folder. mountPointContaining() repeats that test upwards until a boundary or "/" is reached.
 */
#include "Platform/MountPoint.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <climits>
#include <cstdlib>

namespace velmora {

namespace {

struct DirInfo {
    dev_t device;
    bool mountRoot;
    bool mountRootKnown;
};

std::optional<DirInfo> inspect(const std::string& path) {
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BASIC_STATS, &info) != 0) {
        return std::nullopt;
    }
    // The mask tells whether the file system and kernel report the flag at all; without it, a
    // clear attribute bit would be mistaken for "not a mount root".
    return DirInfo{makedev(info.stx_dev_major, info.stx_dev_minor),
                   (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0,
                   (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0};
}

// Works on the text alone: "/a/b" gives "/a", and "/a" gives "/". Callers strip trailing slashes
// first, since "/a/" would give "/a".
std::string parentOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool isMountPoint(const std::string& folder) {
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    if (path.empty() || path[0] != '/') return false;
    const auto info = inspect(path);
    if (!info) return false;
    if (path == "/") return true;
    if (info->mountRootKnown) return info->mountRoot;
    const auto parent = inspect(parentOf(path));
    return parent && parent->device != info->device;
}

std::optional<std::string> mountPointContaining(const std::string& path) {
    if (path.empty() || path[0] != '/') return std::nullopt;
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    if (trimmed == "/") return trimmed;
    // The item may be a link: start from its resolved folder. (A mount point
    // itself cannot be moved, so its own mount does not matter.)
    char resolved[PATH_MAX];
    // The resolved path has no links left, so cutting off its last part in the loop leads to the
    // real parent folder.
    if (realpath(parentOf(trimmed).c_str(), resolved) == nullptr) return std::nullopt;
    std::string current = resolved;
    for (;;) {
        auto info = inspect(current);
        if (!info) return std::nullopt;
        // Ends the walk: parentOf("/") is "/" again, so going on from here might never stop.
        if (current == "/") return current;
        if (info->mountRootKnown) {
            if (info->mountRoot) return current;
        } else {
            auto parent = inspect(parentOf(current));
            // A parent that cannot be examined also ends the walk, with the current folder as the
            // answer.
            if (!parent || parent->device != info->device) return current;
        }
        current = parentOf(current);
    }
}

}  // namespace velmora
