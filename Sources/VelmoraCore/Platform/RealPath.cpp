#include "Platform/RealPath.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

#include "Platform/FileDescriptor.hpp"

namespace velmora::RealPath {

namespace {

std::string joinedToFolder(std::string folder, std::string_view name) {
    if (folder != "/") folder += '/';
    folder += name;
    return folder;
}

bool isEntry(int folder, const char* name, const struct stat& wanted) {
    struct stat info {};
    return ::fstatat(folder, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_dev == wanted.st_dev &&
           info.st_ino == wanted.st_ino;
}

// The name under which the open folder `parent` holds the folder `wanted`:
// found by the inode its entry names, or, for a mount point (whose entry
// names the folder the mount covers), by each folder's own status.
std::optional<std::string> nameIn(int parent, const struct stat& wanted) {
    const int listing = ::openat(parent, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return std::nullopt;
    struct CloseFolder {
        void operator()(DIR* folder) const { ::closedir(folder); }
    };
    const std::unique_ptr<DIR, CloseFolder> dir(::fdopendir(listing));
    if (!dir) {
        ::close(listing);
        return std::nullopt;
    }
    std::vector<std::string> folders;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (entry->d_ino == wanted.st_ino && isEntry(parent, entry->d_name, wanted)) return std::string(name);
        if (entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN) folders.emplace_back(name);
    }
    for (const auto& name : folders) {
        if (isEntry(parent, name.c_str(), wanted)) return name;
    }
    errno = ENOENT;
    return std::nullopt;
}

// The real path of the open folder read from the folders themselves, up
// through ".." to the root, each one's name found in its parent: for a
// system without /proc. errno as ofFolder().
std::optional<std::string> walkedUp(int folderFd) {
    std::vector<std::string> names;
    std::size_t length = 0;
    FileDescriptor current(::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    for (;;) {
        struct stat here {};
        struct stat above {};
        if (!current.valid() || ::fstat(current.get(), &here) != 0) return std::nullopt;
        FileDescriptor parent(::openat(current.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!parent.valid() || ::fstat(parent.get(), &above) != 0) return std::nullopt;
        // The root is its own parent.
        if (above.st_dev == here.st_dev && above.st_ino == here.st_ino) break;
        auto name = nameIn(parent.get(), here);
        if (!name) return std::nullopt;
        length += name->size() + 1;
        if (length >= PATH_MAX) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        names.push_back(std::move(*name));
        current = std::move(parent);
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) path += "/" + *name;
    return path.empty() ? std::string("/") : path;
}

}  // namespace

std::optional<std::string> ofFolder(int folderFd) {
    struct stat info {};
    // A removed folder reads as "<path> (deleted)": it is nowhere now.
    if (::fstat(folderFd, &info) != 0 || !S_ISDIR(info.st_mode) || info.st_nlink == 0) {
        errno = ENOENT;
        return std::nullopt;
    }
    const std::string link = "/proc/self/fd/" + std::to_string(folderFd);
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), buffer, sizeof buffer);
    // Without /proc (a container or sandbox that has none) the folders say it themselves.
    if (length < 0 && errno == ENOENT) return walkedUp(folderFd);
    // The kernel gives no path of PATH_MAX or more (ENAMETOOLONG); one that
    // fills the buffer may have been cut short.
    const bool tooLong =
        length < 0 ? errno == ENAMETOOLONG : static_cast<std::size_t>(length) >= sizeof buffer;
    if (tooLong || length <= 0 || buffer[0] != '/') {
        errno = tooLong ? ENAMETOOLONG : ENOENT;
        return std::nullopt;
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::optional<std::string> ofItemIn(int folderFd, std::string_view name) {
    auto folder = ofFolder(folderFd);
    if (!folder) return std::nullopt;
    return joinedToFolder(std::move(*folder), name);
}

std::optional<std::string> ofItem(std::string_view path) {
    while (path.size() > 1 && path.ends_with('/')) path.remove_suffix(1);
    if (!path.starts_with('/') || path == "/") return std::nullopt;
    const auto slash = path.rfind('/');
    const std::string_view name = path.substr(slash + 1);
    if (name == "." || name == "..") return std::nullopt;
    const std::string parent(slash == 0 ? std::string_view("/") : path.substr(0, slash));
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(parent.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return joinedToFolder(real.get(), name);
}

}  // namespace velmora::RealPath
