// The Unix-domain stream sockets of the bridge: the address of a path (at most
// 103 bytes), a socket that child processes do not inherit, connecting, and
// listening with an owner-only (0600) socket file, plus the peer's credentials
// as the kernel reports them. Every failure is a BridgeError; a descriptor
// made on the way is closed before the throw. Nothing here logs, creates
// folders or removes files.
#pragma once

#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>

#include <cstddef>
#include <optional>
#include <string>

namespace velmora {

namespace UnixSocket {

inline constexpr std::size_t maxPathBytes = 103;

struct Address {
    sockaddr_un address{};
    socklen_t length = 0;  // offsetof(sockaddr_un, sun_path) + path bytes + 1
};

// The peer of a connected socket (SO_PEERCRED).
struct PeerCredentials {
    uid_t uid = 0;
    pid_t pid = 0;
};

// Throws io "socket path is too long (N bytes, max 103): <path>".
Address address(const std::string& path);

// A new stream socket with close-on-exec set; throws io.
int makeSocket();

// A connected socket the caller owns. Throws absent when nobody serves at the
// path (no file, not a folder on the way, or a socket file nobody listens
// on), io for every other failure.
int connect(const std::string& path);

// A socket bound at the path, made 0600, listening; the caller owns it.
// Throws io; a file already at the path makes bind fail and stays as it is.
int listen(const std::string& path, int backlog);

// The peer's user and process id; none when the kernel does not tell.
std::optional<PeerCredentials> peer(int fd);

}  // namespace UnixSocket

}  // namespace velmora
