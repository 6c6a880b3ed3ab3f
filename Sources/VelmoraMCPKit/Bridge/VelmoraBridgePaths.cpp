/*
 * Joins fixed names onto the home folder, each path built on its parent's function, so a change to
 * root() moves the socket and the command link together.
 */
#include "Bridge/VelmoraBridgePaths.hpp"

#include "Platform/HomeFolder.hpp"

namespace velmora::VelmoraBridgePaths {

std::filesystem::path root() { return std::filesystem::path(HomeFolder::path()) / ".velmora"; }
std::filesystem::path runDirectory() { return root() / "run"; }
std::filesystem::path binDirectory() { return root() / "bin"; }
std::filesystem::path socketURL() { return runDirectory() / "velmora.sock"; }
std::filesystem::path mcpCommandURL() { return binDirectory() / "velmora-mcp"; }

}  // namespace velmora::VelmoraBridgePaths
