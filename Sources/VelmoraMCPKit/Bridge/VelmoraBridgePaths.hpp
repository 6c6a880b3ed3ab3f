// The per-user places of the bridge, computed afresh from the home folder on
// every call: ~/.velmora, its "run" and "bin" folders, the bridge socket
// ~/.velmora/run/velmora.sock and the command link ~/.velmora/bin/velmora-mcp.
// Nothing here creates a folder or looks at a file.
#pragma once

#include <filesystem>

namespace velmora::VelmoraBridgePaths {

std::filesystem::path root();
std::filesystem::path runDirectory();
std::filesystem::path binDirectory();
std::filesystem::path socketURL();
std::filesystem::path mcpCommandURL();

}  // namespace velmora::VelmoraBridgePaths
