// Checks a docker command of a plan item again right before it runs: a prune
// from the fixed list behind a socket that is still Docker Desktop's, the
// removal of one model by name, or the removal of images whose references
// still name the item's image. Anything else is refused.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/DockerCommand.hpp"
#include "Platform/PlatformPathRules.hpp"

namespace velmora {

class DockerHostGuard {
public:
    static constexpr const char* changedMessage = "Docker changed since the check; check again.";
    static constexpr const char* notRunningMessage = "Docker Desktop is not running. Start it, then check again.";
    // Longest socket path (UTF-8 bytes) a Unix socket address holds.
    static constexpr size_t maxSocketPathBytes = 103;

    // Docker Desktop's sockets and container folders are the table's places.
    DockerHostGuard(std::string home, DockerRun run, double versionTimeout, double inspectTimeout,
                    const PlatformPathRules& rules = PlatformPathRules::system());

    // The argument list to run instead of `args`; throws
    // CleanCommandExecutorError when the command is refused.
    std::vector<std::string> checkedArgs(const std::string& executable, const std::vector<std::string>& args,
                                         const std::string& url) const;

    // The prune argument lists that may follow "-H" and a pinned host.
    static const std::set<std::vector<std::string>>& allowedPinnedArgs();
    // An image reference with a tag or digest, in plain ASCII.
    static bool isReference(std::string_view text);

private:
    std::vector<std::string> checkedUnpinned(const std::string& executable, const std::vector<std::string>& args,
                                             const std::string& url) const;

    std::string home_;
    DockerRun run_;
    double versionTimeout_;
    double inspectTimeout_;
    const PlatformPathRules* rules_;
};

}  // namespace velmora
