/*
 * Turns paths into Unix sockets. connect() and listen() both build the address before they make
 * the descriptor, so a path that is too long fails with nothing to close. From then on each error
 * path closes the descriptor, and success hands it to the caller.
 */
#include "Bridge/UnixSocket.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "Bridge/BridgeError.hpp"

namespace velmora::UnixSocket {

namespace {

std::string systemText(int error) { return std::strerror(error); }

[[noreturn]] void closeAndThrow(int fd, const std::string& prefix) {
    // Saved first, because close() may overwrite errno and the message would then name the wrong
    // failure.
    const int error = errno;
    ::close(fd);
    throw BridgeError::io(prefix + systemText(error));
}

}  // namespace

Address address(const std::string& path) {
    // The limit also keeps the copy and its final zero byte inside sun_path.
    if (path.size() > maxPathBytes) {
        throw BridgeError::io("socket path is too long (" + std::to_string(path.size()) + " bytes, max " +
                              std::to_string(maxPathBytes) + "): " + path);
    }
    Address result;
    result.address.sun_family = AF_UNIX;
    std::memcpy(result.address.sun_path, path.data(), path.size());
    result.address.sun_path[path.size()] = '\0';
    // The final zero byte counts: a 6-byte path such as "/tmp/a" gives offsetof + 7.
    result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size() + 1);
    return result;
}

int makeSocket() {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw BridgeError::io("socket() failed: " + systemText(errno));
    return fd;
}

int connect(const std::string& path) {
    const Address target = address(path);
    const int fd = makeSocket();
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&target.address), target.length);
    } while (result < 0 && errno == EINTR);
    if (result == 0) return fd;
    const int error = errno;
    ::close(fd);
    // These three mean that no server is there, which callers can tell apart from a real failure
    // by the error kind.
    if (error == ENOENT || error == ENOTDIR || error == ECONNREFUSED) throw BridgeError::absent(systemText(error));
    throw BridgeError::io("connect(" + path + ") failed: " + systemText(error));
}

int listen(const std::string& path, int backlog) {
    const Address target = address(path);
    const int fd = makeSocket();
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&target.address), target.length) != 0) {
        closeAndThrow(fd, "bind(" + path + ") failed: ");
    }
    // Owner-only before the first connection can be accepted.
    if (::chmod(path.c_str(), 0600) != 0) closeAndThrow(fd, "chmod 0600 " + path + " failed: ");
    if (::listen(fd, backlog) != 0) closeAndThrow(fd, "listen(" + path + ") failed: ");
    return fd;
}

std::optional<PeerCredentials> peer(int fd) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    // A length other than the full structure counts as unknown, so half-filled credentials are
    // never returned.
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials) {
        return std::nullopt;
    }
    return PeerCredentials{credentials.uid, credentials.pid};
}

}  // namespace velmora::UnixSocket
