// A Docker Desktop engine that answered, with its disk use.
#pragma once

#include <string>

#include "Docker/DockerUsage.hpp"
#include "Docker/DockerVersion.hpp"

namespace velmora {

struct DockerEngine {
    std::string executable;  // the docker executable used
    std::string host;        // "unix://" + the socket that answered
    DockerVersion version;
    DockerUsage usage;
    bool buildx = false;  // `docker buildx version` worked (tried only for a reclaimable build cache)

    bool operator==(const DockerEngine&) const = default;
};

}  // namespace velmora
