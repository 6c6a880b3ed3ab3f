#include "Model/StandardPath.hpp"

#include <filesystem>

#include "Platform/HomeFolder.hpp"

namespace velmora::StandardPath {

std::string standardized(const std::string& path) {
    if (path == "~" || path.rfind("~/", 0) == 0) return standardized(path, HomeFolder::path());
    return standardized(path, std::string());
}

std::string standardized(const std::string& path, const std::string& home) {
    std::string expanded = path;
    if (expanded == "~" || expanded.rfind("~/", 0) == 0) expanded = home + expanded.substr(1);
    std::string normal = std::filesystem::path(expanded).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

}  // namespace velmora::StandardPath
