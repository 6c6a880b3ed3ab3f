// The command link ~/.velmora/bin/velmora-mcp that AI clients' configurations
// name: kept pointing at the velmora-mcp installed beside the application.
// A program run from a build folder, or without velmora-mcp beside it, leaves
// the link alone and says nothing; a file that is not a link is never replaced.
// Its lines go through the MCP library's logger.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace velmora {

namespace MCPSymlink {

// velmora-mcp in the folder of the running program (its resolved path), when
// it is executable there and that folder is no build folder; else none.
std::optional<std::filesystem::path> bundledBinary();
// The same for a program at `executablePath`.
std::optional<std::filesystem::path> bundledBinary(const std::optional<std::string>& executablePath);

// Points the command link at bundledBinary(); the link, or none when there is
// nothing to point at or it could not be made.
std::optional<std::filesystem::path> refresh();
// Points `link` at `target`: a right link is left as it is, another link is
// replaced, anything else stays and is reported.
std::optional<std::filesystem::path> refresh(const std::optional<std::filesystem::path>& target,
                                             const std::filesystem::path& link);

}  // namespace MCPSymlink

}  // namespace velmora
