#include "Trash/MovedBytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "Platform/FileDescriptor.hpp"
#include "Volumes/FolderListing.hpp"

namespace velmora::MovedBytes {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

}  // namespace

Measured Tally::add(int folderFd, const std::string& name) {
    Measured measured;
    const auto file = [&](const struct stat& entry) {
        const auto blocks = static_cast<std::int64_t>(entry.st_blocks) * 512;
        if (entry.st_nlink <= 1) {
            measured.bytes += blocks;
            return;
        }
        // Counted once its last name has moved.
        Linked& linked = linked_[{entry.st_dev, entry.st_ino}];
        if (++linked.namesMoved < entry.st_nlink || linked.counted) return;
        linked.counted = true;
        measured.bytes += blocks;
    };
    struct stat item {};
    if (::fstatat(folderFd, name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) return {0, false};
    if (!S_ISDIR(item.st_mode)) {
        file(item);
        return measured;
    }
    // Depth first, one open folder per level, from a stack of its own: the
    // depth of a tree costs no call stack, and a wide tree holds no more
    // descriptors than a narrow one of its depth.
    struct Level {
        FileDescriptor fd;
        std::vector<std::string> pending;
    };
    std::vector<Level> levels;
    const auto enter = [&](FileDescriptor fd) {
        int error = 0;
        auto names = fd.valid() ? FolderListing::namesIn(fd.get(), error) : std::vector<std::string>{};
        if (!fd.valid() || error != 0) measured.whole = false;
        if (fd.valid()) levels.push_back({std::move(fd), std::move(names)});
    };
    enter(FileDescriptor(::openat(folderFd, name.c_str(), folderFlags)));
    while (!levels.empty()) {
        Level& top = levels.back();
        if (top.pending.empty()) {
            levels.pop_back();
            continue;
        }
        const std::string entryName = std::move(top.pending.back());
        top.pending.pop_back();
        struct stat entry {};
        if (::fstatat(top.fd.get(), entryName.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            measured.whole = false;
        } else if (!S_ISDIR(entry.st_mode)) {
            file(entry);
        } else if (entry.st_dev == item.st_dev) {
            enter(FileDescriptor(::openat(top.fd.get(), entryName.c_str(), folderFlags)));
        }
    }
    return measured;
}

std::int64_t of(int folderFd, const std::string& name) {
    return Tally().add(folderFd, name).bytes;
}

}  // namespace velmora::MovedBytes
