/*
 * Lays out git folders by hand in a temporary directory and checks what GitDirResolver::resolve
 * makes of them, from the `.git` entry to the `commondir` file behind it. A refused layout must
 * come back as an empty optional, not as a partly filled Dirs. The table tests rewrite one file
 * per round and resolve the same folder again, so a row does not lean on the rows before it. Two
 * tests stand apart from the fixture: one feeds raw bytes to the value parser, the other lets git
 * write the layout.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GitRepoFixture.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "TestSupport.hpp"
#include "Worktrees/GitDirResolver.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Dirs = GitDirResolver::Dirs;
using test::TempDir;
using test::writeFile;

struct Resolver : ::testing::Test {
    TempDir dir;
    SystemFileSystem fs;
    // Declared after dir because its initialiser reads dir. Results are compared as strings, so
    // the expected paths must start from the real path even when the temporary folder is reached
    // through a link.
    std::string base = test::realPath(dir.path());
    std::optional<Dirs> resolve(const std::string& worktree) {
        return GitDirResolver::resolve(base + "/" + worktree, fs);
    }
};

TEST_F(Resolver, ReadsTheGitdirLineOfALinkedWorktree) {
    fs::create_directories(dir / "repo" / ".git" / "worktrees" / "wt");
    // Counts from the folder that holds it: repo/.git/worktrees/wt plus ../.. gives repo/.git, the
    // commonDir expected below.
    writeFile(dir / "repo" / ".git" / "worktrees" / "wt" / "commondir", "../..\n");
    const Dirs linked{base + "/repo/.git/worktrees/wt", base + "/repo/.git"};

    // A relative value starts at the worktree folder, so wt plus ../repo/.git/worktrees/wt reaches
    // the linked folder. CR and LF drop off the end in any mix, but a blank before them makes the
    // value invalid.
    const struct {
        const char* name;
        std::string dotGit;
        std::optional<Dirs> dirs;
    } cases[] = {
        {"relative, CR LF", "gitdir: ../repo/.git/worktrees/wt\r\n", linked},
        {"absolute, no line end", "gitdir: " + base + "/repo/.git/worktrees/wt", linked},
        {"line ends in any order", "gitdir: ../repo/.git/worktrees/wt\n\r\n", linked},
        {"a blank before the line end", "gitdir: ../repo/.git/worktrees/wt \n", std::nullopt},
        {"two blanks after the colon", "gitdir:  ../repo/.git/worktrees/wt\n", std::nullopt},
        {"no blank after the colon", "gitdir:../repo/.git/worktrees/wt\n", std::nullopt},
        {"another prefix", "GITDIR: ../repo/.git/worktrees/wt\n", std::nullopt},
        {"a second line", "gitdir: ../repo/.git/worktrees/wt\nmore\n", std::nullopt},
        {"a control character", "gitdir: ../repo/.git/\x01worktrees/wt\n", std::nullopt},
        {"bytes that are no UTF-8", "gitdir: ../repo/.git/worktrees/wt\xff\n", std::nullopt},
        {"an empty value", "gitdir: \n", std::nullopt},
        {"a folder that does not exist", "gitdir: ../repo/.git/worktrees/gone\n", std::nullopt},
        {"a file, not a folder", "gitdir: ../repo/.git/worktrees/wt/commondir\n", std::nullopt},
    };
    for (const auto& c : cases) {
        writeFile(dir / "wt" / ".git", c.dotGit);
        EXPECT_EQ(resolve("wt"), c.dirs) << c.name;
    }
    EXPECT_EQ(linked.configDirs(), (std::vector<std::string>{linked.gitDir, linked.commonDir}));
    EXPECT_EQ(resolve("nowhere"), std::nullopt);
}

// With a folder in place of the `.git` file there is no pointer to follow and no commondir, so
// both paths are equal and configDirs lists the folder once.
TEST_F(Resolver, AMainWorktreeHasOneConfigFolder) {
    fs::create_directories(dir / "main" / ".git");
    auto dirs = resolve("main");
    ASSERT_TRUE(dirs);
    EXPECT_EQ(dirs->gitDir, base + "/main/.git");
    EXPECT_EQ(dirs->commonDir, dirs->gitDir);
    EXPECT_EQ(dirs->configDirs(), std::vector<std::string>{base + "/main/.git"});
}

TEST_F(Resolver, ACommonDirFileMustNameAFolder) {
    fs::create_directories(dir / "common");
    fs::create_directories(dir / "git");
    writeFile(dir / "wt" / ".git", "gitdir: " + base + "/git\n");
    // A commondir that exists has to be valid: a lone line feed gives no result instead of falling
    // back to the git folder.
    const struct {
        std::string commondir;
        std::optional<Dirs> dirs;
    } cases[] = {
        {"../common\n", Dirs{base + "/git", base + "/common"}},
        {base + "/common", Dirs{base + "/git", base + "/common"}},
        {"../missing\n", std::nullopt},
        {" ../common\n", std::nullopt},
        {"\n", std::nullopt},
    };
    for (const auto& c : cases) {
        writeFile(dir / "git" / "commondir", c.commondir);
        EXPECT_EQ(resolve("wt"), c.dirs) << c.commondir;
    }
}

TEST(GitDirResolverValue, TakesOnlyAPlainOneLineValue) {
    // With the prefix `p: `, the bytes `p: v` leave v, while `p: ` leaves nothing and is refused.
    // Two literals are split before b because the hex escape would take it as another digit.
    const struct {
        std::string bytes;
        std::optional<std::string> prefix;
        std::optional<std::string> value;
    } cases[] = {
        {"x\r\n\r\n", std::nullopt, "x"},
        {"a b", std::nullopt, "a b"},
        {"\ta", std::nullopt, std::nullopt},
        {"a\xC2\xA0", std::nullopt, std::nullopt},  // no-break space at the end
        {"a\xE2\x80\xA8"
         "b",
         std::nullopt, std::nullopt},  // line separator inside
        {"a\xE2\x80\x8B"
         "b",
         std::nullopt, std::nullopt},                              // a format character
        {"a\xF3\xB0\x80\x80", std::nullopt, "a\xF3\xB0\x80\x80"},  // private use is assigned
        {"a\xCD\xB8", std::nullopt, std::nullopt},                 // U+0378 is unassigned
        {"p: v", std::string("p: "), "v"},
        {"P: v", std::string("p: "), std::nullopt},
        {"p: ", std::string("p: "), std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GitDirResolver::value(c.bytes, c.prefix), c.value) << c.bytes;
    }
}

TEST(GitDirResolverLive, ResolvesWhatGitWrote) {
    test::GitRepoFixture repos;
    SystemFileSystem fs;
    auto repo = repos.makeRepo("r");
    const auto linked = repos / "wt";
    repos.git({"-C", repo.string(), "worktree", "add", "-q", linked.string(), "-b", "f"});
    const std::string real = test::realPath(repo);
    EXPECT_EQ(GitDirResolver::resolve(linked.string(), fs),
              (Dirs{real + "/.git/worktrees/wt", real + "/.git"}));
    EXPECT_EQ(GitDirResolver::resolve(repo.string(), fs), (Dirs{real + "/.git", real + "/.git"}));
    EXPECT_EQ(GitDirResolver::realPath((repos / "nothing").string()), std::nullopt);
}

}  // namespace
}  // namespace velmora
