// The MCP command's location.
#include "Features/AgentAccess/MCPInstallLocation.hpp"

#include <QCoreApplication>
#include <QStringList>

#include "Bridge/AppLauncher.hpp"
#include "Bridge/VelmoraBridgePaths.hpp"

namespace velmora::MCPInstallLocation {

namespace fs = std::filesystem;

namespace {

// Checks for an empty list first, since first() must not be called on one; the result is then an
// empty string.
std::string firstArgument() {
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.isEmpty() ? std::string() : arguments.first().toStdString();
}

}  // namespace

fs::path commandURL() {
    return commandURL(AppLauncher::ownExecutable(), firstArgument());
}

// A missing or empty path counts as not installed, because it can't be told apart from a build
// folder run, and so leads to the binary beside the program.
fs::path commandURL(const std::optional<std::string>& executablePath, const std::string& firstArgument) {
    const bool installed =
        executablePath && !executablePath->empty() && !AppLauncher::isInBuildFolder(*executablePath);
    if (installed) return VelmoraBridgePaths::mcpCommandURL();
    return adjacentBinaryURL(executablePath, firstArgument);
}

std::optional<fs::path> mcpbURL() {
    return std::nullopt;
}

fs::path adjacentBinaryURL() {
    return adjacentBinaryURL(AppLauncher::ownExecutable(), firstArgument());
}

fs::path adjacentBinaryURL(const std::optional<std::string>& executablePath,
                           const std::string& firstArgument) {
    fs::path program;
    if (executablePath && !executablePath->empty()) {
        program = *executablePath;
    } else {
        // With an error code fs::absolute reports failure here instead of throwing, and the
        // argument is then used as given.
        std::error_code error;
        program = fs::absolute(firstArgument, error);
        if (error) program = firstArgument;
    }
    // Normalizing works on the text alone and follows no links: "/opt/a/../b/app" gives
    // "/opt/b/velmora-mcp".
    return program.lexically_normal().parent_path() / "velmora-mcp";
}

}  // namespace velmora::MCPInstallLocation
