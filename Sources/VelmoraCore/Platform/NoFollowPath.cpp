// Opens a folder one path component at a time, never through a link.
#include "Platform/NoFollowPath.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace velmora {

namespace {

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// After a failed open of `name`: ELOOP when it is a link (O_DIRECTORY makes
// the kernel answer ENOTDIR for a link), else the open's error.
int openError(int parentFd, const std::string& name, int error) {
    struct stat st {};
    if (::fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) return ELOOP;
    return error;
}

// Opens each component from the one before it; `make` makes missing ones.
FileDescriptor openComponents(const std::string& absolutePath, std::string* failedAt, bool make) {
    if (!absolutePath.starts_with('/')) {
        errno = EINVAL;
        return FileDescriptor();
    }
    FileDescriptor current(::open("/", folderFlags));
    size_t start = 0;
    while (current.valid() && start < absolutePath.size()) {
        const size_t slash = absolutePath.find('/', start);
        const size_t end = slash == std::string::npos ? absolutePath.size() : slash;
        const std::string name = absolutePath.substr(start, end - start);
        start = end + 1;
        if (name.empty() || name == ".") continue;
        FileDescriptor next(::openat(current.get(), name.c_str(), folderFlags));
        if (!next.valid() && errno == ENOENT && make) {
            // Another process may make it at the same moment: EEXIST is fine.
            if (::mkdirat(current.get(), name.c_str(), 0777) == 0 || errno == EEXIST) {
                next = FileDescriptor(::openat(current.get(), name.c_str(), folderFlags));
            }
        }
        if (!next.valid()) {
            const int error = openError(current.get(), name, errno);
            if (failedAt != nullptr) *failedAt = absolutePath.substr(0, end);
            errno = error;
            return FileDescriptor();
        }
        current = std::move(next);
    }
    return current;
}

}  // namespace

FileDescriptor NoFollowPath::openFolder(const std::string& absolutePath, std::string* failedAt) {
    return openComponents(absolutePath, failedAt, false);
}

FileDescriptor NoFollowPath::openOrMakeFolder(const std::string& absolutePath, std::string* failedAt) {
    return openComponents(absolutePath, failedAt, true);
}

}  // namespace velmora
