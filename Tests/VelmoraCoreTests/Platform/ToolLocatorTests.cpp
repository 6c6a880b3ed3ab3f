/*
 * Checks how ToolLocator turns a tool name into a path, mostly against a made-up machine so that
 * the results do not depend on what is installed. The fake locator gets its login PATH,
 * executables and nvm folder names as callbacks, and the tests follow them into the search order,
 * the resolved path and the PATH built for a child. The last two tests use real files to check the
 * executable check and the folder listing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>

#include "Platform/ToolLocator.hpp"
#include "TestSupport.hpp"

using velmora::ToolLocator;

namespace {

// A locator over a fixed login PATH, a set of executable paths and one nvm listing.
ToolLocator fakeLocator(std::vector<std::string> login, std::set<std::string> executables,
                        std::vector<std::string> nvm = {}, int* probes = nullptr) {
    // The lists are captured by value because the locator outlives this call's parameters. probes
    // stays a pointer so that the caller sees the count.
    return ToolLocator(
        "/home/me", [login] { return login; },
        [executables, probes](const std::string& p) {
            if (probes) ++*probes;
            return executables.contains(p);
        },
        [nvm](const std::string& folder) {
            return folder == "/home/me/.nvm/versions/node" ? nvm : std::vector<std::string>{};
        });
}

}  // namespace

TEST(ToolLocator, NamesThatAreNotPlainAreRefusedWithoutProbing) {
    int probes = 0;
    const auto locator = fakeLocator({}, {}, {}, &probes);
    // The 65-letter name is one past the longest accepted length; 64 passes below.
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "a/b", "a b", std::string(65, 'a'), "caf\xc3\xa9"}) {
        EXPECT_FALSE(ToolLocator::isPlainName(name)) << name;
        EXPECT_EQ(locator.resolve(name), std::nullopt) << name;
    }
    EXPECT_EQ(probes, 0);
    EXPECT_TRUE(ToolLocator::isPlainName(std::string(64, 'a')));
    EXPECT_TRUE(ToolLocator::isPlainName("node-18_x.y"));
    // The result does not matter here: a count above zero shows that the counter works, so the
    // zero above really means no probing.
    locator.resolve(std::string(64, 'a'));
    EXPECT_GT(probes, 0);
}

TEST(ToolLocator, LoginFoldersAreCleanedAndComeFirst) {
    const auto locator =
        fakeLocator({"/usr/local/bin/", "relative/bin", "/opt/x/../y", "/usr/local/bin", "/custom"}, {});
    // The trailing slash is dropped, which makes the two /usr/local/bin entries one. The relative
    // folder and the one with ".." are left out rather than resolved, so /custom comes second and
    // the common folders follow.
    const auto dirs = locator.searchDirectories();
    ASSERT_GE(dirs.size(), 3u);
    EXPECT_EQ(dirs[0], "/usr/local/bin");
    EXPECT_EQ(dirs[1], "/custom");
    EXPECT_EQ(dirs[2], "/opt/homebrew/bin");
    EXPECT_EQ(std::count(dirs.begin(), dirs.end(), "/usr/local/bin"), 1);
    EXPECT_EQ(dirs.back(), "/bin");
}

TEST(ToolLocator, NvmVersionsSortNumericallyNewestFirst) {
    const auto locator = fakeLocator({}, {}, {"v8.9.4", "v20.3.0", ".DS_Store", "v18.17.1"});
    // As text "v8.9.4" would sort above "v20.3.0"; the numbers put it last. A name that is not a
    // version is skipped.
    EXPECT_EQ(locator.nvmBinDirectories(),
              (std::vector<std::string>{"/home/me/.nvm/versions/node/v20.3.0/bin",
                                        "/home/me/.nvm/versions/node/v18.17.1/bin",
                                        "/home/me/.nvm/versions/node/v8.9.4/bin"}));
    const auto common = locator.commonDirectories();
    EXPECT_EQ(common[4], "/home/me/.nvm/versions/node/v20.3.0/bin");
    EXPECT_EQ(common[3], "/home/me/.volta/bin");
    // Homebrew's Linux prefix right after its macOS one.
    EXPECT_EQ(common[0], "/opt/homebrew/bin");
    EXPECT_EQ(common[1], "/home/linuxbrew/.linuxbrew/bin");
}

TEST(ToolLocator, VersionComparison) {
    EXPECT_TRUE(ToolLocator::versionIsNewer("v20.0.0-rc1", "v18.99.99"));
    // Equal numbers fall back to the text order.
    EXPECT_TRUE(ToolLocator::versionIsNewer("v20.0.0-rc1", "v20.0.0"));
    EXPECT_FALSE(ToolLocator::versionIsNewer("v20.0.0", "v20.0.0-rc1"));
    EXPECT_TRUE(ToolLocator::versionIsNewer("v20.0.0", "v20"));
    EXPECT_FALSE(ToolLocator::versionIsNewer("v20", "v20.0.0"));
    // Equal versions are not newer than each other, as a sort comparison requires.
    EXPECT_FALSE(ToolLocator::versionIsNewer("v1.2", "v1.2"));
    // The second number is far too large for 64 bits and must not upset the result: 10 against 9
    // decides.
    EXPECT_TRUE(ToolLocator::versionIsNewer("v10", "v9.99999999999999999999999"));
}

TEST(ToolLocator, ResolvesTheFirstExecutableAlongTheSearchFolders) {
    const auto locator = fakeLocator({"/login"}, {"/usr/bin/brew", "/login/brew", "/opt/homebrew/bin/npm"});
    EXPECT_EQ(locator.resolve("brew"), "/login/brew");
    EXPECT_EQ(locator.resolve("npm"), "/opt/homebrew/bin/npm");
    EXPECT_EQ(locator.resolve("yarn"), std::nullopt);
    // This path is not executable, so its last component is looked up along the search folders
    // instead.
    EXPECT_EQ(locator.executable("/somewhere/else/npm"), "/opt/homebrew/bin/npm");
    // An executable path is kept as given, though the bare name would resolve to /login/brew.
    EXPECT_EQ(locator.executable("/usr/bin/brew"), "/usr/bin/brew");
    EXPECT_EQ(ToolLocator::toolName("/opt/homebrew/bin/brew"), "brew");
}

TEST(ToolLocator, PathForAToolStartsWithItsFolderOnce) {
    const auto locator = fakeLocator({}, {});
    const auto brew = locator.environmentPATH("/opt/homebrew/bin/brew");
    EXPECT_TRUE(brew.starts_with("/opt/homebrew/bin:/home/linuxbrew/.linuxbrew/bin:/usr/local/bin:")) << brew;
    // Searching from index 1 skips the leading entry, so a second copy of the folder would be
    // found.
    EXPECT_EQ(brew.find("/opt/homebrew/bin", 1), std::string::npos);
    // A bare name has no folder to put first, so the PATH starts with the usual search folders. It
    // ends with the sbin folders, while searchDirectories ends at /bin.
    const auto docker = locator.environmentPATH("docker");
    EXPECT_TRUE(docker.starts_with("/opt/homebrew/bin:")) << docker;
    EXPECT_TRUE(docker.ends_with(":/usr/bin:/bin:/usr/sbin:/sbin")) << docker;
}

TEST(ToolLocator, OnlyExecutableRegularFilesResolve) {
    velmora::test::TempDir dir;
    const auto folder = dir.path().string();
    // Folders normally carry execute bits too, so the check must also ask for a regular file.
    std::filesystem::create_directory(dir / "tool");
    velmora::test::writeFile(dir / "plain", "data");
    velmora::test::writeFile(dir / "runner", "#!/bin/sh\n");
    chmod((dir / "runner").c_str(), 0755);
    std::filesystem::create_symlink(dir / "runner", dir / "linked");
    const ToolLocator locator(
        "/nowhere", [folder] { return std::vector<std::string>{folder}; }, ToolLocator::isExecutableFile);
    EXPECT_EQ(locator.resolve("tool"), std::nullopt);
    EXPECT_EQ(locator.resolve("plain"), std::nullopt);
    EXPECT_EQ(locator.resolve("runner"), folder + "/runner");
    // The link is followed for the check, but the result keeps the link's own path.
    EXPECT_EQ(locator.resolve("linked"), folder + "/linked");
}

TEST(ToolLocator, DefaultListingReadsNamesOrNothing) {
    velmora::test::TempDir dir;
    velmora::test::writeFile(dir / "v1" / "x", "");
    // Bare names come back, not full paths, and the nested file x is not listed.
    EXPECT_EQ(ToolLocator::defaultListDirectory(dir.path().string()), std::vector<std::string>{"v1"});
    EXPECT_TRUE(ToolLocator::defaultListDirectory((dir / "missing").string()).empty());
}
