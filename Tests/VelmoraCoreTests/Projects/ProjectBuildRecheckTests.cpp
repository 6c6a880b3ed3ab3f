// The re-check of chosen build folders before a plan is built, on
// repositories real git built: every refusal in its order, repeated and
// nested requests, a missing git.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "Projects/ProjectBuildRecheck.hpp"
#include "Projects/ProjectScanner.hpp"
#include "GitRepoFixture.hpp"
#include "TestSupport.hpp"

// Runs the re-check against repositories that a shell script builds with real git in a temporary
// home, and compares the refused and approved lists word for word. The fixture's environment hands
// the re-check a runner that records each command and can fail for one chosen root, plus either
// the live file system or one on which git cannot be found. The tests therefore tell refusals made
// from paths and disk alone from those that needed a git command. Refusals are compared as ordered
// lists, so a changed order of checks fails here even when each reason stays the same.
extern char** environ;

namespace fs = std::filesystem;

namespace velmora {
namespace {

using Request = ProjectBuildRecheck::Request;
using Refusal = ProjectBuildRecheck::Refusal;

constexpr auto sh = &test::runShellScript;

// The live runner, except that git fails for any command naming `failRoot`.
class FailingForRootRunner : public UnusedProcessRunning {
public:
    using UnusedProcessRunning::run;
    // The command is recorded before the failure is decided, so `calls` also holds the commands
    // that were made to fail. An empty result stands for a run that gave no answer, which is not
    // the same as git exiting with an error status.
    std::optional<ProcessOutput> run(const std::string& executable, const std::vector<std::string>& args,
                                     double timeout, std::stop_token stop) const override {
        {
            // The lock covers only the recording and is released before the live run, so a slow
            // git command does not hold up another thread's call.
            std::lock_guard lock(mutex_);
            calls.push_back(args);
        }
        // Compares whole arguments, so git fails only when the root is passed as an argument of
        // its own. A path below the root does not match, and the default "-" matches nothing but a
        // lone dash.
        if (std::find(args.begin(), args.end(), failRoot) != args.end()) return std::nullopt;
        return live_.run(executable, args, timeout, stop);
    }
    std::string failRoot = "-";
    mutable std::vector<std::vector<std::string>> calls;

private:
    mutable std::mutex mutex_;
    SystemProcessRunner live_;
};

// The live file system on a machine without git at any of its fixed places.
class NoGitFileSystem : public SystemFileSystem {
public:
    // Hides every path whose last component is exactly "git". A repository's own "/p/.git" ends in
    // ".git" without the slash, so it stays visible and the disk checks still work. The length
    // test must come first: for a path of three characters the unsigned subtraction would wrap,
    // and compare would throw.
    bool fileExists(const std::string& path) const override {
        if (path.size() >= 4 && path.compare(path.size() - 4, 4, "/git") == 0) return false;
        return SystemFileSystem::fileExists(path);
    }
};

class ProjectBuildRecheckOnRepos : public ::testing::Test {
protected:
    void SetUp() override {
        // Uses the resolved path because the temporary directory may itself lie behind a symbolic
        // link, and the re-check compares requested paths with their place on disk.
        home_ = test::realPath(dir_.path());
        // Each oddity feeds one refusal. The file under ":/w/node_modules" is force-added although
        // .gitignore covers it, "inner/.git" is a bare folder, and "linked" leads out of the
        // project. In "evil" the clean filter would create a marker file if git ever ran it, and
        // "wt" has a .git file that names a directory that does not exist.
        sh(R"(
cd "$HOME"
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.com GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.com
mkdir -p app && cd app
git init -q -b main
printf 'node_modules/\n' > .gitignore
printf '{}\n' > package.json
mkdir -p dist src && printf 'x' > dist/app.js && printf 'x' > src/a.js
mkdir -p ':/w/node_modules' && printf 'x' > ':/w/node_modules/t.js'
git add -A
git add -f -- './:/w/node_modules/t.js'
git commit -q -m first
mkdir -p node_modules/a/node_modules web/node_modules w/node_modules inner/node_modules sub file
printf 'x' > web/node_modules/held.js
mkdir -p inner/.git
ln -s "$HOME/elsewhere/node_modules" sub/node_modules
ln -s "$HOME/nowhere" sub/gone
ln -s "$HOME/elsewhere" linked
mkdir -p "$HOME/elsewhere/node_modules"
printf 'x' > file/node_modules
cd "$HOME"
mkdir -p other && cd other && git init -q -b main && mkdir node_modules
cd "$HOME"
mkdir -p evil && cd evil && git init -q -b main && git config filter.evil.clean "touch $HOME/marker"
mkdir node_modules
cd "$HOME"
mkdir -p wt && printf 'gitdir: /nowhere\n' > wt/.git && mkdir wt/node_modules
)",
           home_);
        app_ = home_ + "/app";
    }

    // Only the file system varies between tests. The runner is the fixture's own, so a test can
    // read its recorded calls after the re-check has finished.
    UnusedEnvironment environment(std::shared_ptr<const UnusedFileSystem> files) const {
        UnusedEnvironment env;
        env.process = runner_;
        env.fileSystem = std::move(files);
        env.homeDirectory = home_;
        env.openFiles = std::make_shared<SystemOpenFileReader>();
        return env;
    }

    test::TempDir dir_;
    std::string home_, app_;
    std::shared_ptr<FailingForRootRunner> runner_ = std::make_shared<FailingForRootRunner>();
};

TEST_F(ProjectBuildRecheckOnRepos, RefusalsComeInOrder) {
    // A sleeping process holding a file in web/node_modules.
    const std::string held = app_ + "/web/node_modules/held.js";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opens the held file as the child's standard input, so the child keeps it open for as long as
    // it sleeps without having to know about it.
    posix_spawn_file_actions_addopen(&actions, 0, held.c_str(), O_RDONLY, 0);
    pid_t pid = 0;
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "60";
    char* argv[] = {sleepPath, seconds, nullptr};
    ASSERT_EQ(posix_spawn(&pid, sleepPath, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Makes git fail for this one root only, which shows that a failure there leaves the folders
    // of the other projects judged as usual.
    runner_->failRoot = home_ + "/other";

    // The evil request arrives between two folders of app, to show the grouping by project. The
    // last three requests name one approvable folder, the same folder with a trailing slash on its
    // root, and a folder nested inside it.
    const std::vector<Request> requests{
        {"relative", "relative/node_modules"},
        {home_, home_ + "/node_modules"},
        {app_, app_ + "/./node_modules"},
        {home_ + "/wt", home_ + "/wt/node_modules"},
        {app_, app_ + "/src"},
        {app_, app_ + "/sub/node_modules"},
        {app_, app_ + "/file/node_modules"},
        {app_, app_ + "/gone/node_modules"},
        {app_, app_ + "/linked/node_modules"},
        {app_, app_ + "/inner/node_modules"},
        {app_, app_ + "/w/node_modules"},
        {app_, app_ + "/dist"},
        {home_ + "/evil", home_ + "/evil/node_modules"},
        {app_, app_ + "/web/node_modules"},
        {home_ + "/other", home_ + "/other/node_modules"},
        {app_, app_ + "/:/w/node_modules"},
        {app_, app_ + "/node_modules"},
        {app_ + "/", app_ + "/node_modules"},
        {app_, app_ + "/node_modules/a/node_modules"},
    };
    // A marker at the project's own root does not refuse its folders, while the one below
    // w/node_modules does. "inner" is left out on purpose: its refusal has to come from the .git
    // found on disk.
    const std::vector<std::string> markers{app_, app_ + "/w/node_modules/x", home_ + "/other"};
    const auto result = ProjectBuildRecheck(environment(std::make_shared<SystemFileSystem>())).check(requests, markers);
    const auto snapshotPid = pid;
    // The process may end only after the check, since the "In use" refusal depends on it still
    // holding the file. waitpid then reaps it so that no zombie is left.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    // Refusals that need no git command for the folder come first, in request order. The rest
    // follow by project in order of first arrival: app's dist, web and colon folders, then evil,
    // then other. So web/node_modules precedes evil although it was requested after it.
    const std::vector<Refusal> expected{
        {"relative/node_modules", "Not a project folder"},
        {home_ + "/node_modules", "Not a project folder"},
        {app_ + "/./node_modules", "Not inside the project"},
        {home_ + "/wt/node_modules", "Not a git repository"},
        {app_ + "/src", "Not a build folder"},
        {app_ + "/sub/node_modules", "Not a folder"},
        {app_ + "/file/node_modules", "Not a folder"},
        {app_ + "/gone/node_modules", "Already gone"},
        {app_ + "/linked/node_modules", "Outside the project on disk"},
        {app_ + "/inner/node_modules", "Inside another repository"},
        {app_ + "/w/node_modules", "Holds a git repository"},
        // Then git, group by group in arrival order.
        {app_ + "/dist", "git tracks it"},
        {app_ + "/web/node_modules", fmt::format("In use: sleep ({})", snapshotPid)},
        {app_ + "/:/w/node_modules", "git tracks it"},
        {home_ + "/evil/node_modules", "Repo config not safe to read"},
        {home_ + "/other/node_modules", "git could not check it"},
    };
    EXPECT_EQ(result.refused, expected);
    // The repeated folder left no trace; the nested one went with its parent.
    EXPECT_EQ(result.approved, (std::vector<std::string>{app_ + "/node_modules"}));
    // The filter's command would have created this file, so its absence shows that git never ran
    // the filter.
    EXPECT_FALSE(fs::exists(home_ + "/marker"));
    for (const auto& call : runner_->calls) {
        EXPECT_EQ(std::find(call.begin(), call.end(), home_ + "/evil"), call.end()) << "git ran in evil";
    }
}

// A link whose target is missing counts as gone, whereas sub/node_modules in the test above, a
// link to an existing folder, is refused as not a folder. The real folder has to be removed first
// because create_symlink fails on a name that exists.
TEST_F(ProjectBuildRecheckOnRepos, DanglingLinkIsGone) {
    fs::create_symlink(home_ + "/nowhere", app_ + "/w/node_modules2");
    fs::remove_all(app_ + "/w/node_modules");
    fs::create_symlink(home_ + "/nowhere", app_ + "/w/node_modules");
    const auto result = ProjectBuildRecheck(environment(std::make_shared<SystemFileSystem>()))
                            .check({{app_, app_ + "/w/node_modules"}}, {});
    EXPECT_EQ(result.refused, (std::vector<Refusal>{{app_ + "/w/node_modules", "Already gone"}}));
}

TEST_F(ProjectBuildRecheckOnRepos, NothingToCheckRunsNoGit) {
    const auto env = environment(std::make_shared<SystemFileSystem>());
    EXPECT_EQ(ProjectBuildRecheck(env).check({}, {}), ProjectBuildRecheck::Result{});
    // The file system root is refused as a project before any git command, even though the
    // folder's name would pass.
    const auto result = ProjectBuildRecheck(env).check({{"/", "/node_modules"}}, {});
    EXPECT_EQ(result.refused, (std::vector<Refusal>{{"/node_modules", "Not a project folder"}}));
    EXPECT_TRUE(runner_->calls.empty());
}

// The src refusal leads although it was requested second, because the path and disk checks run for
// all requests before git is needed. Each folder that passes them is then refused by itself, for
// both projects.
TEST_F(ProjectBuildRecheckOnRepos, MissingGitRefusesEveryCheckedFolder) {
    const auto result = ProjectBuildRecheck(environment(std::make_shared<NoGitFileSystem>()))
                            .check({{app_, app_ + "/node_modules"}, {app_, app_ + "/src"},
                                    {home_ + "/other", home_ + "/other/node_modules"}},
                                   {});
    EXPECT_TRUE(result.approved.empty());
    EXPECT_EQ(result.refused, (std::vector<Refusal>{{app_ + "/src", "Not a build folder"},
                                                    {app_ + "/node_modules", "git is not installed"},
                                                    {home_ + "/other/node_modules", "git is not installed"}}));
    EXPECT_TRUE(runner_->calls.empty());
}

TEST(ProjectScanner, FolderTests) {
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"/p/app/node_modules", true}, {"/p/app", false},          {"/p/app/", false},
        {"/p/app//x", false},          {"/p/app/a/../x", false},   {"/p/app/.git/x", false},
        {"/p/apps/x", false},          {"/p/app/a/.gitx", true},
    };
    // The test is strict and goes by whole components. The root itself is not inside, "/p/apps"
    // only shares letters with it, and empty, ".." or ".git" components are refused, while ".gitx"
    // is an ordinary name.
    for (const auto& c : cases) EXPECT_EQ(ProjectScanner::isInside(c.path, "/p/app"), c.inside) << c.path;

    // The markers are in byte order, where "-" sorts before "/", so "/p/a-b" stands between "/p/a"
    // and its descendant "/p/a/x/y". A folder holds a repository when a marker equals it or lies
    // below it: "/p/a/x" does through "/p/a/x/y", "/p/a/z" does not.
    const std::vector<std::string> markers{"/p/a", "/p/a-b", "/p/a/x/y", "/p/b"};
    EXPECT_TRUE(ProjectScanner::holdsRepo("/p/a", markers));
    EXPECT_TRUE(ProjectScanner::holdsRepo("/p/a/x", markers));
    EXPECT_FALSE(ProjectScanner::holdsRepo("/p/a/z", markers));
    EXPECT_FALSE(ProjectScanner::holdsRepo("/p/c", markers));
}

}  // namespace
}  // namespace velmora
