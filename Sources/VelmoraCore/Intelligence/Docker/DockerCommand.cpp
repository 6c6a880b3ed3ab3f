/*
 * Keeps one list of environment variable names, built on first use and shared by callers.
 */
#include "Intelligence/Docker/DockerCommand.hpp"

namespace velmora::DockerCommand {

const std::vector<std::string>& redirectingVariables() {
    static const std::vector<std::string> names = {"DOCKER_HOST", "DOCKER_CONTEXT", "BUILDX_BUILDER"};
    return names;
}

}  // namespace velmora::DockerCommand
