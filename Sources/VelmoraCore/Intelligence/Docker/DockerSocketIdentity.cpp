/*
 * Resolves the socket path and compares it first with Docker Desktop's socket below the home
 * folder, then with its container folder. A match with either means desktop, and a path that
 * resolves but matches neither is elsewhere.
 */
#include "Intelligence/Docker/DockerSocketIdentity.hpp"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

namespace velmora {

namespace {

std::optional<std::string> realPath(const std::string& path) {
    // With a null buffer realpath allocates the result, which must go back through free.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

std::string under(const std::string& home, const char* relative) {
    if (!home.empty() && home.back() == '/') return home + relative;
    return home + "/" + relative;
}

}  // namespace

DockerSocketIdentity DockerSocketIdentity::identify(const std::string& socketPath, const std::string& home) {
    struct stat status {};
    if (::lstat(socketPath.c_str(), &status) != 0) return {};
    // A link to nothing passes lstat but fails here, so it also counts as missing.
    auto resolved = realPath(socketPath);
    if (!resolved) return {};

    // Docker Desktop's own socket counts only when it is no link itself.
    const std::string own = under(home, ".docker/run/docker.sock");
    struct stat ownStatus {};
    if (::lstat(own.c_str(), &ownStatus) == 0 && !S_ISLNK(ownStatus.st_mode)) {
        auto ownReal = realPath(own);
        if (ownReal && *ownReal == *resolved) return {Kind::desktop, *resolved};
    }
    auto container = realPath(under(home, "Library/Containers/com.docker.docker"));
    if (!container) return {Kind::elsewhere, *resolved};
    // The added "/" keeps a sibling folder whose name merely begins the same from matching.
    if (resolved->starts_with(*container + "/")) return {Kind::desktop, *resolved};
    return {Kind::elsewhere, *resolved};
}

}  // namespace velmora
