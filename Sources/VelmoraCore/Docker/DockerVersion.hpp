// What `docker version` reported about the client and the engine.
#pragma once

#include <optional>
#include <string>

namespace velmora {

struct DockerVersion {
    std::optional<std::string> clientVersion;
    std::optional<std::string> clientAPIVersion;
    std::optional<std::string> serverVersion;
    std::string serverAPIVersion;  // never empty
    std::string platformName;      // empty when the engine gave none

    // The lower of the client's and the server's API version (the server's
    // on a tie or when the client gave none).
    std::string effectiveAPIVersion() const;
    // The platform name contains "Docker Desktop", ignoring case.
    bool isDockerDesktop() const;

    bool operator==(const DockerVersion&) const = default;
};

}  // namespace velmora
