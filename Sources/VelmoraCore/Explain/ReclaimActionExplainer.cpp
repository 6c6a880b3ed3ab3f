/*
 * Puts a clean command into fixed texts without running it. Trash moves and duplicate replacements
 * are answered at once from their kind and mode. A tool command is cut down to the last part of
 * its executable path and its arguments, which are matched first against a table of prefixes and
 * then against a few rules that need more than a prefix. A command that matches neither gets a
 * general sentence around its own command line.
 */
#include "Explain/ReclaimActionExplainer.hpp"

#include <algorithm>

#include "Model/L10n.hpp"
#include "Model/PlatformWords.hpp"

namespace velmora {
namespace {

// Words are joined by one space and not quoted, so the result serves for showing and for prefix
// matching; the argument boundaries are gone.
std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const auto& word : words) {
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// "/usr/local/bin/npm" gives "npm"; a name without a slash comes back unchanged.
std::string lastComponent(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool contains(const std::vector<std::string>& args, std::string_view word) {
    return std::find(args.begin(), args.end(), word) != args.end();
}

// One recognised tool command: the tool, the start of its argument line, and
// the two English source texts.
struct ToolRule {
    // `tool` must equal the executable's last path component; `linePrefix` is compared with the
    // joined arguments, which don't hold the tool name. "cache clean" therefore also matches
    // "cache clean --force".
    std::string_view tool;
    std::string_view linePrefix;
    std::string_view does;
    std::string_view afterwards;
};

// The views point at string literals, which live as long as the program. A new entry has to come
// before any entry of the same tool whose prefix is the start of its own, because the first match
// wins.
constexpr ToolRule prefixRules[] = {
    {"pnpm", "store prune", "Runs pnpm store prune: removes only packages no project on this Mac references.",
     "Projects download what they need again on their next install."},
    {"npm", "cache clean", "Runs npm cache clean --force: empties npm's download cache.",
     "Packages download again on the next install."},
    {"yarn", "cache clean", "Runs yarn cache clean: empties Yarn's download cache.",
     "Packages download again on the next install."},
    {"brew", "cleanup", "Runs brew cleanup: removes old downloads and outdated versions.",
     "Installed formulae keep working."},
    {"docker", "system prune",
     "Runs docker system prune: removes stopped containers, unused images, networks and volumes.",
     "Images download again when a project needs them; data in removed volumes is gone."},
    {"docker", "image prune", "Runs docker image prune -a: removes every image no container uses.",
     "Pulled images download again; images built here must be built again."},
    {"docker", "container prune",
     "Runs docker container prune: removes stopped containers. Running ones stay.",
     "Files a stopped container changed are gone with it."},
    {"docker", "volume prune", "Runs docker volume prune: removes volumes no container uses.",
     "Data in those volumes is lost."},
    {"docker", "buildx prune",
     "Runs docker buildx prune -a on the engine's own builder: empties the build cache. Records a running "
     "build "
     "uses stay.",
     "The next build runs its steps again."},
    {"docker", "builder prune",
     "Runs docker builder prune -a: empties the build cache. Records a running build uses stay.",
     "The next build runs its steps again."},
    {"docker", "image rm", "Runs docker image rm: removes images no container uses.",
     "They download again on the next pull or build."},
    {"go", "clean -modcache", "Runs go clean -modcache: empties the Go module cache.",
     "Modules download again on the next build."},
};

using Texts = std::pair<std::string, std::optional<std::string>>;

// The texts of a known tool in this system's words (the rules hold no user text).
Texts texts(std::string_view does, std::optional<std::string_view> afterwards) {
    // The wording is adapted to the platform first and translated second, so the translation is
    // looked up by the adapted sentence.
    const auto& words = PlatformWords::system();
    return {L10n::tr(words.adapt(does)),
            afterwards ? std::optional<std::string>(L10n::tr(words.adapt(*afterwards))) : std::nullopt};
}

}  // namespace

std::vector<std::string> ReclaimActionExplainer::dockerCommandArgs(const std::vector<std::string>& args) {
    std::size_t start = 0;
    while (args.size() - start >= 2 && (args[start] == "-H" || args[start] == "--host")) start += 2;
    return {args.begin() + static_cast<std::ptrdiff_t>(start), args.end()};
}

std::optional<std::pair<std::string, std::optional<std::string>>> ReclaimActionExplainer::knownTool(
    const std::string& tool, const std::vector<std::string>& args) {
    const std::string line = joined(tool == "docker" ? dockerCommandArgs(args) : args);
    // Tools are compared exactly, so only the order within one tool matters.
    for (const ToolRule& rule : prefixRules) {
        if (tool == rule.tool && line.starts_with(rule.linePrefix)) return texts(rule.does, rule.afterwards);
    }
    // Compares the whole first argument, not a prefix of the line. The empty test has to come
    // first, since front() on an empty vector is undefined.
    if (tool == "ollama" && !args.empty() && args.front() == "rm") {
        return texts("Runs ollama rm: removes this model; layers other models use stay.",
                     "Pull it again to use it; large models take a while to download.");
    }
    if (tool == "xcrun") {
        // The longer prefix goes first: "simctl delete unavailable" also starts with "simctl
        // delete" and would otherwise get the text for removing a single simulator with its data.
        if (line.starts_with("simctl delete unavailable"))
            return texts(
                "Runs xcrun simctl delete unavailable: removes simulators for runtimes no longer installed.",
                "Simulators you still have runtimes for stay.");
        if (line.starts_with("simctl runtime delete"))
            return texts("Runs xcrun simctl runtime delete: removes this simulator runtime.",
                         "Xcode downloads it again if a project needs it.");
        if (line.starts_with("simctl delete"))
            return texts("Runs xcrun simctl delete: removes this simulator and its apps and data.",
                         "Create it again in Xcode if you need it.");
    }
    // Words are looked up anywhere in the arguments, because "-C <folder>" may stand before
    // "worktree" and a prefix test would then miss the command.
    if (tool == "git" && contains(args, "worktree")) {
        if (contains(args, "remove"))
            return texts("Runs git worktree remove (never --force): git refuses if anything is unsaved.",
                         "The branch stays; re-create the worktree from it any time.");
        if (contains(args, "prune"))
            return texts("Runs git worktree prune: forgets worktrees whose folder is gone.", std::nullopt);
    }
    // No rule matched; describe() then uses its general sentence.
    return std::nullopt;
}

// The limit of three words includes the tool. For git with {"-C", "/r", "worktree", "remove",
// "/r/w"} the option and its folder are skipped, two words are taken and the loop ends with "git
// worktree remove".
std::string ReclaimActionExplainer::shortTitle(const std::string& tool,
                                               const std::vector<std::string>& args) {
    std::vector<std::string> words{tool};
    for (std::size_t i = 0; i < args.size() && words.size() < 3; ++i) {
        const std::string& arg = args[i];
        if (arg == "-C") {
            // Skips the value as well: a relative folder such as "repo" has no slash and would
            // pass for a subcommand. If "-C" is the last argument, the loop condition simply ends
            // the loop.
            ++i;
            continue;
        }
        if (arg.starts_with('-') || arg.find('/') != std::string::npos) continue;
        words.push_back(arg);
    }
    return joined(words);
}

ReclaimActionText ReclaimActionExplainer::describe(const CleanCommand& command) {
    switch (command.kind) {
        // No tool runs for a Trash move, so the command text stays empty here and in the duplicate
        // cases.
        case CleanCommand::Kind::removeDirectory:
            return {L10n::tr("Moves it to the Trash. Nothing is deleted until you empty the Trash."),
                    L10n::tr("Put it back from the Trash page or History."), std::nullopt,
                    L10n::tr("Move to Trash")};
        case CleanCommand::Kind::duplicate:
            switch (command.mode) {
                case DuplicateMode::trash:
                    return {
                        "Checks it still matches the kept copy byte for byte, then moves it to the Trash.",
                        "Put it back from the Trash page or History.", std::nullopt, "Move to Trash"};
                case DuplicateMode::clone:
                    return {
                        "Replaces it with a clone of the kept copy: same name, place, permissions and dates, "
                        "no "
                        "extra space. The copy moves to the Trash.",
                        "Undo swaps the copy back from the Trash.", std::nullopt, "Replace with clone"};
                case DuplicateMode::restore:
                    return {
                        "Puts a file an unfinished swap left at a hidden name back at its real path. The "
                        "clone "
                        "there, with the same bytes, goes to the Trash.",
                        "Undo moves the clone back from the Trash.", std::nullopt, "Put back"};
            }
            break;
        case CleanCommand::Kind::shellCommand:
            // Leaves the switch for the tool handling below, the only path that fills in a command
            // line.
            break;
    }
    const std::string tool = lastComponent(command.executable);
    // The shown line keeps every argument, including docker host options that knownTool() ignores
    // while matching.
    std::vector<std::string> words{tool};
    words.insert(words.end(), command.args.begin(), command.args.end());
    const std::string line = joined(words);
    ReclaimActionText text;
    if (auto known = knownTool(tool, command.args)) {
        text.does = known->first;
        text.afterwards = known->second;
    } else {
        // The command line is passed as an argument instead of being written into the sentence, so
        // one source text serves every unknown tool.
        text.does = L10n::tr("Runs {}, the tool's own cleanup.", line);
    }
    text.command = line;
    text.actionTitle = "Run " + shortTitle(tool, command.args);
    return text;
}

}  // namespace velmora
