#include "Platform/UnusedFileSystem.hpp"

#include <climits>
#include <cstdlib>

namespace velmora {

std::optional<std::string> UnusedFileSystem::resolvedPath(const std::string& path) const {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
    return std::string(resolved);
}

}  // namespace velmora
