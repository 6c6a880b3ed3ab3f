/*
 * Runs git and shell scripts as child processes with the fixture's temporary home as HOME, so the
 * user's own git configuration stays out. Set-up goes through plainGit(), which git() wraps with a
 * check and makeRepo() uses for its steps. The marker script and markCount() meet in the marks
 * file, where each run of the script leaves a line.
 */
#include "GitRepoFixture.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <memory>

#include "Platform/SystemProcessRunner.hpp"

namespace velmora::test {

void runShellScript(const std::string& script, const std::filesystem::path& home) {
    // The "set -e" line stops the script at its first failing command, whose status then becomes
    // the exit code checked below.
    const auto result = runProgram("/bin/sh", {"-c", "set -e\n" + script},
                                   {"HOME=" + home.string(), "GIT_CONFIG_NOSYSTEM=1", "TZ=UTC"});
    // A failed ASSERT leaves this function only; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_EQ(result.exitCode, 0) << script << "\n" << result.out << result.err;
}

namespace fs = std::filesystem;

GitRepoFixture::GitRepoFixture() {
    marker_ = home_.path() / "marker.sh";
    marks_ = home_.path() / "marks";
    // The closing cat hands standard input on unchanged, so git can use the script as a content
    // filter without altering the content.
    writeFile(marker_, "#!/bin/sh\necho \"$0 $*\" >> '" + marks_.string() + "'\ncat\n");
    chmod(marker_.c_str(), 0755);
}

ProgramResult GitRepoFixture::plainGit(const std::vector<std::string>& args) const {
    // Git takes -c options only before the subcommand, so the caller's arguments are appended
    // after them.
    std::vector<std::string> full = {"-c", "user.name=Test",         "-c", "user.email=test@example.com",
                                     "-c", "init.defaultBranch=main"};
    full.insert(full.end(), args.begin(), args.end());
    std::vector<std::string> env = {"GIT_CONFIG_NOSYSTEM=1", "HOME=" + home_.path().string()};
    if (commitTime) {
        // The "@" makes git read the number as seconds since 1970 even when it is small: 0 becomes
        // "@0 +0000".
        const std::string date = "@" + std::to_string(*commitTime) + " +0000";
        env.push_back("GIT_AUTHOR_DATE=" + date);
        env.push_back("GIT_COMMITTER_DATE=" + date);
    }
    return runProgram("/usr/bin/git", full, env);
}

std::string GitRepoFixture::git(const std::vector<std::string>& args) const {
    auto result = plainGit(args);
    EXPECT_EQ(result.exitCode, 0) << "git " << (args.empty() ? "" : args.back()) << ": " << result.err;
    return result.out;
}

fs::path GitRepoFixture::makeRepo(const std::string& name) const {
    const fs::path repo = home_.path() / name;
    writeFile(repo / "README", "readme\n");
    git({"init", "-q", repo.string()});
    git({"-C", repo.string(), "add", "README"});
    git({"-C", repo.string(), "commit", "-q", "-m", "first"});
    return repo;
}

size_t GitRepoFixture::markCount() const {
    // The file is missing until the first mark and again after clearMarks(); both count as zero.
    if (!fs::exists(marks_)) return 0;
    return lines(readFile(marks_)).size();
}

void GitRepoFixture::clearMarks() const {
    fs::remove(marks_);
}

GitClient GitRepoFixture::hardened() const {
    return GitClient{std::make_shared<SystemProcessRunner>(), "/usr/bin/git", 30.0};
}

}  // namespace velmora::test
