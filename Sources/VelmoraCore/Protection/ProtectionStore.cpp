#include "Protection/ProtectionStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

#include "Platform/HomeFolder.hpp"
#include "Protection/ProtectionFile.hpp"

namespace velmora {

namespace {

// Reads the whole file; returns false with errno set when that fails.
bool readWhole(const std::filesystem::path& path, std::string& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int saved = errno;
            ::close(fd);
            errno = saved;
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool somethingExists(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace

ProtectionStore ProtectionStore::forDatabase(const std::filesystem::path& databasePath) {
    return ProtectionStore(databasePath.parent_path() / fileName);
}

ProtectionStore ProtectionStore::defaultStore() {
    return ProtectionStore(std::filesystem::path(HomeFolder::path()) / ".velmora" / fileName);
}

ProtectionList ProtectionStore::load() const {
    std::string text;
    if (!readWhole(url_, text)) {
        const int error = errno;
        if (error == ENOENT || !somethingExists(url_)) return ProtectionList::empty();
        throw LoadError(fmt::format("The file “{}” couldn’t be read: {}.", url_.filename().string(),
                                    std::strerror(error)));
    }
    try {
        return ProtectionFile::decode(text);
    } catch (const ProtectionFile::DecodeError& e) {
        throw LoadError(e.what());
    }
}

ProtectionList ProtectionStore::loadForScanning() const {
    try {
        return load();
    } catch (const LoadError&) {
        return ProtectionList::empty();
    }
}

}  // namespace velmora
