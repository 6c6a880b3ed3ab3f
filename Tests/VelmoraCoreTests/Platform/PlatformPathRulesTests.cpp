#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Platform/FileExistence.hpp"
#include "Platform/PlatformPathRules.hpp"
#include "TestSupport.hpp"

using velmora::FileExistence;
using velmora::PlatformPathRules;

TEST(PlatformPathRules, LinuxFoldsNothingMacOSFoldsVarTmpEtc) {
    EXPECT_TRUE(PlatformPathRules::system().privateFoldedPrefixes.empty());
    EXPECT_EQ(PlatformPathRules::macOS().privateFoldedPrefixes,
              (std::vector<std::string>{"/var", "/tmp", "/etc"}));
}

TEST(FileExistence, SeesFilesFoldersAndDanglingLinksButNotMissingPaths) {
    velmora::test::TempDir dir;
    velmora::test::writeFile(dir / "file", "x");
    std::filesystem::create_directory(dir / "folder");
    ASSERT_EQ(symlink((dir / "nowhere").c_str(), (dir / "dangling").c_str()), 0);
    const auto& fs = FileExistence::system();
    EXPECT_TRUE(fs.exists(dir / "file"));
    EXPECT_TRUE(fs.exists(dir / "folder"));
    EXPECT_TRUE(fs.exists(dir / "dangling"));
    EXPECT_FALSE(fs.exists(dir / "nowhere"));
    EXPECT_FALSE(fs.exists(""));
}
