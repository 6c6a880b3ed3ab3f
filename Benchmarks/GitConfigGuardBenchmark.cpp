// Cost of checking a repository's configuration for program-running keys
// before any git runs there: the guard's one pass over the config files, its
// includes and the submodule configs, side by side with git itself reading
// the same files (`git config --file … --list`, one process per file).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.hpp"
#include "Platform/GitClient.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "Worktrees/GitConfigGuard.hpp"

using namespace velmora;

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// A git dir with a typical config, one include and `modules` submodule git
// dirs, each with its config and the folders the search passes over.
std::string gitDir(int modules) {
    const fs::path dir = bench::benchFolder("git-config-guard") / ("repo" + std::to_string(modules)) / ".git";
    if (fs::exists(dir)) return dir.string();
    write(dir / "config",
          "[core]\n\trepositoryformatversion = 0\n\tfilemode = true\n\tbare = false\n"
          "[remote \"origin\"]\n\turl = https://example.com/x.git\n\tfetch = "
          "+refs/heads/*:refs/remotes/origin/*\n"
          "[branch \"main\"]\n\tremote = origin\n\tmerge = refs/heads/main\n"
          "[filter \"lfs\"]\n\tclean = git-lfs clean -- %f\n\tsmudge = git-lfs smudge -- %f\n"
          "\tprocess = git-lfs filter-process\n\trequired = true\n[include]\n\tpath = extra.cfg\n");
    write(dir / "extra.cfg", "[user]\n\tname = Someone\n");
    for (int i = 0; i < modules; ++i) {
        const fs::path module = dir / "modules" / ("lib" + std::to_string(i));
        write(module / "config", "[core]\n\trepositoryformatversion = 0\n\tworktree = ../../../lib\n");
        fs::create_directories(module / "objects" / "pack");
        fs::create_directories(module / "refs" / "heads");
        fs::create_directories(module / "hooks");
    }
    return dir.string();
}

void BM_GuardUnsafeKeys(benchmark::State& state) {
    const std::string dir = gitDir(static_cast<int>(state.range(0)));
    const SystemFileSystem fs;
    for (auto _ : state) benchmark::DoNotOptimize(GitConfigGuard::unsafeKeys({dir}, fs));
}
BENCHMARK(BM_GuardUnsafeKeys)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_GitConfigListEachFile(benchmark::State& state) {
    const std::string dir = gitDir(static_cast<int>(state.range(0)));
    const SystemFileSystem fs;
    std::vector<std::string> files = {dir + "/config"};
    const auto configs = GitConfigGuard::submoduleConfigs(dir, fs, 2000).value_or(std::vector<std::string>{});
    files.insert(files.end(), configs.begin(), configs.end());
    const GitClient git{std::make_shared<SystemProcessRunner>(), "/usr/bin/git", 30.0};
    for (auto _ : state) {
        for (const auto& file : files)
            benchmark::DoNotOptimize(git.run({"config", "--includes", "--file", file, "--list"}));
    }
}
BENCHMARK(BM_GitConfigListEachFile)->Arg(0)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_ScanOneConfigText(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += "[remote \"r" + std::to_string(i) + "\"]\n\turl = https://example.com/" + std::to_string(i) +
                ".git\n\tfetch = +refs/heads/*:refs/remotes/r/*\n";
    for (auto _ : state) benchmark::DoNotOptimize(GitConfigGuard::scan(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ScanOneConfigText)->Arg(10)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
