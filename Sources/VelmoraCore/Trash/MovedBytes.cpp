#include "Trash/MovedBytes.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <utility>
#include <vector>

#include "Platform/FileDescriptor.hpp"
#include "Volumes/FolderListing.hpp"

namespace velmora::MovedBytes {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Counts the files below one folder, folder by folder from a stack of open
// descriptors, so that the depth of a tree costs no call stack.
class Count {
public:
    explicit Count(dev_t device) : device_(device) {}

    void file(const struct stat& entry) {
        if (entry.st_nlink > 1 && !seen_.insert(entry.st_ino).second) return;
        bytes_ += static_cast<std::int64_t>(entry.st_blocks) * 512;
    }

    // Depth first, one open folder per level: a wide tree holds no more
    // descriptors than a narrow one of its depth.
    void folder(FileDescriptor root) {
        struct Level {
            FileDescriptor fd;
            std::vector<std::string> pending;
        };
        std::vector<Level> levels;
        const auto enter = [&](FileDescriptor fd) {
            if (!fd.valid()) return;
            int error = 0;
            auto names = FolderListing::namesIn(fd.get(), error);
            levels.push_back({std::move(fd), std::move(names)});
        };
        enter(std::move(root));
        while (!levels.empty()) {
            Level& top = levels.back();
            if (top.pending.empty()) {
                levels.pop_back();
                continue;
            }
            const std::string name = std::move(top.pending.back());
            top.pending.pop_back();
            struct stat entry {};
            if (::fstatat(top.fd.get(), name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (!S_ISDIR(entry.st_mode)) {
                file(entry);
            } else if (entry.st_dev == device_) {
                enter(FileDescriptor(::openat(top.fd.get(), name.c_str(), folderFlags)));
            }
        }
    }

    std::int64_t bytes() const { return bytes_; }

private:
    dev_t device_;
    std::set<ino_t> seen_;
    std::int64_t bytes_ = 0;
};

}  // namespace

std::int64_t of(int folderFd, const std::string& name) {
    struct stat item {};
    if (::fstatat(folderFd, name.c_str(), &item, AT_SYMLINK_NOFOLLOW) != 0) return 0;
    Count count(item.st_dev);
    if (!S_ISDIR(item.st_mode)) {
        count.file(item);
    } else {
        count.folder(FileDescriptor(::openat(folderFd, name.c_str(), folderFlags)));
    }
    return count.bytes();
}

}  // namespace velmora::MovedBytes
