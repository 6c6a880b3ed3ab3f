// Whether a socket path belongs to Docker Desktop, decided from link status
// and real paths alone: no process is started and the socket is never opened.
#pragma once

#include <string>

namespace velmora {

struct DockerSocketIdentity {
    enum class Kind { desktop, elsewhere, missing };

    Kind kind = Kind::missing;
    std::string resolved;  // the socket's real path (desktop, elsewhere)

    static DockerSocketIdentity identify(const std::string& socketPath, const std::string& home);

    bool isElsewhere() const { return kind == Kind::elsewhere; }
    bool operator==(const DockerSocketIdentity&) const = default;
};

}  // namespace velmora
