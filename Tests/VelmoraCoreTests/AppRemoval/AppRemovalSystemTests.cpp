// The live machine behind the environment: installed applications, bundle
// facts, sizes on disk, the process table and the home folder's trimming.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "AppRemoval/AppRemovalEnvironment.hpp"
#include "AppRemoval/AppRemovalSystem.hpp"
#include "AppTreeFixture.hpp"
#include "TestSupport.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::makeApp;
using test::xmlPlist;

// The expected size is worked out apart from the code under test. st_blocks is counted in units of
// 512 bytes whatever the file system's own block size, lstat measures a link itself instead of its
// target, and a path that can't be read counts as 0.
std::int64_t blocks(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return 0;
    return static_cast<std::int64_t>(info.st_blocks) * 512;
}

// Sizes are allocated blocks, so the expectations come from blocks() and not from the lengths
// written. The sum for the folder leaves out the blocks of the folders themselves, but takes in a
// hidden folder and a nested .app.
TEST(AppRemovalSystemTests, DiskSizeCountsFilesNotFoldersAndNeverFollowsLinks) {
    test::TempDir dir;
    test::writeFile(dir / "big/a.bin", std::string(200'000, 'a'));
    test::writeFile(dir / "big/.hidden/b.bin", std::string(100'000, 'b'));
    test::writeFile(dir / "big/Inner.app/Contents/c.bin", std::string(50'000, 'c'));
    fs::create_symlink(dir / "big", dir / "link");
    const std::int64_t files = blocks(dir / "big/a.bin") + blocks(dir / "big/.hidden/b.bin") +
                               blocks(dir / "big/Inner.app/Contents/c.bin");
    EXPECT_EQ(AppRemovalSystem::diskSize((dir / "big").string()), files);
    EXPECT_EQ(AppRemovalSystem::diskSize((dir / "link").string()), blocks(dir / "link"));
    // A second guard beside the equality above: about 350,000 bytes lie behind the link, so a walk
    // that followed it would go well past this bound.
    EXPECT_LT(AppRemovalSystem::diskSize((dir / "link").string()), 100'000);
    EXPECT_EQ(AppRemovalSystem::diskSize((dir / "missing").string()), 0);
    EXPECT_EQ(AppRemovalSystem::diskSize((dir / "big/a.bin").string()), blocks(dir / "big/a.bin"));
}

// The folder holds one bundle for each rule of the listing, and the expected list shows which of
// them survive.
TEST(AppRemovalSystemTests, InstalledAppsOfTwoLevelsInListingOrder) {
    test::TempDir dir;
    const fs::path root = dir / "Applications";
    makeApp(root / "Plain.app", xmlPlist({{"CFBundleIdentifier", "com.example.plain"}}));
    // An empty display name still counts as present: it wins over "Nom", so the listed name is
    // empty, with no fallback to the bundle name or the folder name.
    makeApp(root / "Named.app", xmlPlist({{"CFBundleIdentifier", "com.example.named"},
                                          {"CFBundleName", "Nom"},
                                          {"CFBundleDisplayName", ""}}));
    makeApp(root / "Utilities/Tool.app", xmlPlist({{"CFBundleIdentifier", "com.example.tool"}}));
    // This bundle lies one folder too deep. The search goes into Utilities but not into the
    // folders inside it, so Deep.app isn't expected below.
    makeApp(root / "Utilities/Deeper/Deep.app", xmlPlist({{"CFBundleIdentifier", "com.example.deep"}}));
    // A dotted bundle is left out at the top level, while the one inside Utilities on the next
    // line is listed, under the name ".Dotted".
    makeApp(root / ".Hidden.app", xmlPlist({{"CFBundleIdentifier", "com.example.hidden"}}));
    makeApp(root / "Utilities/.Dotted.app", xmlPlist({{"CFBundleIdentifier", "com.example.dotted"}}));
    // An empty identifier keeps a bundle out of the list, and so does the lack of an Info.plist in
    // Bare.app.
    makeApp(root / "Empty.app", xmlPlist({{"CFBundleIdentifier", ""}}));
    fs::create_directories(root / "Bare.app");

    // The missing folder comes first to show that it adds nothing and doesn't stop the folders
    // after it from being read.
    auto apps =
        AppRemovalSystem::installedApps(std::vector<std::string>{(dir / "Missing").string(), root.string()});
    // Folder iteration has no fixed order, so the list is sorted before it is compared. In byte
    // order "." comes before "T", which puts .Dotted.app ahead of Tool.app.
    std::sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    EXPECT_EQ(apps, (std::vector<InstalledApp>{
                        {(root / "Named.app").string(), "com.example.named", ""},
                        {(root / "Plain.app").string(), "com.example.plain", "Plain"},
                        {(root / "Utilities/.Dotted.app").string(), "com.example.dotted", ".Dotted"},
                        {(root / "Utilities/Tool.app").string(), "com.example.tool", "Tool"},
                    }));
    const auto info = AppRemovalSystem::bundleInfo((root / "Named.app").string());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "");
}

TEST(AppRemovalSystemTests, SystemEnvironmentTrimsTheHomeFolder) {
    test::TempDir dir;
    makeApp(dir / "Applications/Mine.app", xmlPlist({{"CFBundleIdentifier", "com.example.mine"}}));
    // The size function is passed in and returns 7 for any path, so the check on "/x" proves that
    // the environment calls it and doesn't measure the disk.
    const auto env =
        AppRemovalEnvironment::system(dir.path().string() + "///", [](const std::string&) { return 7; });
    EXPECT_EQ(env.home, dir.path().string());
    const auto apps = env.installedApps();
    // The machine running the test may have applications of its own, so only the last entry is
    // checked: those of the home folder come at the end.
    ASSERT_FALSE(apps.empty());
    EXPECT_EQ(apps.back().path, (dir / "Applications/Mine.app").string());
    EXPECT_TRUE(env.runningBundleIds().empty());
    EXPECT_EQ(env.appForBundleId("com.example.mine"), std::nullopt);
    EXPECT_EQ(env.signingInfo((dir / "Applications/Mine.app").string()), std::nullopt);
    EXPECT_EQ(env.size("/x"), 7);
    // Trimming must stop at the root: taking the only slash off "/" would leave an empty home.
    const auto root = AppRemovalEnvironment("/", "", {}, {}, {}, {}, {}, {}, {});
    EXPECT_EQ(root.home, "/");
}

TEST(AppRemovalSystemTests, RunningProcessesAreNamedAfterTheirExecutable) {
    const auto processes = AppRemovalSystem::runningProcesses();
    // readlink writes no terminator. The zeroed buffer, with one byte held back from the call,
    // makes sure the path ends in a null.
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string path(self);
    // The test's own process is the one entry certain to be in the table, so it is looked up by
    // its executable path.
    const auto it = std::find_if(processes.begin(), processes.end(),
                                 [&](const RunningProcess& p) { return p.path == path; });
    ASSERT_NE(it, processes.end());
    EXPECT_EQ(it->name, path.substr(path.rfind('/') + 1));
}

TEST(AppRemovalSystemTests, CanMoveFollowsTheParentAndTheStickyBit) {
    test::TempDir dir;
    test::writeFile(dir / "file", "x");
    EXPECT_TRUE(AppRemovalSystem::canMove((dir / "file").string()));
    EXPECT_FALSE(AppRemovalSystem::canMove((dir / "missing").string()));
    EXPECT_FALSE(AppRemovalSystem::canMove((dir / "nofolder/file").string()));
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// The parent test hands the folder over in this variable. Without it the child test fails at once
// instead of checking a wrong path.
constexpr const char* kChildFolder = "VELMORA_APP_REMOVAL_MOVE_FOLDER";
// gtest prints lines of its own on the same output, so the parent finds the answers by looking for
// this marker.
constexpr const char* kChildMarker = "move-check:";

// The move check as the unprivileged user sees it: run by the test below as a
// child process only (the build registers no ChildProcessOnly test).
TEST(ChildProcessOnly, AppRemovalCanMoveAsNobody) {
    const char* folder = std::getenv(kChildFolder);
    ASSERT_NE(folder, nullptr) << "runs only as the child of the move-check test";
    std::string out = kChildMarker;
    // Each name adds one digit, so the order here fixes the meaning of the string the parent
    // compares. Adding a name also changes the length that the parent cuts out.
    for (const char* name : {"mine", "theirs", "locked/file", "rootFolder", "ownFolder", "missing"})
        out += AppRemovalSystem::canMove(std::string(folder) + "/" + name) ? "1" : "0";
    out += "\n";
    (void)!write(1, out.data(), out.size());
}

TEST(AppRemovalSystemTests, CanMoveInAStickyFolderAsAnotherUser) {
    if (!test::runningAsRoot()) GTEST_SKIP() << "needs root to give files to two users";
    test::TempDir dir;
    const fs::path sticky = dir / "shared";
    fs::create_directories(sticky);
    test::writeFile(sticky / "mine", "m");
    test::writeFile(sticky / "theirs", "t");
    test::writeFile(sticky / "locked/file", "l");
    fs::create_directories(sticky / "rootFolder");
    fs::create_directories(sticky / "ownFolder");
    // 65534 is the user id the child runs under. The entries not handed over here stay with root.
    ASSERT_EQ(::chown((sticky / "mine").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((sticky / "ownFolder").c_str(), 65534, 65534), 0);
    // The child has to pass through the temporary folder to reach the shared one, so other users
    // need search permission on it.
    fs::permissions(dir.path(), fs::perms(0755));
    // Everyone may write here, but the sticky bit lets only an entry's owner, the folder's owner
    // or root rename it. Without that bit "theirs" would be movable too.
    fs::permissions(sticky, fs::perms(01777));
    fs::permissions(sticky / "locked", fs::perms(0755));
    fs::permissions(sticky / "rootFolder", fs::perms(0755));
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    // The test binary starts itself again as the other user, with the filter choosing just the
    // child test. The supplementary groups are cleared too, since a group kept from root could
    // still grant access.
    const auto result =
        test::runProgram("setpriv",
                         {"--reuid=65534", "--regid=65534", "--clear-groups", self,
                          "--gtest_filter=ChildProcessOnly.AppRemovalCanMoveAsNobody"},
                         {std::string(kChildFolder) + "=" + sticky.string(), "ASAN_OPTIONS=detect_leaks=0"});
    const auto marker = result.out.find(kChildMarker);
    ASSERT_NE(marker, std::string::npos) << result.out << result.err;
    const std::string seen = result.out.substr(marker + std::string(kChildMarker).size(), 6);
    // Own file yes, another's no, unwritable parent no, unwritable folder no,
    // own folder yes, missing no.
    EXPECT_EQ(seen, "100010");
}

}  // namespace
}  // namespace velmora
