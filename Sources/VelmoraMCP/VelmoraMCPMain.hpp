// The entry point of velmora-mcp: options, environment, and serving standard
// input until it ends (or SIGTERM arrives, which counts as its end).
#pragma once

#include <string>

#include "Bridge/BridgeLink.hpp"
#include <vector>

namespace velmora {

class VelmoraMCPMain {
public:
    // Runs the program; returns the exit status.
    static int run(const std::vector<std::string>& arguments);

    // How long the first connection keeps trying after launching the
    // application, and how long one forwarded call may take (a second more
    // than the tool deadline, which both ends run tools with).
    static constexpr double launchWaitSeconds = 8;
    static constexpr double callTimeoutSeconds = 9.5;

    // Launches the desktop application hidden, or none: VELMORA_MCP_LAUNCH_APP
    // "0", a program whose real path cannot be resolved, or (unless the
    // variable is "1") a program inside a build folder.
    static BridgeLink::Launcher launcher();

    // The help text, without a final line end.
    static std::string usage();
};

}  // namespace velmora
