#include "Platform/EntryStatus.hpp"

#include <fcntl.h>

#include <cerrno>

#include "Platform/FileDescriptor.hpp"

namespace velmora::EntryStatus {

namespace {

// The folders on the way are followed where they are links, as lstat follows
// them; O_PATH needs only the right to search each one, as lstat does.
constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

std::optional<struct stat> ofLongPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    const auto slash = path.rfind('/');
    FileDescriptor folder(::open("/", kFolderFlags));
    std::size_t start = 1;
    while (folder.valid() && start <= slash) {
        const std::size_t end = path.find('/', start);
        const std::string name = path.substr(start, end - start);
        start = end + 1;
        if (name.empty()) continue;
        folder = FileDescriptor(::openat(folder.get(), name.c_str(), kFolderFlags));
    }
    if (!folder.valid()) return std::nullopt;
    struct stat info {};
    if (::fstatat(folder.get(), path.c_str() + slash + 1, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return info;
}

}  // namespace

std::optional<struct stat> of(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) return info;
    if (errno != ENAMETOOLONG || !path.starts_with('/')) return std::nullopt;
    return ofLongPath(path);
}

}  // namespace velmora::EntryStatus
