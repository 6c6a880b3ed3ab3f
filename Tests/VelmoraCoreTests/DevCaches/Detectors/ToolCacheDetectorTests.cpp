/*
 * Checks the rows that the package manager, build tool and IDE detectors return for caches planted
 * in a temporary home. A detector takes the home folder, and those that clean through a tool also
 * take a locator, which decides whether a row runs a command or moves the folder to the Trash. The
 * path table picks the macOS or Linux places, so one home can be read both ways. Rows are mostly
 * checked by position, which makes their order part of what is tested.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "DevCaches/Detectors/CargoGoDetector.hpp"
#include "DevCaches/Detectors/GradleMavenDetector.hpp"
#include "DevCaches/Detectors/HomebrewDetector.hpp"
#include "DevCaches/Detectors/IDECacheDetector.hpp"
#include "DevCaches/Detectors/NodeDetector.hpp"
#include "DevCaches/Detectors/XcodeDetector.hpp"
#include "TestSupport.hpp"

namespace fs = std::filesystem;
using namespace velmora;
using velmora::test::TempDir;
using velmora::test::writeFile;

namespace {

// Both pnpm rows are expected to carry this text when pnpm is missing.
const std::string kPnpmNote =
    "pnpm is not installed, so the whole store goes to the Trash instead of pnpm store prune. Projects "
    "re-download packages on their next install.";

// A locator that searches only the given folders and accepts only `found`.
ToolLocator locator(const std::string& home, std::vector<std::string> folders, std::vector<std::string> found) {
    // The lambdas hold their own copies of the lists, so the locator stays usable after the
    // arguments are gone. The last callback returns an empty list, so it adds nothing to what can
    // be found.
    return ToolLocator(
        home, [folders] { return folders; },
        [found](const std::string& path) { return std::find(found.begin(), found.end(), path) != found.end(); },
        [](const std::string&) { return std::vector<std::string>{}; });
}

// With no folders to search, every lookup fails even on a machine that has the tools.
ToolLocator nothingInstalled(const std::string& home) { return locator(home, {}, {}); }

// The cases of the macOS paths run with the macOS table.
const PlatformPathRules& mac() {
    return PlatformPathRules::macOS();
}

// Returns a pointer into the given list, or null when no row has the path. The list must outlive
// the pointer, so do not pass a temporary and keep the result.
const DevCacheLocation* at(const std::vector<DevCacheLocation>& all, const std::string& path) {
    for (const auto& location : all) {
        if (location.path == path) return &location;
    }
    return nullptr;
}

}  // namespace

TEST(ToolCacheDetectors, FindNothingInAnEmptyHome) {
    TempDir home;
    const std::string h = home.path().string();
    EXPECT_TRUE(XcodeDetector(h, mac()).detect().empty());
    EXPECT_TRUE(NodeDetector(h, nothingInstalled(h), mac()).detect().empty());
    EXPECT_TRUE(CargoGoDetector(h, nothingInstalled(h), mac()).detect().empty());
    EXPECT_TRUE(GradleMavenDetector(h, mac()).detect().empty());
    EXPECT_TRUE(IDECacheDetector(h, mac()).detect().empty());
    // This place is an absolute path outside the temporary home, so an empty home cannot rule it
    // out. A row may appear, but at no other path.
    for (const auto& location : HomebrewDetector(h, nothingInstalled(h), mac()).detect())
        EXPECT_EQ(location.path, "/opt/homebrew/var/cache");  // only present on a Mac with Homebrew
}

TEST(ToolCacheDetectors, MissingToolsFallBackAsTheRulesSay) {
    TempDir home;
    const std::string h = home.path().string();
    writeFile(home / ".npm/_cacache/index-v5/aa", std::string(10000, 'x'));
    writeFile(home / "Library/pnpm/store/v3/x", "x");
    writeFile(home / ".local/share/pnpm/store/v3/y", "y");
    writeFile(home / "go/pkg/mod/cache/z", "z");
    writeFile(home / "Library/Caches/Homebrew/bottle.tar.gz", "b");

    const auto node = NodeDetector(h, nothingInstalled(h), mac()).detect();
    // Two separate pnpm stores are planted, in Library and in .local/share, and each gives its own
    // row after the npm one.
    ASSERT_EQ(node.size(), 3u);
    EXPECT_EQ(node[0].path, h + "/.npm/_cacache");
    EXPECT_EQ(node[0].cleanCommand, CleanCommand::removeDirectory());
    EXPECT_EQ(node[0].safety, ReclaimSafety::auto_);
    EXPECT_EQ(node[0].note, "npm is not installed, so this cache goes to the Trash.");
    EXPECT_GE(node[0].sizeBytes, 10000);
    EXPECT_EQ(node[0].detectorName, "Node");
    // Without pnpm the whole store would go instead of its unused packages, so these rows ask for
    // confirmation, while the npm row stays automatic.
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(node[i].cleanCommand, CleanCommand::removeDirectory());
        EXPECT_EQ(node[i].safety, ReclaimSafety::confirm);
        EXPECT_EQ(node[i].note, kPnpmNote);
    }
    EXPECT_EQ(node[1].path, h + "/Library/pnpm/store");
    EXPECT_EQ(node[2].path, h + "/.local/share/pnpm/store");

    const auto go = CargoGoDetector(h, nothingInstalled(h), mac()).detect();
    ASSERT_EQ(go.size(), 1u);
    // Unlike npm, a missing go does not turn the row into a move to the Trash: it keeps the
    // command under the bare name go, and the note says that the tool is missing.
    EXPECT_EQ(go[0].cleanCommand, CleanCommand::shellCommand("go", {"clean", "-modcache"}));
    EXPECT_EQ(go[0].note, "go is not installed.");
    EXPECT_EQ(go[0].safety, ReclaimSafety::auto_);

    const auto brew = HomebrewDetector(h, nothingInstalled(h), mac()).detect();
    // The number of rows is left open because the machine's own Homebrew prefix may add one; the
    // cache in the home folder comes first.
    ASSERT_FALSE(brew.empty());
    EXPECT_EQ(brew[0].cleanCommand, CleanCommand::removeDirectory());
    EXPECT_EQ(brew[0].note, "brew is not installed, so this cache goes to the Trash.");
}

TEST(ToolCacheDetectors, FoundToolsGiveTheirFullPathInSearchOrder) {
    TempDir home;
    const std::string h = home.path().string();
    writeFile(home / ".npm/_cacache/a", "a");
    writeFile(home / "Library/pnpm/store/a", "a");
    writeFile(home / ".local/share/pnpm/store/a", "a");
    writeFile(home / "go/pkg/mod/a", "a");
    // pnpm exists in both /two and /three, so the result shows which folder wins. npm and go exist
    // in /three alone, which shows that the search goes on past folders without a match.
    const auto tools = locator(h, {"/one", "/two", "/three"},
                               {"/three/npm", "/two/pnpm", "/three/pnpm", "/three/go"});

    const auto node = NodeDetector(h, tools, mac()).detect();
    ASSERT_EQ(node.size(), 3u);
    EXPECT_EQ(node[0].cleanCommand, CleanCommand::shellCommand("/three/npm", {"cache", "clean", "--force"}));
    // The note explains a missing tool, so it is absent once the tool is found.
    EXPECT_FALSE(node[0].note);
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(node[i].cleanCommand, CleanCommand::shellCommand("/two/pnpm", {"store", "prune"}));
        // With pnpm at hand the row prunes the store, and its tier changes from confirm to
        // automatic.
        EXPECT_EQ(node[i].safety, ReclaimSafety::auto_);
    }
    const auto go = CargoGoDetector(h, tools, mac()).detect();
    ASSERT_EQ(go.size(), 1u);
    EXPECT_EQ(go[0].cleanCommand, CleanCommand::shellCommand("/three/go", {"clean", "-modcache"}));
    EXPECT_FALSE(go[0].note);
}

TEST(ToolCacheDetectors, TrashRowsKeepTheirTiers) {
    TempDir home;
    const std::string h = home.path().string();
    const std::string dev = "Library/Developer/";
    for (const char* p : {"Xcode/DerivedData", "Xcode/Archives", "Xcode/iOS DeviceSupport",
                          "Xcode/watchOS DeviceSupport", "Xcode/tvOS DeviceSupport", "CoreSimulator/Caches",
                          "CoreSimulator/Devices"})
        fs::create_directories(home / (dev + p));
    const auto xcode = XcodeDetector(h, mac()).detect();
    ASSERT_EQ(xcode.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        // The tiers are checked by position: rows 1 and 6 ask for confirmation and the other five
        // do not. A new Xcode row placed before either one shifts these numbers.
        const bool confirm = i == 1 || i == 6;
        EXPECT_EQ(xcode[i].safety, confirm ? ReclaimSafety::confirm : ReclaimSafety::auto_) << xcode[i].path;
        EXPECT_EQ(xcode[i].sizeBytes, 0) << "an empty cache folder is still a location";
    }
    // This row runs simctl to delete the simulators that are unavailable, instead of removing a
    // whole folder.
    EXPECT_EQ(xcode[6].cleanCommand,
              CleanCommand::shellCommand("/usr/bin/xcrun", {"simctl", "delete", "unavailable"}));

    fs::create_directories(home / ".cargo/registry");
    fs::create_directories(home / ".cargo/git");
    fs::create_directories(home / ".gradle/caches");
    fs::create_directories(home / ".m2/repository");
    // No Go module folder exists in this home, so the two rows are both Cargo's.
    const auto cargo = CargoGoDetector(h, nothingInstalled(h), mac()).detect();
    ASSERT_EQ(cargo.size(), 2u);
    EXPECT_EQ(cargo[1].path, h + "/.cargo/git");
    const auto jvm = GradleMavenDetector(h, mac()).detect();
    ASSERT_EQ(jvm.size(), 2u);
    EXPECT_EQ(jvm[0].path, h + "/.gradle/caches");
    EXPECT_EQ(jvm[1].path, h + "/.m2/repository");
    for (const auto& location : jvm) {
        EXPECT_EQ(location.cleanCommand, CleanCommand::removeDirectory());
        EXPECT_FALSE(location.note);
        EXPECT_EQ(location.detectorName, "Gradle+Maven");
    }
}

TEST(ToolCacheDetectors, EveryJetBrainsEntryIsALocationThenTheCodeCaches) {
    TempDir home;
    const std::string h = home.path().string();
    writeFile(home / "Library/Caches/JetBrains/IntelliJIdea2024.1/x", "x");
    writeFile(home / "Library/Caches/JetBrains/.hidden", "h");
    writeFile(home / "Library/Caches/JetBrains/plain.log", "p");
    // Created before Cache on purpose or not, this folder still comes last below: rows follow the
    // detector's own order.
    fs::create_directories(home / "Library/Application Support/Code/CachedExtensionVSIXs");
    fs::create_directories(home / "Library/Application Support/Code/Cache");
    const auto found = IDECacheDetector(h, mac()).detect();
    ASSERT_EQ(found.size(), 5u);
    // The JetBrains rows are looked up by path, which leaves their order among themselves open.
    // Hidden entries and plain files count as well as folders.
    for (const char* name : {"IntelliJIdea2024.1", ".hidden", "plain.log"})
        EXPECT_NE(at(found, h + "/Library/Caches/JetBrains/" + name), nullptr) << name;
    // The JetBrains entries take positions 0 to 2, so the Code caches start at 3.
    EXPECT_EQ(found[3].path, h + "/Library/Application Support/Code/Cache");
    EXPECT_EQ(found[4].path, h + "/Library/Application Support/Code/CachedExtensionVSIXs");
}

TEST(ToolCacheDetectors, LinkedCacheCountsButIsNotWalkedThrough) {
    TempDir home;
    TempDir elsewhere;
    const std::string h = home.path().string();
    // Following the link would add these 200,000 bytes, so a size of 0 below can only mean that
    // the walk stopped at it.
    writeFile(elsewhere / "big", std::string(200000, 'b'));
    fs::create_directories(home / ".gradle");
    fs::create_directory_symlink(elsewhere.path(), home / ".gradle/caches");
    const auto jvm = GradleMavenDetector(h, mac()).detect();
    ASSERT_EQ(jvm.size(), 1u);  // the existence test follows the link
    EXPECT_EQ(jvm[0].sizeBytes, 0);  // the walk does not
}

namespace {

// This process's XDG variables for one test; nothing unsets a variable.
struct XDGVariables {
    test::ScopedEnv cache;
    test::ScopedEnv config;
    test::ScopedEnv data;
    // The values apply to the whole process, so an object of this type has to be a named local
    // that lives as long as the detectors under test run.
    explicit XDGVariables(std::optional<std::string> cacheHome = std::nullopt,
                          std::optional<std::string> configHome = std::nullopt,
                          std::optional<std::string> dataHome = std::nullopt)
        : cache("XDG_CACHE_HOME", std::move(cacheHome)),
          config("XDG_CONFIG_HOME", std::move(configHome)),
          data("XDG_DATA_HOME", std::move(dataHome)) {}
};

// Keeps the order of the rows, so comparing the result with a list checks order, missing rows and
// extra rows at once.
std::vector<std::string> paths(const std::vector<DevCacheLocation>& found) {
    std::vector<std::string> result;
    for (const auto& location : found) result.push_back(location.path);
    return result;
}

}  // namespace

// A home folder that holds every tool cache both at its macOS path and at its
// Linux place: the Linux table finds only the Linux ones, in the rows' order.
TEST(ToolCacheDetectorsOnLinux, GiveTheLinuxRowsInOrderAndNothingForMacOnlyRows) {
    TempDir home;
    // The machine running the test may have its own XDG folders set, which would move the expected
    // rows out of the temporary home.
    const XDGVariables defaults;
    const std::string h = home.path().string();
    // Both platforms' places are filled, so a row from the wrong table shows up as an extra path
    // and is not hidden by a missing folder.
    for (const char* path :
         {".npm/_cacache/a", "Library/Caches/Yarn/a", "Library/pnpm/store/a", ".local/share/pnpm/store/v3/a",
          ".cache/yarn/v6/a", "Library/Caches/Homebrew/a", ".cache/Homebrew/downloads/a",
          "Library/Developer/Xcode/DerivedData/a", "Library/Caches/JetBrains/IdeaIC/a",
          ".cache/JetBrains/IdeaIC2024.1/a", "Library/Application Support/Code/Cache/a",
          ".config/Code/Cache/a", ".config/Code/CachedData/a", ".cargo/registry/a", ".gradle/caches/a"}) {
        writeFile(home / path, "x");
    }

    // No table is passed here, so the detector uses its default one. The DerivedData folder
    // exists, yet it gives no row.
    EXPECT_TRUE(XcodeDetector(h).detect().empty());
    EXPECT_EQ(
        paths(NodeDetector(h, nothingInstalled(h)).detect()),
        (std::vector<std::string>{h + "/.npm/_cacache", h + "/.cache/yarn", h + "/.local/share/pnpm/store"}));
    const auto brew = HomebrewDetector(h, nothingInstalled(h)).detect();
    ASSERT_FALSE(brew.empty());
    // The row names the Homebrew folder itself, not the downloads folder in which the file lies.
    EXPECT_EQ(brew[0].path, h + "/.cache/Homebrew");
    // JetBrains gives a row per entry below its folder, whereas Code gives one per known cache
    // folder.
    EXPECT_EQ(paths(IDECacheDetector(h).detect()),
              (std::vector<std::string>{h + "/.cache/JetBrains/IdeaIC2024.1", h + "/.config/Code/Cache",
                                        h + "/.config/Code/CachedData"}));
    EXPECT_EQ(paths(CargoGoDetector(h, nothingInstalled(h)).detect()),
              std::vector<std::string>{h + "/.cargo/registry"});
    EXPECT_EQ(paths(GradleMavenDetector(h).detect()), std::vector<std::string>{h + "/.gradle/caches"});

    // The same home with the macOS table: the macOS rows.
    EXPECT_EQ(paths(NodeDetector(h, nothingInstalled(h), mac()).detect()),
              (std::vector<std::string>{h + "/.npm/_cacache", h + "/Library/Caches/Yarn",
                                        h + "/Library/pnpm/store", h + "/.local/share/pnpm/store"}));
    EXPECT_EQ(paths(XcodeDetector(h, mac()).detect()),
              std::vector<std::string>{h + "/Library/Developer/Xcode/DerivedData"});
    EXPECT_EQ(paths(IDECacheDetector(h, mac()).detect()),
              (std::vector<std::string>{h + "/Library/Caches/JetBrains/IdeaIC",
                                        h + "/Library/Application Support/Code/Cache"}));
}

TEST(ToolCacheDetectorsOnLinux, RowsFollowAbsoluteXDGVariablesAndIgnoreRelativeOnes) {
    TempDir home;
    TempDir elsewhere;
    const std::string h = home.path().string();
    const std::string e = elsewhere.path().string();
    for (const char* path : {"cache/yarn/v6/a", "cache/JetBrains/Rider2024.1/a", "data/pnpm/store/v3/a",
                             "config/Code/CachedExtensionVSIXs/a"}) {
        writeFile(elsewhere / path, "x");
    }
    // While the variables point elsewhere this cache must not be listed; with relative values it
    // is the one that must be found.
    writeFile(home / ".cache/yarn/v6/a", "x");
    {
        // The cache value ends in a slash, and the expected path still has a single one before
        // yarn. The block ends the life of these settings before the relative ones are made.
        const XDGVariables moved(e + "/cache/", e + "/config", e + "/data");
        EXPECT_EQ(paths(NodeDetector(h, nothingInstalled(h)).detect()),
                  (std::vector<std::string>{e + "/cache/yarn", e + "/data/pnpm/store"}));
        EXPECT_EQ(paths(IDECacheDetector(h).detect()),
                  (std::vector<std::string>{e + "/cache/JetBrains/Rider2024.1",
                                            e + "/config/Code/CachedExtensionVSIXs"}));
    }
    // Relative values count as unset, so the defaults under the home folder apply instead of a
    // path that would depend on the working directory.
    const XDGVariables relative("cache", "config", "data");
    EXPECT_EQ(paths(NodeDetector(h, nothingInstalled(h)).detect()),
              std::vector<std::string>{h + "/.cache/yarn"});
    // The home holds no JetBrains or Code cache, and the ones in the other folder are no longer
    // reachable.
    EXPECT_TRUE(IDECacheDetector(h).detect().empty());
}

TEST(ToolCacheDetectorsOnLinux, MissingYarnAndBrewGoToTheTrashAndThePrefixRowKeepsItsCommand) {
    TempDir home;
    TempDir prefix;
    const XDGVariables defaults;
    const std::string h = home.path().string();
    writeFile(home / ".cache/yarn/v6/a", "x");
    writeFile(home / ".cache/Homebrew/downloads/a", "x");
    writeFile(prefix / "var/cache/a", "x");
    // Homebrew's prefix inside the test folder instead of /home/linuxbrew.
    PlatformPathRules rules = PlatformPathRules::system();
    // Entry 1 is the prefix row and entry 0 stays the cache in the home folder. The change is made
    // in a local copy of the table, so other tests still see the usual places.
    rules.tools.homebrew[1] = PlatformPathRules::ToolPlace{PlatformPathRules::ToolPlace::Base::absolute,
                                                           (prefix / "var/cache").string()};
    const std::vector<std::string> brewArgs{"cleanup", "-s", "--prune=all"};

    const auto node = NodeDetector(h, nothingInstalled(h), rules).detect();
    // Only yarn has a cache in this home, so its row is the first and single one.
    ASSERT_EQ(node.size(), 1u);
    EXPECT_EQ(node[0].cleanCommand, CleanCommand::removeDirectory());
    EXPECT_EQ(node[0].safety, ReclaimSafety::auto_);
    EXPECT_EQ(node[0].note, "yarn is not installed, so this cache goes to the Trash.");
    const auto brew = HomebrewDetector(h, nothingInstalled(h), rules).detect();
    ASSERT_EQ(brew.size(), 2u);
    EXPECT_EQ(brew[0].cleanCommand, CleanCommand::removeDirectory());
    EXPECT_EQ(brew[0].note, "brew is not installed, so this cache goes to the Trash.");
    EXPECT_EQ(brew[1].path, (prefix / "var/cache").string());
    // The prefix row does not fall back to the Trash when brew is missing. It keeps the cleanup
    // command under the bare name brew, while the download cache above is simply removed.
    EXPECT_EQ(brew[1].cleanCommand, CleanCommand::shellCommand("brew", brewArgs));
    EXPECT_EQ(brew[1].note, "brew is not installed.");

    // Installed, both tools clean their Linux caches themselves.
    const auto tools = locator(h, {"/tools"}, {"/tools/yarn", "/tools/brew"});
    EXPECT_EQ(NodeDetector(h, tools, rules).detect()[0].cleanCommand,
              CleanCommand::shellCommand("/tools/yarn", {"cache", "clean"}));
    // Once brew is found, both rows run the same cleanup with its full path, and neither needs a
    // note.
    for (const auto& row : HomebrewDetector(h, tools, rules).detect()) {
        EXPECT_EQ(row.cleanCommand, CleanCommand::shellCommand("/tools/brew", brewArgs));
        EXPECT_FALSE(row.note);
    }
}
