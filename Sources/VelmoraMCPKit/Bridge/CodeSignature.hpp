// The code-signing facts the bridge's peer check asks for. Linux has no code
// signing: the running program has no team identifier, and a peer's code can
// never be read, so the check admits every peer of the same user (the socket
// sits in a 0700 folder, is 0600 itself, and the peer's uid is checked).
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace velmora {

namespace CodeSignature {

// The signing team of this program: none on Linux.
std::optional<std::string> selfTeamID();

// The signing team of the peer of a connected socket, when its code could be
// read and checked against `requirement`; none on Linux (valid = false).
struct PeerCode {
    bool valid = false;
    std::optional<std::string> teamID;
};
std::optional<PeerCode> peerCode(int fd, const std::string& requirement);

// The peer's process id (SO_PEERCRED); none when unknown or below 1.
std::optional<pid_t> peerPID(int fd);

}  // namespace CodeSignature

}  // namespace velmora
