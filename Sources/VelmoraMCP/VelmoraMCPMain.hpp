// The entry point of velmora-mcp: options, environment, and serving standard
// input until it ends (or SIGTERM arrives, which counts as its end).
#pragma once

#include <string>
#include <vector>

namespace velmora {

class VelmoraMCPMain {
public:
    // Runs the program; returns the exit status.
    static int run(const std::vector<std::string>& arguments);

    // The help text, without a final line end.
    static std::string usage();
};

}  // namespace velmora
