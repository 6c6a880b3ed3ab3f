/*
 * Picks the API version to use with an engine and recognises Docker Desktop by its platform name.
 */
#include "Docker/DockerVersion.hpp"

#include "Docker/DockerAPIVersion.hpp"
#include "Docker/DockerText.hpp"

namespace velmora {

std::string DockerVersion::effectiveAPIVersion() const {
    if (!clientAPIVersion || clientAPIVersion->empty()) return serverAPIVersion;
    // Client 1.43 against server 1.45 fails the test and gives 1.43.
    return DockerAPIVersion::isAtLeast(*clientAPIVersion, serverAPIVersion) ? serverAPIVersion : *clientAPIVersion;
}

bool DockerVersion::isDockerDesktop() const { return DockerText::containsCaseless(platformName, "Docker Desktop"); }

}  // namespace velmora
