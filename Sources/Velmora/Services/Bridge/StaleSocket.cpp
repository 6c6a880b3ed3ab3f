// Examining and removing the bridge socket's file.
#include "Services/Bridge/StaleSocket.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora::StaleSocket {

// The base class is initialised first, so the message is built from the path before the member
// takes it over.
NotASocket::NotASocket(std::string path) : std::runtime_error(path + " is not a socket"), path_(std::move(path)) {}

UnlinkFailed::UnlinkFailed(std::string path, int code)
    : std::runtime_error("unlink " + path + ": " + std::strerror(code)), path_(std::move(path)), code_(code) {}

Kind kind(const std::string& path) {
    struct stat info {};
    // Only ENOENT means that the path is free. Another failure, such as EACCES on a parent folder,
    // gives other, so unlinkSocket throws.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT ? Kind::nothing : Kind::other;
    return S_ISSOCK(info.st_mode) ? Kind::socket : Kind::other;
}

void unlinkSocket(const std::string& path) {
    switch (kind(path)) {
        case Kind::nothing: return;
        case Kind::other: throw NotASocket(path);
        case Kind::socket:
            // The file can vanish between the look and the unlink; ENOENT then means the work is
            // done.
            if (::unlink(path.c_str()) != 0 && errno != ENOENT) throw UnlinkFailed(path, errno);
            return;
    }
}

}  // namespace velmora::StaleSocket
