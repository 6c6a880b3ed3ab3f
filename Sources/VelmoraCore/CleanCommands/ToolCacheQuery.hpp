// Asks a developer tool where it keeps its cache right before its own cache
// cleanup runs. A tool whose settings moved its cache would otherwise empty
// the other folder while the planned one stays whole and is reported
// reclaimed; so the cleanup runs only when the tool names the planned place.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/ChildProcess.hpp"

namespace velmora::ToolCacheQuery {

// How long a query may take.
inline constexpr double timeoutSeconds = 30;

// The query that names the cache a cleanup empties (npm's, Yarn's, pnpm's,
// Homebrew's and Go's), and how its answer must match the planned path.
struct Query {
    enum class Fit {
        same,          // the answer is the planned path
        withSuffix,    // the answer followed by `suffix` is
        sameOrParent,  // the answer or its parent folder is
    };
    std::vector<std::string> args;
    Fit fit = Fit::same;
    std::string suffix;  // with `withSuffix`, appended to the answer

    bool operator==(const Query&) const = default;
};

// The query for a cleanup of `tool` (an executable's last component) with
// `args` on `plannedPath`; nothing for any other command.
std::optional<Query> forCommand(const std::string& tool, const std::vector<std::string>& args,
                                const std::string& plannedPath);

// Runs the query with the cleanup's executable, environment and working
// folder, and throws CleanCommandExecutorError::preconditionFailed when the
// tool keeps its cache elsewhere or does not say where: then nothing may run.
// Does nothing for a command without a query.
void verify(const std::string& tool, const std::string& executable, const std::vector<std::string>& args,
            const std::string& plannedPath, const ProcessEnvironment& environment,
            const std::optional<std::string>& workingFolder);

}  // namespace velmora::ToolCacheQuery
