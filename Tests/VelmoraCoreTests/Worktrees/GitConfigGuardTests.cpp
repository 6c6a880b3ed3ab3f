/*
 * Checks the guard that reads git configuration and names the keys that would make git start a
 * program. The tests go from a single text, to files on disk reached through includes and
 * submodules, to a real git whose configured program leaves marks when it runs. Results are
 * ordered lists, so the order in which files are read is part of what the tests fix.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GitRepoFixture.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "TestSupport.hpp"
#include "Worktrees/GitConfigGuard.hpp"
#include "Worktrees/GitDirResolver.hpp"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;
using test::TempDir;
using test::writeFile;

// Section and key are folded to lower case and the subsection stays as written: SSHCommand under
// Core becomes core.sshcommand, while diff.PDF.textconv keeps PDF. An unreadable header adds a
// message and leaves the previous section in force, so an editor line after it still counts as
// core.editor. A repeated key is reported once per occurrence.
TEST(GitConfigGuard, NamesEveryKeyThatWouldRunAProgram) {
    const struct {
        const char* name;
        std::string text;
        Strings unsafe;
    } cases[] = {
        {"lfs standard values pass",
         "[filter \"lfs\"]\n\tclean = git-lfs clean -- %f\n\tsmudge = git-lfs smudge -- %f\n"
         "\tprocess = git-lfs filter-process\n\trequired = true\n",
         {}},
        {"lfs other values are named",
         "[filter \"lfs\"]\n\tclean = git-lfs clean\n\tsmudge = \"sh -c evil\"\n\tprocess = lfs\n",
         {"filter.lfs.clean", "filter.lfs.smudge", "filter.lfs.process"}},
        {"an empty value runs nothing", "[filter \"x\"]\n\tclean =\n\tsmudge = \"\"\n\tprocess\n", {}},
        {"section and key fold their case", "[Core]\n\tSSHCommand = ssh -i key\n", {"core.sshcommand"}},
        {"a quoted subsection keeps its case",
         "[diff \"PDF\"]\n\ttextconv = pdftotext\n",
         {"diff.PDF.textconv"}},
        {"the dotted header form", "[diff.pdf]\n\ttextconv = x\n", {"diff.pdf.textconv"}},
        {"a key on the header line", "[core] editor = vim\n", {"core.editor"}},
        {"a comment after the header", "[core] # editor = vim\n\tpager = less\n", {}},
        {"gpg with a subsection",
         "[gpg \"ssh\"]\n\tprogram = x\n[gpg]\n\tdefaultKeyCommand = y\n",
         {"gpg.ssh.program", "gpg.defaultkeycommand"}},
        {"every table entry",
         "[merge \"m\"]\n driver = a\n[diff]\n external = b\n[diff \"d\"]\n command = c\n[sequence]\n editor "
         "= d\n",
         {"merge.m.driver", "diff.external", "diff.d.command", "sequence.editor"}},
        {"an unterminated header", "[core\n\teditor = vim\n", {"unreadable section header"}},
        {"the only bracket inside quotes", "[diff \"a]b\n\ttextconv = x\n", {"unreadable section header"}},
        {"an unreadable header keeps the section",
         "[core]\n[diff \"x\n\teditor = e\n",
         {"unreadable section header", "core.editor"}},
        {"an escaped bracket", "[diff \"a\\]b\"]\n\ttextconv = x\n", {"diff.a\\]b.textconv"}},
        {"a backslash-continued key", "[core]\n\tedi\\\ntor = vi\\\nm\n", {"core.editor"}},
        {"a line of equals signs only", "[core]\n===\n=\n", {}},
        {"a leading equals sign", "[core]\n=editor=vim\n", {"core.editor"}},
        {"comments and blanks", "# [core]\n; editor = x\n[core]\n  # editor = y\n\n", {}},
        {"other sections and keys", "[core]\n\tpager = less\n\tfsmonitor = x\n[alias]\n\tst = !sh\n", {}},
        {"the same key twice", "[core]\n\teditor = a\n\teditor = b\n", {"core.editor", "core.editor"}},
        {"CR LF and other line breaks",
         "[core]\r\n\teditor = a\r\n[diff \"x\"]\xE2\x80\xA8textconv = t\x0B[sequence]\x0C editor=e",
         {"core.editor", "diff.x.textconv", "sequence.editor"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GitConfigGuard::scan(c.text).unsafe, c.unsafe) << c.name;
    }
}

TEST(GitConfigGuard, CollectsIncludePathsOfEveryIncludeSection) {
    // Five keys give two paths: an empty path adds nothing, other is not a path key, and path
    // under core is no include. The includeIf condition is not evaluated, and ~ comes back
    // unexpanded.
    auto found = GitConfigGuard::scan(
        "[include]\n\tpath = a.cfg\n[includeIf \"gitdir:~/work/\"]\n\tpath = \"~/b.cfg\"\n"
        "[include]\n\tpath =\n\tother = c\n[core]\n\tpath = d\n");
    EXPECT_EQ(found.includes, (Strings{"a.cfg", "~/b.cfg"}));
    EXPECT_TRUE(found.unsafe.empty());
}

TEST(GitConfigGuard, LogicalLinesAndHeaderEnds) {
    // CR and LF each end a line, so CR LF leaves an empty line after a. A backslash before the
    // break joins b and c, and one at the very end of the text is dropped.
    EXPECT_EQ(GitConfigGuard::logicalLines("a\r\nb\\\nc\\"), (Strings{"a", "", "bc"}));
    // The UTF-8 forms of U+0085 and U+2029 also end lines. The literal is split because a hex
    // escape takes in the hex digits that follow it, and b and c are hex digits.
    EXPECT_EQ(GitConfigGuard::logicalLines("a\xC2\x85"
                                           "b\xE2\x80\xA9"
                                           "c"),
              (Strings{"a", "b", "c"}));
    EXPECT_EQ(GitConfigGuard::logicalLines(""), (Strings{""}));
    EXPECT_EQ(GitConfigGuard::headerEnd("[core]"), 5u);
    // The result is the index of the closing bracket. Here the one at 4 lies inside quotes, so 6
    // is the end; in the next check the one at 4 is escaped and 5 closes the header.
    EXPECT_EQ(GitConfigGuard::headerEnd("[a \"]\"] x"), 6u);
    EXPECT_EQ(GitConfigGuard::headerEnd("[a \\]]"), 5u);
    EXPECT_EQ(GitConfigGuard::headerEnd("[a \"]"), std::nullopt);
    EXPECT_EQ(GitConfigGuard::headerEnd("[a"), std::nullopt);
}

// A git dir on disk whose configuration the guard reads.
struct GuardFiles : ::testing::Test {
    TempDir dir;
    // Shares its name with the namespace alias. Lookup before :: ignores objects, so fs:: still
    // means the namespace, while a bare fs passed as an argument is this member.
    SystemFileSystem fs;
    std::string gitDir() const { return (dir / "repo" / ".git").string(); }
    void write(const std::string& relative, const std::string& text) {
        writeFile(dir / "repo" / ".git" / relative, text);
    }
    Strings unsafe() const { return GitConfigGuard::unsafeKeys({gitDir()}, fs); }
};

// The expected order shows that config and config.worktree are read before the files they include.
// config includes itself and is included again by extra.cfg, whose relative path starts from its
// own folder; a second reading would repeat core.editor.
TEST_F(GuardFiles, ReadsConfigWorktreeConfigAndIncludesOnce) {
    write("config", "[include]\n\tpath = config\n\tpath = ./extra.cfg\n[core]\n\teditor = e\n");
    write("extra.cfg", "[include]\n\tpath = ../.git/config\n[diff \"x\"]\n\ttextconv = t\n");
    write("config.worktree", "[filter \"w\"]\n\tsmudge = s\n");
    EXPECT_EQ(unsafe(), (Strings{"core.editor", "filter.w.smudge", "diff.x.textconv"}));
    // The same git dir given twice, or by another spelling, is still read once.
    EXPECT_EQ(GitConfigGuard::unsafeKeys({gitDir(), gitDir() + "/", gitDir() + "/./"}, fs),
              (Strings{"core.editor", "filter.w.smudge", "diff.x.textconv"}));
}

TEST_F(GuardFiles, FollowsNestedIncludesToTheFifthLevel) {
    write("config", "[include]\n\tpath = i1.cfg\n[diff \"d0\"]\n\ttextconv = t\n");
    // config is level 0, so i5 is the fifth level. i6 and i7 exist on disk, yet their keys are not
    // expected: the depth limit ends the walk, not a missing file.
    for (int level = 1; level <= 7; ++level) {
        write("i" + std::to_string(level) + ".cfg", "[include]\n\tpath = i" + std::to_string(level + 1) +
                                                        ".cfg\n[diff \"d" + std::to_string(level) +
                                                        "\"]\n\ttextconv = t\n");
    }
    EXPECT_EQ(unsafe(), (Strings{"diff.d0.textconv", "diff.d1.textconv", "diff.d2.textconv",
                                 "diff.d3.textconv", "diff.d4.textconv", "diff.d5.textconv"}));
}

TEST_F(GuardFiles, ResolvesIncludesFromTheHomeFolderAndThroughLinkedFolders) {
    test::TempHome home;
    writeFile(home.path() / "inc.cfg", "[core]\n\tsshCommand = s\n");
    // Git reads "link/../hidden.cfg" through the link, so the file that
    // counts is the one beside the link's target, not beside the link.
    writeFile(dir / "elsewhere" / "hidden.cfg", "[filter \"h\"]\n\tclean = c\n");
    // link points to deep, so link/.. is elsewhere. Shortening the path as text would give
    // .git/hidden.cfg, which doesn't exist, and filter.h.clean would be lost. The missing include
    // adds neither a key nor a message.
    fs::create_directories(dir / "elsewhere" / "deep");
    write("config", "[include]\n\tpath = ~/inc.cfg\n\tpath = link/../hidden.cfg\n\tpath = missing.cfg\n");
    fs::create_directory_symlink(dir / "elsewhere" / "deep", dir / "repo" / ".git" / "link");
    EXPECT_EQ(unsafe(), (Strings{"core.sshcommand", "filter.h.clean"}));
}

TEST_F(GuardFiles, ReadsSubmoduleConfigsAndStopsAtTooManyFolders) {
    write("config", "[core]\n\teditor = e\n");
    write("modules/a/config", "[filter \"a\"]\n\tclean = c\n");
    write("modules/a/modules/b/config.worktree", "[diff \"b\"]\n\ttextconv = t\n");
    write("modules/a/objects/config", "[diff \"skipped\"]\n\ttextconv = t\n");
    write("modules/a/hooks/x/config", "[diff \"skipped\"]\n\ttextconv = t\n");
    // A folder named config is not a config file, so the count below stays at 2: the config of a
    // and the config.worktree of b.
    fs::create_directories(dir / "repo" / ".git" / "modules" / "c" / "config");
    auto configs = GitConfigGuard::submoduleConfigs(gitDir(), fs, 2000);
    ASSERT_TRUE(configs);
    EXPECT_EQ(configs->size(), 2u);
    EXPECT_EQ(unsafe(), (Strings{"core.editor", "filter.a.clean", "diff.b.textconv"}));

    // These folders are empty, so the limit counts folders and not configs found. Past it there is
    // no partial list: unsafeKeys gives its message first, still reads the repository's own
    // config, and drops even filter.a.clean.
    for (int i = 0; i < 2001; ++i)
        fs::create_directories(dir / "repo" / ".git" / "modules" / ("m" + std::to_string(i)));
    EXPECT_EQ(GitConfigGuard::submoduleConfigs(gitDir(), fs, 2000), std::nullopt);
    EXPECT_EQ(unsafe(), (Strings{"too many submodule git dirs", "core.editor"}));
}

TEST_F(GuardFiles, StopsBelowTheDeepestSubmoduleLevel) {
    fs::path deep = dir / "repo" / ".git" / "modules";
    // 25 nested folders are deeper than the search goes, which gives nullopt as too many folders
    // do. A git dir that doesn't exist gives an empty list instead, so nothing to read differs
    // from stopping early.
    for (int level = 0; level < 25; ++level) deep /= "d";
    fs::create_directories(deep);
    EXPECT_EQ(GitConfigGuard::submoduleConfigs(gitDir(), fs, 2000), std::nullopt);
    EXPECT_EQ(GitConfigGuard::submoduleConfigs((dir / "nothing").string(), fs, 2000), Strings{});
}

// Real git on script-built repositories: what the hardening stops, what it
// cannot stop, and the guard naming the latter from the files alone.
struct LiveGit : ::testing::Test {
    test::GitRepoFixture repos;
    SystemFileSystem fs;
    // An unresolved worktree returns an empty list, the same value as finding no keys, so the
    // EXPECT is what tells the two apart.
    Strings guard(const fs::path& worktree) {
        auto dirs = GitDirResolver::resolve(worktree.string(), fs);
        EXPECT_TRUE(dirs) << worktree;
        return dirs ? GitConfigGuard::unsafeKeys(dirs->configDirs(), fs) : Strings{};
    }
    // Changes the file's time so that git must look at it again.
    void touch(const fs::path& file, int seconds) {
        // Moves the time back from its present value. When it no longer matches the time in git's
        // index, git has to check the file again.
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::seconds(seconds));
    }
};

TEST_F(LiveGit, HardeningKeepsFsmonitorAndHooksFromRunning) {
    auto repo = repos.makeRepo("r");
    const std::string r = repo.string();
    const auto hooks = repos / "hooks";
    fs::create_directories(hooks);
    // git runs post-index-change after writing the index, which status does when it refreshes a
    // touched file.
    fs::copy_file(repos.marker(), hooks / "post-index-change");

    const struct {
        const char* key;
        std::string value;
    } settings[] = {{"core.fsmonitor", repos.marker().string()}, {"core.hooksPath", hooks.string()}};
    int round = 0;
    for (const auto& setting : settings) {
        repos.git({"-C", r, "config", setting.key, setting.value});
        repos.clearMarks();
        // Plain git runs first, because the zero marks expected from the hardened run would prove
        // nothing if the setting had no effect.
        touch(repo / "README", 100 * ++round);
        repos.git({"-C", r, "status", "--porcelain=v2"});
        EXPECT_GT(repos.markCount(), 0u) << setting.key << ": the fixture must be live";

        repos.clearMarks();
        // The plain status may already have stored the new time in the index, so the file is moved
        // again to give the hardened run something to refresh.
        touch(repo / "README", 100 * ++round);
        auto git = repos.hardened();
        EXPECT_TRUE(
            git.run({"-C", r, "status", "--porcelain=v2", "--branch", "--untracked-files=all", "-z"}));
        EXPECT_TRUE(git.succeeds({"-C", r, "log", "-n", "1"}));
        EXPECT_TRUE(git.succeeds({"-C", r, "worktree", "list", "--porcelain", "-z"}));
        EXPECT_EQ(repos.markCount(), 0u) << setting.key;
        // Neither key is the guard's: the hardening alone answers for them.
        EXPECT_EQ(guard(repo), Strings{}) << setting.key;
        // Removed so that the next round's marks come from its own key alone.
        repos.git({"-C", r, "config", "--unset", setting.key});
    }
}

TEST_F(LiveGit, HardenedStatusStillRunsACleanFilterSoTheGuardNamesIt) {
    auto repo = repos.makeRepo("r");
    writeFile(repo / ".gitattributes", "* filter=x\n");
    repos.git({"-C", repo.string(), "config", "filter.x.clean", repos.marker().string()});
    EXPECT_EQ(guard(repo), Strings{"filter.x.clean"});

    repos.clearMarks();
    touch(repo / "README", 100);
    EXPECT_TRUE(repos.hardened().succeeds({"-C", repo.string(), "status", "--porcelain=v2", "-z"}));
    // Marks are expected even from the hardened run: for this filter, the guard's answer is the
    // one warning.
    EXPECT_GT(repos.markCount(), 0u);
}

TEST_F(LiveGit, GuardReadsLinkedWorktreeSubmoduleAndIncludedConfigs) {
    auto repo = repos.makeRepo("main");
    const std::string r = repo.string();
    EXPECT_EQ(guard(repo), Strings{});

    // A linked worktree's own config.worktree.
    const auto linked = repos / "linked";
    repos.git({"-C", r, "worktree", "add", "-q", linked.string(), "-b", "feature"});
    // git refuses config --worktree in a repository with several worktrees unless this extension
    // is on, so it has to come first.
    repos.git({"-C", r, "config", "extensions.worktreeConfig", "true"});
    repos.git({"-C", linked.string(), "config", "--worktree", "diff.x.textconv", repos.marker().string()});
    EXPECT_EQ(guard(linked), Strings{"diff.x.textconv"});
    // The main worktree doesn't report the key, so a linked worktree's own config counts for that
    // worktree alone.
    EXPECT_EQ(guard(repo), Strings{});

    // A submodule's config under the repository's modules folder.
    auto sub = repos.makeRepo("sub");
    // git by default refuses a local path as a submodule source; the -c override lasts for this
    // command and isn't saved in the config.
    repos.git(
        {"-C", r, "-c", "protocol.file.allow=always", "submodule", "add", "-q", sub.string(), "libs/sub"});
    // The submodule's .git is a file pointing to .git/modules/libs/sub, so the key is written
    // there. libs is no git dir itself, and the search has to pass through it.
    repos.git({"-C", (repo / "libs" / "sub").string(), "config", "filter.s.smudge", repos.marker().string()});
    ASSERT_TRUE(fs::exists(repo / ".git" / "modules" / "libs" / "sub" / "config"));
    EXPECT_EQ(guard(repo), Strings{"filter.s.smudge"});

    // A key in a file the repository's config includes.
    auto other = repos.makeRepo("other");
    // Uses a separate repository, because the submodule's key would still show up in the first.
    // The relative include.path is resolved from the config file's folder, so extra.cfg belongs
    // inside .git.
    writeFile(other / ".git" / "extra.cfg", "[core]\n\tsshCommand = " + repos.marker().string() + "\n");
    repos.git({"-C", other.string(), "config", "include.path", "extra.cfg"});
    ASSERT_EQ(repos.git({"-C", other.string(), "config", "core.sshcommand"}), repos.marker().string() + "\n");
    EXPECT_EQ(guard(other), Strings{"core.sshcommand"});
}

}  // namespace
}  // namespace velmora
