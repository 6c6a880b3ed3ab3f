/*
 * Handles paths purely as text: it expands a leading tilde, normalizes, and splits at the last
 * slash. Links are not resolved and the path need not exist.
 */
#include "Model/StandardPath.hpp"

#include <filesystem>

#include "Platform/HomeFolder.hpp"

namespace velmora::StandardPath {

namespace {

bool startsWithTilde(const std::string& path) {
    // Forms such as "~name/x" do not match and stay unchanged.
    return path == "~" || path.rfind("~/", 0) == 0;
}

}  // namespace

std::string expandingTilde(const std::string& path, const std::string& home) {
    return startsWithTilde(path) ? home + path.substr(1) : path;
}

std::string expandingTilde(const std::string& path) {
    // Tested here first so that the home folder is looked up only when it is needed.
    return startsWithTilde(path) ? expandingTilde(path, HomeFolder::path()) : path;
}

std::string standardized(const std::string& path) {
    return standardized(expandingTilde(path), std::string());
}

std::string standardized(const std::string& path, const std::string& home) {
    // "/a/./b/../c/" becomes "/a/c/", and the loop then drops the slash.
    std::string normal = std::filesystem::path(expandingTilde(path, home)).lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

// Expects no trailing slash, as standardized leaves it: "/a/b" gives "/a", but "/a/b/" gives
// "/a/b".
std::string parent(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace velmora::StandardPath
