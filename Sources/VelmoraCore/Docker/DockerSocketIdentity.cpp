/*
 * Resolves a socket path and compares it with Docker Desktop's known sockets, then with its
 * container folders. A match in either gives desktop, and an existing path without a match gives
 * elsewhere.
 */
#include "Docker/DockerSocketIdentity.hpp"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>

namespace velmora {

namespace {

std::optional<std::string> realPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, so it has to be released
    // with free.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) return std::nullopt;
    return std::string(resolved.get());
}

std::string homePath(const std::string& home, const std::string& relative) {
    if (!home.empty() && home.back() == '/') return home + relative;
    return home + "/" + relative;
}

}  // namespace

DockerSocketIdentity DockerSocketIdentity::identify(const std::string& socketPath, const std::string& home,
                                                    const PlatformPathRules& rules) {
    struct stat status {};
    if (::lstat(socketPath.c_str(), &status) != 0) return {};
    auto resolved = realPath(socketPath);
    // A link whose target is gone passes lstat but fails here, so it counts as missing too.
    if (!resolved) return {};

    // Docker Desktop's own sockets count only when they are no links themselves.
    for (const auto& socket : rules.dockerDesktop.sockets) {
        const std::string own = homePath(home, socket);
        struct stat ownStatus {};
        // If a link stood at this place, both paths could resolve to the same foreign socket and
        // match.
        if (::lstat(own.c_str(), &ownStatus) != 0 || S_ISLNK(ownStatus.st_mode)) continue;
        auto ownReal = realPath(own);
        if (ownReal && *ownReal == *resolved) return {Kind::desktop, *resolved};
    }
    for (const auto& folder : rules.dockerDesktop.containerFolders) {
        auto container = realPath(homePath(home, folder));
        // The added slash stops at a folder boundary: "/a/box" covers "/a/box/s" but not
        // "/a/box2/s".
        if (container && resolved->starts_with(*container + "/")) return {Kind::desktop, *resolved};
    }
    return {Kind::elsewhere, *resolved};
}

}  // namespace velmora
