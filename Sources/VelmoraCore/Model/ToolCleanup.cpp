/*
 * Chooses how a tool's cache is cleared and which further folders that cleaning touches. `choice`
 * prefers the tool found in the locator's folders, then a move to the Trash from the fallback
 * table, and last the bare command with a note that the tool is not installed. `touchedRoots`
 * works on a finished command and answers only for a brew cleanup.
 */
#include "Model/ToolCleanup.hpp"

namespace velmora::ToolCleanup {

namespace {

struct FallbackRow {
    std::string_view tool;
    std::vector<std::string> args;
    std::string_view pathSuffix;
    Fallback fallback;
};

// A row applies only when the tool, the whole argument list and the path's ending all match; npm
// with other arguments gets no fallback.
const std::vector<FallbackRow>& fallbackRows() {
    static const std::vector<FallbackRow> rows{
        {"npm", {"cache", "clean", "--force"}, "/.npm/_cacache", {Fallback::Kind::trash, {}}},
        {"yarn", {"cache", "clean"}, "/Library/Caches/Yarn", {Fallback::Kind::trash, {}}},
        {"brew", {"cleanup", "-s", "--prune=all"}, "/Library/Caches/Homebrew", {Fallback::Kind::trash, {}}},
        {"pnpm",
         {"store", "prune"},
         "/pnpm/store",
         {Fallback::Kind::trashNeedsConfirm,
          "pnpm is not installed, so the whole store goes to the Trash instead of pnpm store prune. "
          "Projects re-download packages on their next install."}},
    };
    return rows;
}

// The text without its last `count` path components.
std::string dropComponents(std::string path, int count) {
    // "/opt/homebrew/bin/brew" with count 2 becomes "/opt/homebrew". The root stays "/", and a
    // text that runs out of separators becomes empty.
    for (int i = 0; i < count; ++i) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        const auto slash = path.rfind('/');
        if (slash == std::string::npos) return {};
        path.resize(slash == 0 ? 1 : slash);
    }
    return path;
}

}  // namespace

Fallback fallback(std::string_view tool, const std::vector<std::string>& args, std::string_view path) {
    for (const auto& row : fallbackRows()) {
        if (tool == row.tool && args == row.args && path.ends_with(row.pathSuffix)) return row.fallback;
    }
    return {};
}

Choice choice(std::string_view tool, const std::vector<std::string>& args, std::string_view path,
              ReclaimSafety safety, const ToolLocator& locator) {
    const std::string name(tool);
    // A name that fails this test is never joined to a folder. The first executable found wins, so
    // the order of the search folders matters.
    if (ToolLocator::isPlainName(tool)) {
        for (const auto& folder : locator.searchDirectories()) {
            const std::string candidate = folder + "/" + name;
            if (locator.isExecutable(candidate)) {
                return {CleanCommand::shellCommand(candidate, args), safety, std::nullopt};
            }
        }
    }
    const auto answer = fallback(tool, args, path);
    switch (answer.kind) {
        case Fallback::Kind::trash:
            return {CleanCommand::removeDirectory(), safety,
                    name + " is not installed, so this cache goes to the Trash."};
        case Fallback::Kind::trashNeedsConfirm:
            // Replaces the caller's safety with confirm, whatever it was.
            return {CleanCommand::removeDirectory(), ReclaimSafety::confirm, answer.note};
        case Fallback::Kind::none:
            break;
    }
    return {CleanCommand::shellCommand(name, args), safety, name + " is not installed."};
}

std::vector<std::string> touchedRoots(const CleanCommand& command, std::string_view /*path*/) {
    if (command.kind != CleanCommand::Kind::shellCommand) return {};
    if (ToolLocator::toolName(command.executable) != "brew") return {};
    if (command.args.empty() || command.args.front() != "cleanup") return {};
    std::vector<std::string> prefixes;
    // An absolute executable fixes the one prefix two levels above it; otherwise both prefixes are
    // listed.
    if (command.executable.starts_with('/')) {
        prefixes.push_back(dropComponents(command.executable, 2));
    } else {
        prefixes = {"/opt/homebrew", "/usr/local"};
    }
    std::vector<std::string> roots;
    for (const auto& prefix : prefixes) {
        // Keeps a root prefix from giving "//Cellar".
        const std::string base = prefix == "/" ? "" : prefix;
        roots.push_back(base + "/Cellar");
        roots.push_back(base + "/Caskroom");
    }
    return roots;
}

}  // namespace velmora::ToolCleanup
