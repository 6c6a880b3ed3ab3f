// The git files found in scanned trees are read within a cap and never
// waited on: a FIFO, a link to a device or a huge file in the place of a
// ".git" file, a worktree's pointer files or a configuration file is refused
// at once, and a configuration that cannot be read keeps git from running.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FifoRescue.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "TestSupport.hpp"
#include "Worktrees/GitConfigGuard.hpp"
#include "Worktrees/GitDirResolver.hpp"
#include "Worktrees/WorktreeLocation.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using test::FifoRescue;
using test::writeFile;

struct GitFileReads : ::testing::Test {
    test::TempDir dir;
    std::string base = test::realPath(dir.path());
    SystemFileSystem files;
};

TEST_F(GitFileReads, AFifoInThePlaceOfAGitFileIsRefusedWithoutWaiting) {
    {
        FifoRescue fifo(base + "/wt/.git");
        ASSERT_TRUE(fifo.made());
        EXPECT_EQ(WorktreeLocation::gitDir(base + "/wt", files), std::nullopt);
        EXPECT_EQ(GitDirResolver::resolve(base + "/wt", files), std::nullopt);
        EXPECT_FALSE(fifo.rescued()) << "the .git reader waited on a FIFO";
    }
    {
        // A linked worktree whose "commondir" is a FIFO.
        fs::create_directories(base + "/repo/.git/worktrees/linked");
        writeFile(base + "/linked/.git", "gitdir: " + base + "/repo/.git/worktrees/linked\n");
        FifoRescue fifo(base + "/repo/.git/worktrees/linked/commondir");
        EXPECT_EQ(GitDirResolver::resolve(base + "/linked", files), std::nullopt);
        EXPECT_FALSE(fifo.rescued()) << "the commondir reader waited on a FIFO";
    }
}

TEST_F(GitFileReads, ALinkOrAnOversizedFileIsNoGitFile) {
    writeFile(base + "/elsewhere", "gitdir: " + base + "/repo/.git\n");
    fs::create_directories(base + "/repo/.git");
    fs::create_directories(base + "/linked");
    fs::create_symlink(base + "/elsewhere", base + "/linked/.git");
    writeFile(base + "/huge/.git", "gitdir: " + base + "/repo/.git\n" + std::string(70 * 1024, '\n'));
    for (const std::string worktree : {"linked", "huge"}) {
        EXPECT_EQ(WorktreeLocation::gitDir(base + "/" + worktree, files), std::nullopt) << worktree;
        EXPECT_EQ(GitDirResolver::resolve(base + "/" + worktree, files), std::nullopt) << worktree;
    }
    // The same line in a plain file is a worktree's pointer.
    writeFile(base + "/plain/.git", "gitdir: " + base + "/repo/.git\n");
    EXPECT_EQ(WorktreeLocation::gitDir(base + "/plain", files), base + "/repo/.git");
}

TEST_F(GitFileReads, AConfigurationThatCannotBeReadIsNamedAndKeepsGitFromRunning) {
    const std::string gitDir = base + "/repo/.git";
    fs::create_directories(gitDir);
    {
        FifoRescue fifo(gitDir + "/config");
        EXPECT_EQ(GitConfigGuard::unsafeKeys({gitDir}, files),
                  std::vector<std::string>{"unreadable config file"});
        EXPECT_FALSE(fifo.rescued()) << "the configuration reader waited on a FIFO";
    }
    fs::remove(gitDir + "/config");
    writeFile(gitDir + "/config", "[core]\n\tpager = less\n" + std::string(1024 * 1024, '#'));
    EXPECT_EQ(GitConfigGuard::unsafeKeys({gitDir}, files),
              std::vector<std::string>{"unreadable config file"});

    // An include that links to a file is followed, as git follows it; a
    // missing one is no finding.
    writeFile(gitDir + "/config", "[include]\n\tpath = linked\n\tpath = missing\n[core]\n\tpager = less\n");
    writeFile(base + "/dotfiles/extra", "[core]\n\teditor = vim\n");
    fs::create_symlink(base + "/dotfiles/extra", gitDir + "/linked");
    EXPECT_EQ(GitConfigGuard::unsafeKeys({gitDir}, files), std::vector<std::string>{"core.editor"});
}

// Kept apart: before the reads were bounded, these read until memory ran out.
TEST_F(GitFileReads, ALinkToADeviceIsNeverRead) {
    fs::create_directories(base + "/device");
    fs::create_symlink("/dev/zero", base + "/device/.git");
    EXPECT_EQ(WorktreeLocation::gitDir(base + "/device", files), std::nullopt);
    EXPECT_EQ(GitDirResolver::resolve(base + "/device", files), std::nullopt);

    const std::string gitDir = base + "/repo/.git";
    writeFile(gitDir + "/config", "[include]\n\tpath = zero\n");
    fs::create_symlink("/dev/zero", gitDir + "/zero");
    EXPECT_EQ(GitConfigGuard::unsafeKeys({gitDir}, files),
              std::vector<std::string>{"unreadable config file"});
}

}  // namespace
}  // namespace velmora
