/*
 * Pins the exact sentences a user reads before a clean command runs: what it does, what follows,
 * the command line shown and the action title. A command goes through describe(), which answers
 * trash moves and duplicates by their kind and looks tool commands up by executable and arguments.
 * Known argument lines get their own sentences, and other lines fall back to a generic one. The
 * two helpers behind this, dockerCommandArgs() and shortTitle(), are also called directly, so a
 * failure there can be told from a failure in the rules. No command is run; only text is compared.
 */
#include <gtest/gtest.h>

#include "Explain/ReclaimActionExplainer.hpp"

using namespace velmora;

namespace {

// Takes the executable and arguments by value and moves them on, so a test can pass literals and
// get the finished text in one call.
ReclaimActionText tool(std::string executable, std::vector<std::string> args) {
    return ReclaimActionExplainer::describe(
        CleanCommand::shellCommand(std::move(executable), std::move(args)));
}

}  // namespace

// The three duplicate modes share one command kind, so the mode alone has to select the sentences
// and the title.
TEST(ReclaimActionExplainer, TrashMoveAndDuplicateActions) {
    // Compares the whole struct, in the order does, afterwards, command, actionTitle. The nullopt
    // is the command: a Trash move has no command line to show.
    EXPECT_EQ(
        ReclaimActionExplainer::describe(CleanCommand::removeDirectory()),
        (ReclaimActionText{"Moves it to the Trash. Nothing is deleted until you empty the Trash.",
                           "Put it back from the Trash page or History.", std::nullopt, "Move to Trash"}));
    auto trash = ReclaimActionExplainer::describe(CleanCommand::duplicate("/k", DuplicateMode::trash));
    EXPECT_EQ(trash.does, "Checks it still matches the kept copy byte for byte, then moves it to the Trash.");
    EXPECT_EQ(trash.actionTitle, "Move to Trash");
    // A duplicate is handled without an external tool, so the command must stay empty and not
    // become an empty string.
    EXPECT_FALSE(trash.command);
    auto clone = ReclaimActionExplainer::describe(CleanCommand::duplicate("/k", DuplicateMode::clone));
    EXPECT_EQ(clone.afterwards, "Undo swaps the copy back from the Trash.");
    EXPECT_EQ(clone.actionTitle, "Replace with clone");
    auto restore = ReclaimActionExplainer::describe(CleanCommand::duplicate("/k", DuplicateMode::restore));
    EXPECT_EQ(restore.afterwards, "Undo moves the clone back from the Trash.");
    EXPECT_EQ(restore.actionTitle, "Put back");
}

TEST(ReclaimActionExplainer, ToolCommandShowsOnlyTheToolName) {
    // The full path matters here: the directory part has to go before the rule lookup as well as
    // before display, or "brew" would match no rule.
    auto text = tool("/opt/homebrew/bin/brew", {"cleanup", "--prune=all"});
    // The command is optional, and an empty optional never equals a string, so this also proves
    // that one is present.
    EXPECT_EQ(text.command, "brew cleanup --prune=all");
    EXPECT_EQ(text.actionTitle, "Run brew cleanup");
    EXPECT_EQ(text.does, "Runs brew cleanup: removes old downloads and outdated versions.");
    EXPECT_EQ(text.afterwards, "Installed formulae keep working.");
}

TEST(ReclaimActionExplainer, DockerHostOptionsAreDroppedForTheRulesOnly) {
    // With -H and its socket in front, the first argument is no longer "system". The pair has to
    // be dropped before matching, or this line would get the generic sentence.
    auto text = tool("/usr/bin/docker", {"-H", "unix:///run/user/1000/docker.sock", "system", "prune", "-f"});
    EXPECT_EQ(text.does,
              "Runs docker system prune: removes stopped containers, unused images, networks and volumes.");
    // The shown command keeps the host option, because it has to tell the user which daemon the
    // prune really reaches.
    EXPECT_EQ(text.command, "docker -H unix:///run/user/1000/docker.sock system prune -f");
    EXPECT_EQ(text.actionTitle, "Run docker system prune");
    // Leading pairs are dropped repeatedly: first --host x, then -H y, which leaves image rm.
    EXPECT_EQ(ReclaimActionExplainer::dockerCommandArgs({"--host", "x", "-H", "y", "image", "rm"}),
              (std::vector<std::string>{"image", "rm"}));
    // A lone trailing -H is no option with a value.
    EXPECT_EQ(ReclaimActionExplainer::dockerCommandArgs({"-H"}), (std::vector<std::string>{"-H"}));
    // Only leading host options count. Once a subcommand has been seen, a later -H belongs to that
    // subcommand and stays in place.
    EXPECT_EQ(ReclaimActionExplainer::dockerCommandArgs({"image", "-H", "x"}),
              (std::vector<std::string>{"image", "-H", "x"}));
}

TEST(ReclaimActionExplainer, KnownToolRules) {
    // An empty afterwards means the rule has nothing to add about consequences; it is an expected
    // result, not a wildcard.
    struct Case {
        std::string executable;
        std::vector<std::string> args;
        std::string doesPrefix;
        std::optional<std::string> afterwards;
    };
    // Several rows differ only in later words, so the more specific rule has to win. The colon in
    // "Runs xcrun simctl delete:" matters: without it the prefix would also accept the sentence
    // for "delete unavailable".
    const std::vector<Case> cases{
        {"pnpm",
         {"store", "prune"},
         "Runs pnpm store prune",
         "Projects download what they need again on their next install."},
        {"npm",
         {"cache", "clean", "--force"},
         "Runs npm cache clean --force",
         "Packages download again on the next install."},
        {"yarn", {"cache", "clean"}, "Runs yarn cache clean", "Packages download again on the next install."},
        {"docker",
         {"image", "prune", "-a", "-f"},
         "Runs docker image prune -a",
         "Pulled images download again; images built here must be built again."},
        {"docker",
         {"container", "prune"},
         "Runs docker container prune",
         "Files a stopped container changed are gone with it."},
        {"docker", {"volume", "prune"}, "Runs docker volume prune", "Data in those volumes is lost."},
        {"docker",
         {"buildx", "prune", "-a"},
         "Runs docker buildx prune -a",
         "The next build runs its steps again."},
        {"docker",
         {"builder", "prune"},
         "Runs docker builder prune -a",
         "The next build runs its steps again."},
        {"docker",
         {"image", "rm", "abc"},
         "Runs docker image rm",
         "They download again on the next pull or build."},
        {"go",
         {"clean", "-modcache"},
         "Runs go clean -modcache",
         "Modules download again on the next build."},
        {"ollama",
         {"rm", "llama3:8b"},
         "Runs ollama rm",
         "Pull it again to use it; large models take a while to download."},
        {"xcrun",
         {"simctl", "delete", "unavailable"},
         "Runs xcrun simctl delete unavailable",
         "Simulators you still have runtimes for stay."},
        {"xcrun",
         {"simctl", "runtime", "delete", "X"},
         "Runs xcrun simctl runtime delete",
         "Xcode downloads it again if a project needs it."},
        {"xcrun",
         {"simctl", "delete", "UDID"},
         "Runs xcrun simctl delete:",
         "Create it again in Xcode if you need it."},
        {"git",
         {"-C", "/repo", "worktree", "remove", "/repo-wt"},
         "Runs git worktree remove (never --force)",
         "The branch stays; re-create the worktree from it any time."},
        {"git", {"-C", "/repo", "worktree", "prune"}, "Runs git worktree prune", std::nullopt},
    };
    for (const auto& c : cases) {
        // Names the failing row by executable and first argument, so a case added here needs at
        // least one argument; front() on an empty vector is undefined.
        SCOPED_TRACE(c.executable + " " + c.args.front());
        auto text = tool(c.executable, c.args);
        // Only the start is compared, which leaves the explanation after it free to be reworded.
        // The full text is printed on failure.
        EXPECT_TRUE(text.does.starts_with(c.doesPrefix)) << text.does;
        EXPECT_EQ(text.afterwards, c.afterwards);
    }
    // One sentence is checked to its end, since the loop above looks at prefixes only.
    EXPECT_EQ(tool("pnpm", {"store", "prune"}).does,
              "Runs pnpm store prune: removes only packages no project on this computer references.");
}

TEST(ReclaimActionExplainer, UnknownArgumentLinesGetTheGenericSentence) {
    // Shares its first word with the known "cache clean --force", which shows that a rule needs
    // more than the first word to match.
    auto verify = tool("npm", {"cache", "verify"});
    EXPECT_EQ(verify.does, "Runs npm cache verify, the tool's own cleanup.");
    // The generic sentence promises nothing about what happens later, so afterwards stays empty.
    EXPECT_FALSE(verify.afterwards);
    // The rules are for their own tool only, and compare case-sensitively.
    EXPECT_EQ(tool("yarn", {"store", "prune"}).does, "Runs yarn store prune, the tool's own cleanup.");
    // The argument's spelling is kept in the sentence: "Store" is neither matched nor lowercased.
    EXPECT_EQ(tool("pnpm", {"Store", "prune"}).does, "Runs pnpm Store prune, the tool's own cleanup.");
    // git without both words matches nothing.
    EXPECT_FALSE(tool("git", {"remove", "worktrees"}).afterwards);
}

TEST(ReclaimActionExplainer, ShortTitleSkipsOptionsPathsAndTheRepositoryOption) {
    // "repo" is a bare word that would pass for a subcommand, so -C has to be skipped together
    // with its value. "/wt" goes because it is a path.
    EXPECT_EQ(ReclaimActionExplainer::shortTitle("git", {"-C", "repo", "worktree", "remove", "/wt"}),
              "git worktree remove");
    EXPECT_EQ(ReclaimActionExplainer::shortTitle("docker", {"-H", "unix:///s.sock", "system", "prune", "-f"}),
              "docker system prune");
    // With no arguments the title is the tool name alone, without a trailing space.
    EXPECT_EQ(ReclaimActionExplainer::shortTitle("brew", {}), "brew");
    // The title drops -modcache although the longer sentence for the same command names it.
    EXPECT_EQ(ReclaimActionExplainer::shortTitle("go", {"clean", "-modcache"}), "go clean");
}
