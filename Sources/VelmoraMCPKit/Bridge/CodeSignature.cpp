/*
 * Reports no team and no peer code whatever the arguments, while peerPID() takes the kernel's pid
 * from UnixSocket::peer() and drops values below 1.
 */
#include "Bridge/CodeSignature.hpp"

#include "Bridge/UnixSocket.hpp"

namespace velmora::CodeSignature {

std::optional<std::string> selfTeamID() { return std::nullopt; }

std::optional<PeerCode> peerCode(int /*fd*/, const std::string& /*requirement*/) { return std::nullopt; }

std::optional<pid_t> peerPID(int fd) {
    const auto peer = UnixSocket::peer(fd);
    if (!peer || peer->pid < 1) return std::nullopt;
    return peer->pid;
}

}  // namespace velmora::CodeSignature
