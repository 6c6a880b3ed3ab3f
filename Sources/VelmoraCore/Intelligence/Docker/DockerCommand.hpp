// Running the docker command line. For now only what every docker child needs:
// the variables that would point it at another engine or builder.
#pragma once

#include <string>
#include <vector>

namespace velmora::DockerCommand {

// "DOCKER_HOST", "DOCKER_CONTEXT", "BUILDX_BUILDER", in this order.
const std::vector<std::string>& redirectingVariables();

}  // namespace velmora::DockerCommand
