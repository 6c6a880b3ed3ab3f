// velmora-scan: picks the subcommand from the first argument, prints the usage
// text and turns failures into messages and exit statuses.
#pragma once

#include <string>
#include <vector>

namespace velmora {

class VelmoraScanCLI {
public:
    static constexpr int exitOK = 0;
    static constexpr int exitFailure = 1;
    static constexpr int exitUsageError = 64;

    // Runs one invocation; `arguments` excludes the program name. Returns the exit status.
    static int run(const std::vector<std::string>& arguments);

    // The usage text, without its final line feed.
    static std::string usageText();
};

}  // namespace velmora
