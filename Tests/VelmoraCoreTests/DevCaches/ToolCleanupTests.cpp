/*
 * Checks how the command for emptying a tool's cache is chosen. choice() asks the locator for the
 * tool and, if found, runs it by its full path; if not, fallback() decides from tool, arguments
 * and path whether the folder may go to the Trash instead. touchedRoots() stands apart and tells
 * which further folders a command reaches. The locator is faked and the platform rules are passed
 * in where paths depend on them, so what is installed on the machine does not matter.
 */
#include <gtest/gtest.h>

#include <set>

#include "DevCaches/DetectorBase/ToolCleanup.hpp"

using namespace velmora;
using FallbackKind = ToolCleanup::Fallback::Kind;

namespace {

// Both list callbacks return nothing, so a tool is found just when one of the locator's own
// places, such as /usr/local/bin, joined with its name is in the set. The set is captured by copy
// because the parameter is gone once the function returns.
ToolLocator locatorWith(std::set<std::string> executables) {
    return ToolLocator(
        "/home/me", [] { return std::vector<std::string>{}; },
        [executables](const std::string& p) { return executables.contains(p); },
        [](const std::string&) { return std::vector<std::string>{}; });
}

}  // namespace

TEST(ToolCleanup, FallbackRowsMatchExactly) {
    // The misses each change one thing from a matching row: the order of the arguments, a missing
    // --force, a folder one level deeper, another folder name, or the case of the tool's name.
    struct Case {
        const char* tool;
        std::vector<std::string> args;
        const char* path;
        FallbackKind kind;
    } cases[] = {
        {"npm", {"cache", "clean", "--force"}, "/home/me/.npm/_cacache", FallbackKind::trash},
        {"npm", {"cache", "--force", "clean"}, "/home/me/.npm/_cacache", FallbackKind::none},
        {"npm", {"cache", "clean"}, "/home/me/.npm/_cacache", FallbackKind::none},
        {"yarn", {"cache", "clean"}, "/home/me/Library/Caches/Yarn", FallbackKind::trash},
        {"yarn", {"cache", "clean"}, "/home/me/Library/Caches/Yarn/v6", FallbackKind::none},
        {"brew", {"cleanup", "-s", "--prune=all"}, "/home/me/Library/Caches/Homebrew", FallbackKind::trash},
        {"pnpm", {"store", "prune"}, "/home/me/.local/share/pnpm/store", FallbackKind::trashNeedsConfirm},
        {"pnpm", {"store", "prune"}, "/home/me/pnpm-store", FallbackKind::none},
        {"Npm", {"cache", "clean", "--force"}, "/home/me/.npm/_cacache", FallbackKind::none},
    };
    // Named explicitly because the Library/Caches rows belong to macOS, and the rules of the
    // running system would not match them.
    const auto& macOS = PlatformPathRules::macOS();
    for (const auto& c : cases)
        EXPECT_EQ(ToolCleanup::fallback(c.tool, c.args, c.path, macOS).kind, c.kind) << c.tool;
}

// On Linux Yarn's and Homebrew's caches are the XDG cache folder's "yarn" and
// "Homebrew", wherever the variable puts that folder; npm's and pnpm's rows
// fit their Linux places as they stand.
TEST(ToolCleanup, FallbackRowsAtTheLinuxPlaces) {
    // Setting the variable moves the cache folder away from its default, so /home/me/.cache/yarn
    // is no longer a match below.
    const XDGFolders folders =
        XDGFolders::of("/home/me", std::map<std::string, std::string>{{"XDG_CACHE_HOME", "/fast/cache"}});
    const std::vector<std::string> yarn{"cache", "clean"};
    const std::vector<std::string> brew{"cleanup", "-s", "--prune=all"};
    const auto kind = [&](const char* tool, const std::vector<std::string>& args, const char* path) {
        return ToolCleanup::fallback(tool, args, path, PlatformPathRules::system(), folders).kind;
    };
    EXPECT_EQ(kind("yarn", yarn, "/fast/cache/yarn"), FallbackKind::trash);
    EXPECT_EQ(kind("brew", brew, "/fast/cache/Homebrew"), FallbackKind::trash);
    EXPECT_EQ(kind("npm", {"cache", "clean", "--force"}, "/home/me/.npm/_cacache"), FallbackKind::trash);
    // This row goes by the end of the path, pnpm/store, so it matches under /data as well as under
    // the home folder.
    EXPECT_EQ(kind("pnpm", {"store", "prune"}, "/data/pnpm/store"), FallbackKind::trashNeedsConfirm);
    // Another folder that only ends like one is no cache of theirs, nor is the macOS place.
    EXPECT_EQ(kind("yarn", yarn, "/home/me/projects/yarn"), FallbackKind::none);
    EXPECT_EQ(kind("yarn", yarn, "/home/me/.cache/yarn"), FallbackKind::none);
    EXPECT_EQ(kind("yarn", yarn, "/home/me/Library/Caches/Yarn"), FallbackKind::none);
    EXPECT_EQ(kind("brew", brew, "/home/me/Library/Caches/Homebrew"), FallbackKind::none);

    // Nothing is installed, so the fallback applies: the command becomes a folder removal, the
    // safety passed in is kept and the note gives the reason.
    const auto choice = ToolCleanup::choice("yarn", yarn, "/fast/cache/yarn", ReclaimSafety::auto_,
                                            locatorWith({}), PlatformPathRules::system(), folders);
    EXPECT_EQ(choice, (ToolCleanup::Choice{CleanCommand::removeDirectory(), ReclaimSafety::auto_,
                                           "yarn is not installed, so this cache goes to the Trash."}));
}

TEST(ToolCleanup, ChoiceUsesTheInstalledTool) {
    const auto choice = ToolCleanup::choice("npm", {"cache", "clean", "--force"}, "/home/me/.npm/_cacache",
                                            ReclaimSafety::auto_, locatorWith({"/usr/local/bin/npm"}));
    // The bare name is replaced by the path found, so the command does not depend on a later
    // search. Safety stays as given and there is no note.
    EXPECT_EQ(choice, (ToolCleanup::Choice{
                          CleanCommand::shellCommand("/usr/local/bin/npm", {"cache", "clean", "--force"}),
                          ReclaimSafety::auto_, std::nullopt}));
}

TEST(ToolCleanup, ChoiceFallsBackWhenTheToolIsMissing) {
    const auto none = locatorWith({});
    auto npm = ToolCleanup::choice("npm", {"cache", "clean", "--force"}, "/home/me/.npm/_cacache",
                                   ReclaimSafety::auto_, none);
    EXPECT_EQ(npm.command, CleanCommand::removeDirectory());
    EXPECT_EQ(npm.safety, ReclaimSafety::auto_);
    EXPECT_EQ(npm.note, "npm is not installed, so this cache goes to the Trash.");

    auto pnpm = ToolCleanup::choice("pnpm", {"store", "prune"}, "/home/me/Library/pnpm/store",
                                    ReclaimSafety::auto_, none, PlatformPathRules::macOS());
    EXPECT_EQ(pnpm.command, CleanCommand::removeDirectory());
    // Raised from auto_ to confirm: the tool would have pruned the store, but the fallback removes
    // all of it.
    EXPECT_EQ(pnpm.safety, ReclaimSafety::confirm);
    EXPECT_TRUE(pnpm.note->starts_with("pnpm is not installed, so the whole store goes to the Trash"));

    auto go = ToolCleanup::choice("go", {"clean", "-modcache"}, "/home/me/go/pkg/mod", ReclaimSafety::confirm,
                                  none);
    // No fallback row fits go, so the command is kept as it was given and the note says just that
    // the tool is missing.
    EXPECT_EQ(go.command, CleanCommand::shellCommand("go", {"clean", "-modcache"}));
    EXPECT_EQ(go.safety, ReclaimSafety::confirm);
    EXPECT_EQ(go.note, "go is not installed.");
}

TEST(ToolCleanup, AFullPathToolIsNeverSearched) {
    // The second entry in the set is bait: it is what joining /usr/local/bin with the full path as
    // a name would give. Had the tool been searched for like a bare name, that doubled path would
    // turn up in the command.
    const auto choice = ToolCleanup::choice(
        "/usr/local/bin/npm", {"cache", "clean", "--force"}, "/home/me/.npm/_cacache", ReclaimSafety::auto_,
        locatorWith({"/usr/local/bin/npm", "/usr/local/bin//usr/local/bin/npm"}));
    // The fallback rows know bare names, so a full path matches none and the command stays
    // unchanged.
    EXPECT_EQ(choice.command,
              CleanCommand::shellCommand("/usr/local/bin/npm", {"cache", "clean", "--force"}));
    EXPECT_EQ(choice.note, "/usr/local/bin/npm is not installed.");
}

TEST(ToolCleanup, HomebrewCleanupTouchesCellarAndCaskroom) {
    using V = std::vector<std::string>;
    // A bare "brew" does not tell which installation will run, so the folders of both prefixes are
    // listed.
    EXPECT_EQ(
        ToolCleanup::touchedRoots(CleanCommand::shellCommand("brew", {"cleanup", "-s"}), "/x"),
        (V{"/opt/homebrew/Cellar", "/opt/homebrew/Caskroom", "/usr/local/Cellar", "/usr/local/Caskroom"}));
    // With a full path the prefix is known: /opt/homebrew/bin/brew gives /opt/homebrew, and
    // /usr/local is left out.
    EXPECT_EQ(
        ToolCleanup::touchedRoots(CleanCommand::shellCommand("/opt/homebrew/bin/brew", {"cleanup"}), "/x"),
        (V{"/opt/homebrew/Cellar", "/opt/homebrew/Caskroom"}));
    // "cleanup" has to be the first argument; in second place it does not count.
    EXPECT_TRUE(ToolCleanup::touchedRoots(CleanCommand::shellCommand("brew", {"autoremove", "cleanup"}), "/x")
                    .empty());
    // With no arguments there is no first one to compare, and the answer is an empty list.
    EXPECT_TRUE(ToolCleanup::touchedRoots(CleanCommand::shellCommand("brew", {}), "/x").empty());
    EXPECT_TRUE(ToolCleanup::touchedRoots(CleanCommand::shellCommand("npm", {"cleanup"}), "/x").empty());
    EXPECT_TRUE(ToolCleanup::touchedRoots(CleanCommand::removeDirectory(), "/x").empty());
}
