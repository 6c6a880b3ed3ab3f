/*
 * Chooses how a tool's cache is cleaned. choice() looks for the tool in the locator's folders and,
 * when it finds none, asks fallback() whether the Trash may stand in; fallback() answers from a
 * fixed table that needs the tool, its arguments and the item's path to agree. touchedRoots()
 * works from a finished command and names further folders that command changes.
 */
#include "DevCaches/DetectorBase/ToolCleanup.hpp"

#include "Platform/HomeFolder.hpp"

namespace velmora::ToolCleanup {

namespace {

using Place = PlatformPathRules::ToolPlace;

// Whether the item is the cache at a tool's place: a place in the home folder
// by the end of its path (whatever the home folder), any other by its whole
// path among the user's folders.
bool atPlace(std::string_view path, const std::optional<Place>& place, const XDGFolders& folders) {
    if (!place) return false;
    // The slash put in front makes the match start at a component border: with the place
    // ".cache/x", "/home/u/.cache/x" fits and "/home/u/a.cache/x" does not.
    if (place->base == Place::Base::home) return path.ends_with("/" + place->path);
    return path == place->in(folders);
}

// An index past the end gives no place, which atPlace() answers with false, so a shorter table
// turns the fallback off instead of reading out of bounds.
std::optional<Place> row(const PlatformPathRules::ToolRows& rows, size_t index) {
    return index < rows.size() ? rows[index] : std::nullopt;
}

using Fits = bool (*)(std::string_view path, const PlatformPathRules& rules, const XDGFolders& folders);

// One command that the Trash may replace. The arguments are compared whole and in order, so a
// changed argument list at a caller no longer finds its row and gets Kind::none.
struct FallbackRow {
    std::string_view tool;
    std::vector<std::string> args;
    Fits fits;  // whether the item is this tool's cache
    Fallback fallback;
};

// npm's and pnpm's caches end the same way on every system; Yarn's and
// Homebrew's are the table's places (the Node detector's second row and the
// Homebrew detector's first).
const std::vector<FallbackRow>& fallbackRows() {
    static const std::vector<FallbackRow> rows{
        {"npm",
         {"cache", "clean", "--force"},
         [](std::string_view path, const PlatformPathRules&, const XDGFolders&) {
             return path.ends_with("/.npm/_cacache");
         },
         {Fallback::Kind::trash, {}}},
        {"yarn",
         {"cache", "clean"},
         [](std::string_view path, const PlatformPathRules& rules, const XDGFolders& folders) {
             return atPlace(path, row(rules.tools.node, 1), folders);
         },
         {Fallback::Kind::trash, {}}},
        {"brew",
         {"cleanup", "-s", "--prune=all"},
         [](std::string_view path, const PlatformPathRules& rules, const XDGFolders& folders) {
             return atPlace(path, row(rules.tools.homebrew, 0), folders);
         },
         {Fallback::Kind::trash, {}}},
        {"pnpm",
         {"store", "prune"},
         [](std::string_view path, const PlatformPathRules&, const XDGFolders&) {
             return path.ends_with("/pnpm/store");
         },
         {Fallback::Kind::trashNeedsConfirm,
          "pnpm is not installed, so the whole store goes to the Trash instead of pnpm store prune. "
          "Projects re-download packages on their next install."}},
    };
    return rows;
}

// The text without its last `count` path components.
std::string dropComponents(std::string path, int count) {
    // Trailing slashes go first so that they don't count as a component. With count 2,
    // "/opt/homebrew/bin/brew" becomes "/opt/homebrew/bin" and then "/opt/homebrew"; "/bin/brew"
    // ends as "/", and a text that runs out of slashes gives an empty string.
    for (int i = 0; i < count; ++i) {
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        const auto slash = path.rfind('/');
        if (slash == std::string::npos) return {};
        path.resize(slash == 0 ? 1 : slash);
    }
    return path;
}

}  // namespace

Fallback fallback(std::string_view tool, const std::vector<std::string>& args, std::string_view path,
                  const PlatformPathRules& rules, const std::optional<XDGFolders>& folders) {
    const XDGFolders user = folders ? *folders : XDGFolders::ofProcess(HomeFolder::path());
    for (const auto& candidate : fallbackRows()) {
        if (tool == candidate.tool && args == candidate.args && candidate.fits(path, rules, user)) {
            return candidate.fallback;
        }
    }
    // A default Fallback has Kind::none, so an unknown tool, command or path never leads to the
    // Trash.
    return {};
}

Choice choice(std::string_view tool, const std::vector<std::string>& args, std::string_view path,
              ReclaimSafety safety, const ToolLocator& locator, const PlatformPathRules& rules,
              const std::optional<XDGFolders>& folders) {
    const std::string name(tool);
    // A name that isn't plain is not joined to the search folders; it goes straight on to the
    // fallback.
    if (ToolLocator::isPlainName(tool)) {
        for (const auto& folder : locator.searchDirectories()) {
            const std::string candidate = folder + "/" + name;
            if (locator.isExecutable(candidate)) {
                // The first hit in search order wins, and the command carries its full path, so
                // the copy found here is the one named.
                return {CleanCommand::shellCommand(candidate, args), safety, std::nullopt};
            }
        }
    }
    // The locator's home is used here, not the process's home that fallback() would take by
    // itself, so the tool search and the cache places refer to the same user.
    const auto answer =
        fallback(tool, args, path, rules, folders ? *folders : XDGFolders::ofProcess(locator.home));
    switch (answer.kind) {
        case Fallback::Kind::trash:
            return {CleanCommand::removeDirectory(), safety,
                    name + " is not installed, so this cache goes to the Trash."};
        case Fallback::Kind::trashNeedsConfirm:
            // The caller's tier is replaced by confirm, because this cleanup removes more than the
            // tool's own command would.
            return {CleanCommand::removeDirectory(), ReclaimSafety::confirm, answer.note};
        case Fallback::Kind::none:
            break;
    }
    // With no replacement allowed, the item keeps the bare tool name as its command, and the note
    // says why it can't be run yet.
    return {CleanCommand::shellCommand(name, args), safety, name + " is not installed."};
}

std::vector<std::string> touchedRoots(const CleanCommand& command, std::string_view /*path*/) {
    if (command.kind != CleanCommand::Kind::shellCommand) return {};
    if (ToolLocator::toolName(command.executable) != "brew") return {};
    if (command.args.empty() || command.args.front() != "cleanup") return {};
    std::vector<std::string> prefixes;
    if (command.executable.starts_with('/')) {
        // The executable sits in the prefix's bin folder, so two components are dropped:
        // "/usr/local/bin/brew" gives "/usr/local" and the roots "/usr/local/Cellar" and
        // "/usr/local/Caskroom".
        prefixes.push_back(dropComponents(command.executable, 2));
    } else {
        // A bare name doesn't tell which prefix is meant, so both of these are reported.
        prefixes = {"/opt/homebrew", "/usr/local"};
    }
    std::vector<std::string> roots;
    for (const auto& prefix : prefixes) {
        // The root prefix becomes empty so that the result is "/Cellar" and not "//Cellar".
        const std::string base = prefix == "/" ? "" : prefix;
        roots.push_back(base + "/Cellar");
        roots.push_back(base + "/Caskroom");
    }
    return roots;
}

}  // namespace velmora::ToolCleanup
