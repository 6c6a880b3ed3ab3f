/*
 * Guards a tool's cache cleanup by first asking the tool where its cache is. A table pairs known
 * cleanups with their questions; forCommand picks the question, and verify runs it and compares
 * the answer with the planned path. A normal return from verify lets the cleanup go ahead, and a
 * refusal is always a throw, so it must be called before the cleanup starts.
 */
#include "CleanCommands/ToolCacheQuery.hpp"

#include <cstdlib>
#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "CleanCommandErrors/CleanCommandExecutorError.hpp"
#include "Model/OutputLines.hpp"
#include "Platform/CapturedRun.hpp"

namespace velmora::ToolCacheQuery {

namespace {

using Fit = Query::Fit;

// The tool and cleanup fields are the lookup key; the query is what a match yields.
struct Row {
    std::string_view tool;
    std::vector<std::string> cleanup;
    Query query;
};

// Each cleanup and the question that names the cache it empties: npm's
// cache folder holds "_cacache"; Yarn 1 and pnpm name a versioned folder
// inside the planned one ("…/yarn/v6", "…/store/v3").
const std::vector<Row>& rows() {
    static const std::vector<Row> table{
        {"npm", {"cache", "clean", "--force"}, {{"config", "get", "cache"}, Fit::withSuffix, "/_cacache"}},
        {"yarn", {"cache", "clean"}, {{"cache", "dir"}, Fit::sameOrParent, ""}},
        {"pnpm", {"store", "prune"}, {{"store", "path"}, Fit::sameOrParent, ""}},
        {"brew", {"cleanup", "-s", "--prune=all"}, {{"--cache"}, Fit::same, ""}},
        {"go", {"clean", "-modcache"}, {{"env", "GOMODCACHE"}, Fit::same, ""}},
    };
    return table;
}

// Output beyond this is no path.
constexpr size_t kOutputLimit = 64 * 1024;

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string parentFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The real path, or the path as written when it cannot be resolved.
std::string real(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, so it must be released with
    // free.
    std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

}  // namespace

std::optional<Query> forCommand(const std::string& tool, const std::vector<std::string>& args,
                                const std::string& plannedPath) {
    for (const auto& row : rows()) {
        // The arguments must match in full and in order: npm's "cache clean" without "--force"
        // finds no row and so is not verified.
        if (tool != row.tool || args != row.cleanup) continue;
        // Homebrew's prefix cache ("<prefix>/var/cache") is found through the prefix.
        if (tool == "brew" && withoutTrailingSlashes(plannedPath).ends_with("/var/cache")) {
            // For a planned "/opt/homebrew/var/cache", brew answers "/opt/homebrew", and the
            // suffix completes it.
            return Query{{"--prefix"}, Fit::withSuffix, "/var/cache"};
        }
        return row.query;
    }
    return std::nullopt;
}

void verify(const std::string& tool, const std::string& executable, const std::vector<std::string>& args,
            const std::string& plannedPath, const ProcessEnvironment& environment,
            const std::optional<std::string>& workingFolder) {
    const auto query = forCommand(tool, args, plannedPath);
    if (!query) return;
    const auto silent = [&tool] {
        return CleanCommandExecutorError::preconditionFailed(
            fmt::format("{} did not say where its cache is; nothing was run.", tool));
    };
    // Uses the cleanup's own executable, environment and folder, since each can change which
    // settings the tool reads and so which cache it names.
    const auto output = runCaptured({executable, query->args, environment, workingFolder}, timeoutSeconds,
                                    {kOutputLimit, kOutputLimit});
    if (!output || output->timedOut || output->status != 0) throw silent();
    // Takes the last line with text, so notices printed before the path do no harm.
    const std::string answer = withoutTrailingSlashes(lastNonEmptyLine(output->stdout));
    // An answer such as "undefined" or a relative path cannot be compared, so it counts as no
    // answer.
    if (!answer.starts_with('/')) throw silent();

    const std::string cache = query->fit == Fit::withSuffix ? answer + query->suffix : answer;
    const std::string planned = real(withoutTrailingSlashes(plannedPath));
    // Both sides are resolved, so a link in either spelling does not cause a refusal. Yarn's
    // "/h/yarn/v6" fits a planned "/h/yarn" through its parent; npm's "/h/.npm" has become
    // "/h/.npm/_cacache" and must match exactly.
    const bool fits =
        real(cache) == planned || (query->fit == Fit::sameOrParent && real(parentFolder(answer)) == planned);
    if (!fits) {
        throw CleanCommandExecutorError::preconditionFailed(fmt::format(
            "{} keeps its cache at {}, not at the planned {}; nothing was run.", tool, cache, plannedPath));
    }
}

}  // namespace velmora::ToolCacheQuery
