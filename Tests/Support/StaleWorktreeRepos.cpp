// The stale worktrees' repositories: made by plain git, dated, and scanned.
#include "StaleWorktreeRepos.hpp"

#include <chrono>
#include <memory>
#include "TestBuildPaths.hpp"

namespace velmora::test {

namespace {

namespace fs = std::filesystem;

// Nothing is open, and only the locking process has ended.
class DeadPid final : public OpenFileReading {
public:
    std::vector<OpenPathUse> snapshot() const override { return {}; }
    bool isProcessAlive(std::int32_t pid) const override { return pid != StaleWorktreeRepos::deadPid; }
};

}  // namespace

UnusedDate StaleWorktreeRepos::at(std::int64_t seconds) {
    return UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(std::chrono::seconds(seconds)));
}

// The git steps run on after a failure; the first one is kept in `failure` and checked once,
// before anything is dated or scanned.
StaleWorktreeRepos::StaleWorktreeRepos(const Options& options, const fs::path& index,
                                       const std::string& scanId) {
    repos.commitTime = commitTime;
    home = realPath(repos.root());
    repo = home + "/R";
    writeFile(fs::path(repo) / ".gitignore", "target/\n");
    writeFile(fs::path(repo) / "README", "r\n");
    git({"init", "-q", repo});
    gitIn(repo, {"add", "-A"});
    gitIn(repo, {"commit", "-q", "-m", "first"});

    addWorktree("merged");
    commitIn("merged", "data.bin", 300'000);
    // The branch started at R's current commit and R has not moved since, so a fast-forward is
    // enough. The same holds for "locked", which branches only after this merge.
    gitIn(repo, {"merge", "-q", "--ff-only", "merged"});

    addWorktree("dirty");
    for (int i = 0; i < options.dirtyFiles; ++i)
        writeFile(fs::path(tree("dirty")) / ("new-" + std::to_string(i) + ".txt"), "n\n");
    // The .gitignore of the first commit is checked out here too, so this file is ignored and not
    // one of the changes.
    writeFile(fs::path(tree("dirty")) / "target/out.bin", std::string(300'000, 'o'));

    addWorktree("locked");
    commitIn("locked", "locked.bin", 300'000);
    gitIn(repo, {"merge", "-q", "--ff-only", "locked"});
    gitIn(repo, {"worktree", "lock", "--reason", "pid " + std::to_string(deadPid), tree("locked")});

    if (options.withFeature) {
        addWorktree("feat");
        commitIn("feat", "f.txt", 10);
        writeFile(fs::path(tree("feat")) / "target/debug/out.bin", std::string(300'000, 'o'));
        writeFile(fs::path(tree("feat")) / "target/debug/incremental/cache.bin", std::string(300'000, 'c'));
    }
    if (!failure.empty()) return;

    // Every file and folder dates from the commit time: idle for a month on the clock.
    const auto when = fs::file_time_type::clock::from_sys(at(commitTime));
    // Dating comes after all writing, since a new file would change its folder's date again. Links
    // are skipped because last_write_time follows them and would date the target, or throw when
    // there is none.
    for (const auto& item : fs::recursive_directory_iterator(home)) {
        if (!item.is_symlink()) fs::last_write_time(item.path(), when);
    }
    // Worked on the day before the clock: the unmerged worktree itself is not offered.
    if (options.withFeature) {
        // This has to follow the loop, which would set the date back. Day 29 is one day before the
        // clock of environment(), which stands at day 30.
        fs::last_write_time(fs::path(tree("feat")) / "f.txt",
                            fs::file_time_type::clock::from_sys(at(commitTime + 29 * day)));
    }
    // The scan comes last, so that it meets the files with the dates set above.
    const auto scan =
        runProgram(VELMORA_SCAN_BINARY, {"scan", home, "--db", index.string(), "--scan-id", scanId});
    if (scan.exitCode != 0) failure = "velmora-scan: " + scan.err;
}

UnusedEnvironment StaleWorktreeRepos::environment() const {
    auto env = UnusedEnvironment::system(UnusedThresholds::standard());
    // Low enough that one 300,000-byte file puts a worktree well above it.
    env.thresholds.worktreeMinBytes = 1000;
    env.clock = std::make_shared<FixedClock>(at(commitTime + 30 * day));
    env.openFiles = openFiles();
    env.homeDirectory = home;
    return env;
}

std::shared_ptr<const OpenFileReading> StaleWorktreeRepos::openFiles() {
    return std::make_shared<DeadPid>();
}

bool StaleWorktreeRepos::git(const std::vector<std::string>& args) {
    const auto result = repos.plainGit(args);
    // Only the first failure is kept, as later ones often just follow from it. The text names the
    // last argument: the commit "first" would read "git first: ...".
    if (result.exitCode != 0 && failure.empty()) failure = "git " + args.back() + ": " + result.err;
    return result.exitCode == 0;
}

void StaleWorktreeRepos::gitIn(const std::string& folder, std::vector<std::string> args) {
    args.insert(args.begin(), {"-C", folder});
    git(args);
}

void StaleWorktreeRepos::addWorktree(const std::string& name) {
    // Makes a branch and a worktree of the same name beside R: "merged" goes to R-wt/merged.
    gitIn(repo, {"worktree", "add", "-q", "-b", name, tree(name)});
}

void StaleWorktreeRepos::commitIn(const std::string& name, const std::string& file, std::size_t bytes) {
    writeFile(fs::path(tree(name)) / file, std::string(bytes, 'x'));
    gitIn(tree(name), {"add", file});
    gitIn(tree(name), {"commit", "-q", "-m", "add " + file});
}

}  // namespace velmora::test
