// Whether a socket path belongs to Docker Desktop, decided from link status
// and real paths alone: no process is started and the socket is never opened.
#pragma once

#include <string>

#include "Platform/PlatformPathRules.hpp"

namespace velmora {

struct DockerSocketIdentity {
    enum class Kind { desktop, elsewhere, missing };

    Kind kind = Kind::missing;
    std::string resolved;  // the socket's real path (desktop, elsewhere)

    // Docker Desktop's places come from the table (its own sockets and its
    // container folders under `home`).
    static DockerSocketIdentity identify(const std::string& socketPath, const std::string& home,
                                         const PlatformPathRules& rules = PlatformPathRules::system());

    bool isElsewhere() const { return kind == Kind::elsewhere; }
    bool operator==(const DockerSocketIdentity&) const = default;
};

}  // namespace velmora
