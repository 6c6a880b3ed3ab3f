// Script-built git repositories for the worktree tests: plain git (the
// installed /usr/bin/git, no system or user configuration, optionally one
// fixed author and committer date) runs the set-up,
// a marker script records every time git starts it, and a hardened client
// runs git the way the inspector does.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Platform/GitClient.hpp"
#include "TestSupport.hpp"

namespace velmora::test {

// Runs `script` in /bin/sh with -e, HOME at `home`, no system git
// configuration and UTC; a failing script fails the test.
void runShellScript(const std::string& script, const std::filesystem::path& home);

class GitRepoFixture {
public:
    GitRepoFixture();

    // When set, every commit and reflog entry the set-up makes carries this
    // moment (seconds since 1970, UTC).
    std::optional<std::int64_t> commitTime;

    const std::filesystem::path& root() const { return home_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return home_.path() / name; }

    // Plain git with a fixed author; a failure fails the test. Returns stdout.
    std::string git(const std::vector<std::string>& args) const;
    // Plain git; the result whatever its status.
    ProgramResult plainGit(const std::vector<std::string>& args) const;
    // A repository with one commit of the file "README" on branch main.
    std::filesystem::path makeRepo(const std::string& name) const;

    // The script that appends one line to the marks file and copies its input.
    const std::filesystem::path& marker() const { return marker_; }
    // How many times git started the marker so far.
    size_t markCount() const;
    void clearMarks() const;

    // Git as the inspector runs it: the system runner, so with the hardening.
    GitClient hardened() const;

private:
    TempHome home_;
    std::filesystem::path marker_;
    std::filesystem::path marks_;
};

}  // namespace velmora::test
