/*
 * Reads folder names through POSIX directory streams and does small string work on paths. Both
 * listings clear errno before every readdir, because a null entry means either the end or a
 * failure and only errno tells them apart.
 */
#include "Volumes/FolderListing.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>

namespace velmora::FolderListing {

std::optional<std::vector<std::string>> names(const std::string& folder, std::size_t limit) {
    int fd = -1;
    do {
        fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return std::nullopt;
    // On success the stream owns the descriptor and closedir closes it; only the failure branch
    // may close it directly.
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        return std::nullopt;
    }
    std::vector<std::string> result;
    bool failed = false;
    while (result.size() < limit) {
        errno = 0;
        dirent* entry = readdir(dir);
        if (entry == nullptr) {
            failed = errno != 0;
            break;
        }
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        result.push_back(std::move(name));
    }
    closedir(dir);
    // A failure after some names keeps the partial list. A limit of 0 never enters the loop, so a
    // folder that opens gives an empty list.
    if (failed && result.empty()) return std::nullopt;
    return result;
}

// `error` is written only on failure, so a caller must clear it first to recognise success.
std::vector<std::string> namesIn(int folderFd, int& error) {
    std::vector<std::string> names;
    // A duplicate, so closing the listing leaves the caller's descriptor open;
    // it shares the offset, which the listing rewinds first.
    const int listFd = ::fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0) {
        // Saved before the close in the similar branch below can overwrite errno.
        error = errno;
        return names;
    }
    DIR* listing = ::fdopendir(listFd);
    if (listing == nullptr) {
        error = errno;
        ::close(listFd);
        return names;
    }
    ::rewinddir(listing);
    for (;;) {
        errno = 0;
        const dirent* item = ::readdir(listing);
        if (item == nullptr) {
            if (errno != 0) error = errno;
            break;
        }
        std::string name = item->d_name;
        if (name != "." && name != "..") names.push_back(std::move(name));
    }
    ::closedir(listing);
    return names;
}

std::string child(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string lowercasedExtension(const std::string& path) {
    size_t slash = path.find_last_of('/');
    std::string last = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = last.find_last_of('.');
    // "a/b.tar.GZ" gives "gz"; ".profile" has its only dot at 0 and gives nothing.
    if (dot == std::string::npos || dot == 0) return {};
    std::string ext = last.substr(dot + 1);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace velmora::FolderListing
