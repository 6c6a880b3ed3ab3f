#include "Platform/RealPath.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

namespace velmora::RealPath {

namespace {

std::string joinedToFolder(std::string folder, std::string_view name) {
    if (folder != "/") folder += '/';
    folder += name;
    return folder;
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
