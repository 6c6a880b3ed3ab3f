// Cost of a project scan over 200 small repositories, each with an ignored
// node_modules, side by side with the same git command lines run by
// `xargs -P4` (the scanner also checks four projects at a time). The index is
// a stand-in that lists the ".git" entries, so each project is walked.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchFolder.hpp"
#include "Platform/GitClient.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "Projects/ProjectScanner.hpp"
#include "GitMarkerIndex.hpp"

using namespace velmora;

namespace {

constexpr int repoCount = 200;

const std::string& home() {
    static const std::string folder = [] {
        const auto path = bench::benchFolder("project-scanner").string();
        const std::string script = R"(
set -e
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.com GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.com
export GIT_CONFIG_NOSYSTEM=1
i=0
while [ $i -lt 200 ]; do
  d="$1/p/r$i"; mkdir -p "$d/node_modules"; cd "$d"
  git init -q -b main; printf 'node_modules/\n' > .gitignore; printf '{}\n' > package.json
  git add -A; git commit -q -m first
  fallocate -l 2M node_modules/big.bin
  i=$((i+1))
done
)";
        SystemProcessRunner().run("/bin/sh", {"-c", script, "sh", path}, 600);
        return path;
    }();
    return folder;
}

std::vector<std::string> roots() {
    std::vector<std::string> result;
    for (int i = 0; i < repoCount; ++i) result.push_back(home() + "/p/r" + std::to_string(i));
    std::sort(result.begin(), result.end());
    return result;
}

void BM_ProjectScannerRun(benchmark::State& state) {
    UnusedEnvironment env;
    env.process = std::make_shared<SystemProcessRunner>();
    env.fileSystem = std::make_shared<SystemFileSystem>();
    env.homeDirectory = home();
    env.openFiles = std::make_shared<NoOpenFiles>();
    const ProjectScanner scanner{std::make_shared<test::GitMarkerIndex>(roots()), "scan", env, ProjectLimits::standard()};
    for (auto _ : state) {
        const auto report = scanner.run([] { return false; }, [](const auto&) {});
        if (report.records.size() != repoCount || report.records[0].freeableFolders().size() != 1) {
            state.SkipWithError("the scan did not find every project's node_modules");
            return;
        }
    }
}
BENCHMARK(BM_ProjectScannerRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The scanner's git command lines per project, four projects at a time.
void BM_GitCommandsXargsP4(benchmark::State& state) {
    const auto git = GitClient::locate(SystemFileSystem()).value_or("/usr/bin/git");
    std::string list;
    for (const auto& root : roots()) list += root + "\n";
    const std::string script =
        "printf '%s' \"$1\" | xargs -P4 -I{} sh -c '"
        "\"$0\" -C \"$1\" status --porcelain=v2 --branch --untracked-files=normal -z >/dev/null; "
        "\"$0\" -C \"$1\" remote >/dev/null; "
        "\"$0\" -C \"$1\" log --no-show-signature -1 --format=%ct >/dev/null; "
        "\"$0\" -c core.quotePath=false -C \"$1\" check-ignore -- ./node_modules >/dev/null; "
        "\"$0\" -C \"$1\" ls-files -z -- ./node_modules >/dev/null' \"$2\" {}";
    const SystemProcessRunner runner;
    for (auto _ : state) runner.run("/bin/sh", {"-c", script, "sh", list, git}, 600);
}
BENCHMARK(BM_GitCommandsXargsP4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
