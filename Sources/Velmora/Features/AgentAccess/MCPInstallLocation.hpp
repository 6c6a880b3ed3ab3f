// Which command AI clients are configured with to start velmora-mcp. An
// installed application (one not run from a build folder) names the command
// link ~/.velmora/bin/velmora-mcp, which every launch points at the server
// installed beside it, so configurations keep working across updates; a
// development run names the server beside its own program. Nothing here
// looks at the file system beyond resolving the running program, and nothing
// fails.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora::MCPInstallLocation {

// The command for client configurations.
std::filesystem::path commandURL();
// The same for a program resolved at `executablePath` (none when it could not
// be resolved), invoked as `firstArgument`.
std::filesystem::path commandURL(const std::optional<std::string>& executablePath,
                                 const std::string& firstArgument);

// The desktop extension bundle that ships with the application: never on
// Linux, which has no desktop build of the client that installs it.
std::optional<std::filesystem::path> mcpbURL();

// velmora-mcp beside the running program; beside the first argument (made
// absolute) when the program cannot be resolved.
std::filesystem::path adjacentBinaryURL();
std::filesystem::path adjacentBinaryURL(const std::optional<std::string>& executablePath,
                                        const std::string& firstArgument);

}  // namespace velmora::MCPInstallLocation
