// The git checks of code projects, on repositories real git built and with a
// scripted runner for the batching and the failure paths.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <mutex>

#include "GitRepoFixture.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "Projects/ProjectGitChecks.hpp"
#include "RecordingProcessRunner.hpp"
#include "TestSupport.hpp"

// Checks how a project's git state is read and how its build folders are classified, first on
// repositories made by real git and then with scripted answers. The fixture tests pass a recording
// runner where they must show that no git command ran, and the live runner where git's own verdict
// matters. The scripted tests need no repository: they feed chosen outputs and exit codes to the
// same classification and inspect the arguments it sent. Throughout, a folder becomes freeable
// only when git ignores it, tracks nothing in it and no process holds it, and a failed query
// leaves it unchecked.
extern char** environ;

namespace fs = std::filesystem;

namespace velmora {
namespace {

using Kind = ProjectBuildFolder::Status::Kind;

constexpr auto runScript = &test::runShellScript;

// Answers each command by its sub-command with a scripted output.
class ScriptedRunner : public UnusedProcessRunning {
public:
    using UnusedProcessRunning::run;
    // Any command without "check-ignore" among its arguments is answered as the query for tracked
    // files, so this runner suits only code that sends these two kinds.
    std::optional<ProcessOutput> run(const std::string&, const std::vector<std::string>& args, double,
                                     std::stop_token) const override {
        calls.push_back(args);
        const bool ignore = std::find(args.begin(), args.end(), "check-ignore") != args.end();
        return ignore ? ignoreAnswer(args) : trackedAnswer(args);
    }
    // Both functions must be set before the first run, since calling an empty std::function
    // throws.
    std::function<std::optional<ProcessOutput>(const std::vector<std::string>&)> ignoreAnswer, trackedAnswer;
    mutable std::vector<std::vector<std::string>> calls;
};

class ProjectGitChecksOnRepos : public ::testing::Test {
protected:
    void SetUp() override {
        home_ = test::realPath(dir_.path());
        // The fixed dates make the last commit time predictable. "mixed" is ignored but holds a
        // force-added file, and "./:/w" needs its prefix because git reads a leading colon as
        // pathspec magic. In "lib" two files stay untracked and there is no remote, "fresh" has no
        // commit, and the filter in "evil" would leave a marker file if it ran.
        runScript(R"(
cd "$HOME"
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.com GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.com
export GIT_AUTHOR_DATE='2023-06-01T10:00:00Z' GIT_COMMITTER_DATE='2023-06-01T10:00:00Z'
git init -q --bare remote.git
mkdir -p app/node_modules/pkg app/dist app/mixed/node_modules app/w/node_modules ':/w/node_modules'
cd app
git init -q -b main
printf 'node_modules/\nmixed/\n' > .gitignore
printf '{}\n' > package.json
printf 'x' > dist/app.js
git add -A
printf 'kept' > mixed/node_modules/kept.txt
git add -f mixed/node_modules/kept.txt
mkdir -p ':' && mkdir -p ':/w/node_modules' && printf 'x' > ':/w/node_modules/tracked.js'
git add -f -- './:/w/node_modules/tracked.js'
git commit -q -m first
git remote add origin ../remote.git
git push -q -u origin main
printf 'x' > node_modules/pkg/index.js
printf 'x' > w/node_modules/a.js
cd "$HOME"
mkdir -p lib && cd lib && git init -q -b main && printf 'a' > a && git add a && git commit -q -m one
printf 'b' > b && printf 'c' > c
cd "$HOME"
mkdir -p fresh && cd fresh && git init -q -b main
cd "$HOME"
mkdir -p evil && cd evil && git init -q -b main
git config filter.evil.clean "touch $HOME/marker"
printf '* filter=evil\n' > .gitattributes
printf 'x' > file
)",
                  home_);
        git_ = GitClient::locate(*files_);
        // A fatal failure in SetUp makes GoogleTest skip the test body, which matters because
        // checks() dereferences the path without looking.
        ASSERT_TRUE(git_) << "git is needed for these tests";
    }

    ProjectGitChecks checks(std::shared_ptr<const UnusedProcessRunning> runner) const {
        return ProjectGitChecks(GitClient{std::move(runner), *git_, 10.0}, files_);
    }

    test::TempDir dir_;
    std::string home_;
    std::shared_ptr<const UnusedFileSystem> files_ = std::make_shared<SystemFileSystem>();
    std::optional<std::string> git_;
};

TEST_F(ProjectGitChecksOnRepos, StateOfCleanChangedFreshAndUnsafeRepositories) {
    const auto runner = std::make_shared<test::RecordingProcessRunner>();
    const auto git = checks(runner);

    const auto app = git.state(home_ + "/app");
    EXPECT_EQ(app.branch, "main");
    EXPECT_EQ(app.upstream, "origin/main");
    EXPECT_TRUE(app.hasRemote);
    // Files were written to node_modules after the push, yet the project is clean: ignored files
    // do not count as changes.
    EXPECT_EQ(app.labels(), (std::vector{ProjectGitLabel::clean()}));
    // This is the commit time the script exports, in seconds since the epoch, so the value must
    // change along with the script.
    EXPECT_EQ(git.lastCommit(home_ + "/app"), UnusedDate(std::chrono::seconds(1'685'613'600)));

    const auto lib = git.state(home_ + "/lib");
    // The untracked files b and c count as two changes. The local commit gives no label for
    // unpushed commits, since there is no upstream to count against; the missing remote is named
    // instead.
    EXPECT_EQ(lib.labels(), (std::vector{ProjectGitLabel::changes(2), ProjectGitLabel::noRemote()}));
    EXPECT_EQ(lib.labels()[0].text(), "2 changes");

    const auto fresh = git.state(home_ + "/fresh");
    // A repository without commits is still verified. It merely has no last commit, which is an
    // empty result and not a failure.
    EXPECT_TRUE(fresh.isVerified());
    EXPECT_FALSE(git.lastCommit(home_ + "/fresh"));

    // Forgets the commands sent for the other repositories, so that the check for an empty list
    // below speaks of evil alone.
    runner->clear();
    const auto evil = git.state(home_ + "/evil");
    EXPECT_EQ(evil.labels(), (std::vector{ProjectGitLabel::unverified()}));
    // The offending key is named both in the reason shown and in the list. It has to be found by
    // reading the config as a file, because no git command may run before the verdict.
    EXPECT_EQ(evil.unverifiedReason, "Not checked, repo config: filter.evil.clean");
    EXPECT_EQ(evil.unsafeConfig, (std::vector<std::string>{"filter.evil.clean"}));
    EXPECT_TRUE(runner->calls().empty()) << "no git may run in an unsafe repository";
    EXPECT_FALSE(fs::exists(home_ + "/marker"));
}

TEST_F(ProjectGitChecksOnRepos, LinkedGitDirIsRefused) {
    // The link target is relative to lib, so it leads to the moved and still complete git
    // directory. The repository would work for git, and it is the link alone that gets it refused.
    runScript("cd \"$HOME\" && mkdir linked && mv lib/.git linked-git && ln -s ../linked-git lib/.git",
              home_);
    const auto runner = std::make_shared<test::RecordingProcessRunner>();
    const auto state = checks(runner).state(home_ + "/lib");
    EXPECT_EQ(state.unverifiedReason, "Not checked, repo config: git dir points elsewhere");
    EXPECT_TRUE(runner->calls().empty());

    // Replaces the .git folder with a file that points to a missing directory. The file is written
    // under another name first because .git is still a folder at that point.
    runScript(
        "cd \"$HOME\" && printf 'gitdir: /nowhere\\n' > fresh/.git.tmp && rm -rf fresh/.git && mv "
        "fresh/.git.tmp fresh/.git",
        home_);
    // Asks for the config findings directly, without going through state(). A git directory that
    // cannot be read is reported as a finding, so it cannot pass for a config with nothing in it.
    EXPECT_EQ(checks(runner).unsafeConfig(home_ + "/fresh"),
              (std::vector<std::string>{"unreadable git dir"}));
}

TEST_F(ProjectGitChecksOnRepos, ClassifiesFoldersWithGitAndOpenFiles) {
    const std::string root = home_ + "/app";
    // Build output that git neither ignores nor tracks.
    runScript("mkdir -p \"$HOME/app/build\" && printf 'x' > \"$HOME/app/build/out.o\"", home_);
    // A sleeping process holding a file of node_modules open on its input.
    const std::string held = root + "/node_modules/pkg/index.js";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 0 of the child becomes the held file, and it stays open until the child is
    // killed.
    posix_spawn_file_actions_addopen(&actions, 0, held.c_str(), O_RDONLY, 0);
    pid_t pid = 0;
    char sleepPath[] = "/bin/sleep";
    char seconds[] = "60";
    char* argv[] = {sleepPath, seconds, nullptr};
    ASSERT_EQ(posix_spawn(&pid, sleepPath, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // Must be taken while the child is alive. classify() only reads this list, so the process may
    // be killed as soon as the snapshot and the classification are done.
    const auto snapshot = SystemOpenFileReader().snapshot();

    // All folders go in as pending, so each status in the result was set by the classification.
    const std::vector<ProjectBuildFolder> folders{
        {root + "/node_modules", 10, ProjectBuildFolder::Status::pending()},
        {root + "/dist", 20, ProjectBuildFolder::Status::pending()},
        {root + "/mixed/node_modules", 30, ProjectBuildFolder::Status::pending()},
        {root + "/w/node_modules", 40, ProjectBuildFolder::Status::pending()},
        {root + "/:/w/node_modules", 50, ProjectBuildFolder::Status::pending()},
        {root + "/build", 60, ProjectBuildFolder::Status::pending()},
    };
    const auto result = checks(std::make_shared<SystemProcessRunner>()).classify(folders, root, snapshot);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    ASSERT_EQ(result.size(), folders.size());
    // node_modules is ignored and holds nothing tracked, so without the open file it would be
    // freeable like w/node_modules. The holder is shown by name and process id.
    EXPECT_EQ(result[0].status, ProjectBuildFolder::Status::inUse({fmt::format("sleep ({})", pid)}));
    EXPECT_EQ(result[1].status.kind, Kind::tracked) << "committed, not ignored";
    EXPECT_EQ(result[2].status.kind, Kind::tracked) << "ignored but holds a tracked file";
    EXPECT_EQ(result[3].status.kind, Kind::freeable);
    EXPECT_EQ(result[4].status.kind, Kind::tracked) << "a leading colon is no pathspec magic";
    // Kept either way; only a folder with tracked files is said to be tracked.
    EXPECT_EQ(result[1].status, ProjectBuildFolder::Status::tracked());
    EXPECT_EQ(result[5].status, ProjectBuildFolder::Status::notIgnored()) << "untracked and not ignored";
    // Classification changes only the status. Order, paths and sizes must survive, since the
    // results are matched to the input by position.
    for (size_t i = 0; i < folders.size(); ++i) {
        EXPECT_EQ(result[i].path, folders[i].path);
        EXPECT_EQ(result[i].bytes, folders[i].bytes);
    }
}

TEST_F(ProjectGitChecksOnRepos, HolderFoundUnderTheRealPathOfALinkedFolder) {
    // The snapshot lists real paths only, so a lookup by the link's own path would find nothing.
    // uses() has to resolve the folder first.
    const std::string root = home_ + "/app";
    fs::create_symlink(root + "/w/node_modules", root + "/linked");
    const std::vector<OpenPathUse> snapshot{{4711, "node", root + "/w/node_modules/a.js"},
                                            {4711, "node", root + "/w/node_modules/b.js"}};
    const auto found = ProjectGitChecks::uses(root + "/linked", snapshot);
    // Two open files of one process make a single holder, so the process is not named twice.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].pid, 4711);
    EXPECT_EQ(ProjectGitChecks::uses(root + "/w/node_modules", snapshot).size(), 1u);
}

// These paths need not exist on disk, since the scripted runner answers for git and no open files
// are passed in.
std::vector<ProjectBuildFolder> manyFolders(size_t count) {
    std::vector<ProjectBuildFolder> folders;
    for (size_t i = 0; i < count; ++i) {
        folders.push_back({fmt::format("/r/p{}/node_modules", i), 1, ProjectBuildFolder::Status::pending()});
    }
    return folders;
}

// Returns what follows "--", the paths of a git command. The separator must be present: without it
// the iterator would be moved past the end.
std::vector<std::string> pathsOf(const std::vector<std::string>& args) {
    const auto dashes = std::find(args.begin(), args.end(), "--");
    return {dashes + 1, args.end()};
}

TEST(ProjectGitChecks, BatchesAndFailures) {
    const auto fs = std::make_shared<SystemFileSystem>();
    // Reports every queried path as ignored, with two slashes added. The paths match the folders
    // again only if all trailing slashes are dropped, not just one.
    const auto echoAll = [](const std::vector<std::string>& args) {
        std::string out;
        for (const auto& path : pathsOf(args)) out += path + "//\n";
        return std::optional<ProcessOutput>(ProcessOutput{0, out, ""});
    };
    // check-ignore exits with 1 when no path is ignored and with 128 on a fatal error, so 1 is a
    // valid answer and 128 is a failure. Exit 0 with empty output tells the tracked query that
    // nothing is tracked.
    const auto exitWith = [](int status) {
        return [status](const std::vector<std::string>&) {
            return std::optional<ProcessOutput>(ProcessOutput{status, "", ""});
        };
    };
    const auto noAnswer = [](const std::vector<std::string>&) { return std::optional<ProcessOutput>(); };
    // In the second case nothing is tracked either, yet the kind is tracked: a folder that is not
    // ignored shares that kind and is kept. Either query failing gives unchecked, so a missing
    // answer never turns into freeable.
    const struct {
        const char* name;
        std::function<std::optional<ProcessOutput>(const std::vector<std::string>&)> ignore, tracked;
        Kind expected;
    } cases[] = {
        {"ignored, trailing slashes dropped", echoAll, exitWith(0), Kind::freeable},
        {"nothing ignored", exitWith(1), exitWith(0), Kind::tracked},
        {"ignore query fails", exitWith(128), exitWith(0), Kind::unchecked},
        {"tracked query times out", echoAll, noAnswer, Kind::unchecked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto runner = std::make_shared<ScriptedRunner>();
        runner->ignoreAnswer = c.ignore;
        runner->trackedAnswer = c.tracked;
        const ProjectGitChecks checks(GitClient{runner, "/usr/bin/git", 10.0}, fs);
        // With 250 folders the paths are spread over several commands, so each outcome is also
        // checked beyond the first batch.
        const auto result = checks.classify(manyFolders(250), "/r", {});
        for (const auto& folder : result) ASSERT_EQ(folder.status.kind, c.expected) << folder.path;
    }

    const auto runner = std::make_shared<ScriptedRunner>();
    runner->ignoreAnswer = echoAll;
    runner->trackedAnswer = exitWith(0);
    const ProjectGitChecks checks(GitClient{runner, "/usr/bin/git", 10.0}, fs);
    checks.classify(manyFolders(250), "/r", {});
    ASSERT_EQ(runner->calls.size(), 6u);
    std::vector<size_t> sizes;
    for (const auto& call : runner->calls) sizes.push_back(pathsOf(call).size());
    // Each query splits the 250 folders into 100, 100 and 50. All ignore batches run before the
    // first tracked batch, which is why call 3 starts again with the first folder.
    EXPECT_EQ(sizes, (std::vector<size_t>{100, 100, 50, 100, 100, 50}));
    // Paths are sent relative to the root and with a leading "./", which keeps a folder name that
    // starts with a colon from being read as pathspec magic.
    EXPECT_EQ(pathsOf(runner->calls[0])[0], "./p0/node_modules");
    EXPECT_EQ(pathsOf(runner->calls[3])[0], "./p0/node_modules");

    runner->calls.clear();
    // An empty list must not reach git at all, since a command without paths after "--" would not
    // be limited to any folder.
    EXPECT_TRUE(checks.classify({}, "/r", {}).empty());
    EXPECT_TRUE(runner->calls.empty());
}

}  // namespace
}  // namespace velmora
