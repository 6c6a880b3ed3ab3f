// Derived values of a project's build folder.
#include "Projects/ProjectBuildFolder.hpp"

namespace velmora {

namespace {

// A path without a slash is returned whole.
std::string lastComponent(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ProjectBuildFolder::name() const { return lastComponent(path); }

// The slash in the prefix keeps "/w/app2/build" from counting as below "/w/app". The root itself
// is not longer than the prefix, so it gives its name.
std::string ProjectBuildFolder::relative(const std::string& root) const {
    const std::string prefix = root + "/";
    if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0) {
        return path.substr(prefix.size());
    }
    return name();
}

}  // namespace velmora
