// Cost of the worktree check: the collector over one repository with 50
// linked worktrees (half merged, half with an unmerged commit and an ignored
// target/ folder), side by side with the very git command lines it ran, run
// flat under `xargs -P$(nproc)`: the git work alone, as parallel as it gets.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "BenchFolder.hpp"
#include "GitMarkerIndex.hpp"
#include "Platform/GitCommand.hpp"
#include "Platform/GitHardening.hpp"
#include "Platform/ShellCommand.hpp"
#include "Platform/SystemFileSystem.hpp"
#include "Platform/SystemProcessRunner.hpp"
#include "RecordingProcessRunner.hpp"
#include "Unused/Collectors/WorktreeCollector.hpp"
#include "Unused/UnusedContext.hpp"

using namespace velmora;

namespace {

// Compares a full WorktreeCollector run with the bare git commands it issues. home() builds a real
// repository with linked worktrees once per process, and context() wraps it in an environment with
// a fixed clock. The first benchmark times the collector with real processes; the second records
// the collector's git calls through a recording runner, writes them to a file and replays that
// file with xargs. This count must match the 50 in the shell script's loop, or checkedAll rejects
// the run.
constexpr int worktreeCount = 50;
// The script's commit dates and its final touch use this same moment, so the two must change
// together.
constexpr std::int64_t fixtureTime = 1'685'613'600;  // 2023-06-01 10:00 UTC

// Even worktrees stay on main's first commit and so count as merged; the 25 odd ones get a commit
// of their own and a 1 MiB file in the ignored target/ folder. The touch comes last because every
// git command before it would set fresh file times again.
const std::string& home() {
    static const std::string folder = [] {
        const auto path = bench::benchFolder("worktree-collector").string();
        const std::string script = R"(
set -e
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@example.com GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@example.com
export GIT_AUTHOR_DATE=2023-06-01T10:00:00Z GIT_COMMITTER_DATE=2023-06-01T10:00:00Z GIT_CONFIG_NOSYSTEM=1 HOME="$1"
mkdir -p "$1/R" && cd "$1/R"
git init -q -b main
printf 'target/\n' > .gitignore
mkdir src && for f in a b c d e f g h; do printf 'int %s;\n' "$f" > "src/$f.c"; done
git add -A && git commit -q -m first
i=0
while [ $i -lt 50 ]; do
  w="$1/wt/w$i"
  git worktree add -q -b "w$i" "$w"
  if [ $((i % 2)) -eq 1 ]; then
    (cd "$w" && echo "$i" > "work$i.txt" && git add "work$i.txt" && git commit -q -m "work $i" &&
     mkdir -p target/debug && fallocate -l 1M target/debug/out.bin)
  fi
  i=$((i+1))
done
find "$1" -exec touch -h -d '2023-06-01 10:00:00' {} +
)";
        // With sh -c the word after the script becomes $0, so "sh" fills that place and the folder
        // arrives as $1.
        SystemProcessRunner().run("/bin/sh", {"-c", script, "sh", path}, 600);
        return path;
    }();
    return folder;
}

UnusedContext context(std::shared_ptr<const UnusedProcessRunning> runner) {
    UnusedContext ctx;
    ctx.scanId = "bench";
    ctx.index = std::make_shared<test::GitMarkerIndex>(std::vector<std::string>{home() + "/R"});
    ctx.env.process = std::move(runner);
    ctx.env.fileSystem = std::make_shared<SystemFileSystem>();
    // The clock stands 30 days after the fixture's dates, at 2023-07-01 10:00 UTC, so ages do not
    // depend on the day of the run.
    ctx.env.clock = std::make_shared<FixedClock>(
        UnusedDate(std::chrono::duration_cast<UnusedDate::duration>(std::chrono::seconds(fixtureTime + 30 * 86'400))));
    ctx.env.homeDirectory = home();
    ctx.env.openFiles = std::make_shared<NoOpenFiles>();
    // The 1,048,576 bytes of an odd worktree's out.bin lie above this limit; an even one holds
    // only a few tiny source files.
    ctx.env.thresholds.worktreeMinBytes = 100'000;
    return ctx;
}

// A collection may come without a census, so its presence is tested before the count is read.
bool checkedAll(const UnusedCollection& collection) {
    return collection.worktreeCensus && collection.worktreeCensus->checked == worktreeCount;
}

void BM_WorktreeCollect(benchmark::State& state) {
    const auto ctx = context(std::make_shared<SystemProcessRunner>());
    const WorktreeCollector collector(true, bench::benchFolder("worktree-collector").string() + "/scratch");
    for (auto _ : state) {
        const auto collection = collector.collect(ctx);
        if (!checkedAll(collection)) {
            state.SkipWithError("the collector did not check every worktree");
            return;
        }
    }
}
// Real time is used because the git work runs in child processes, which this process's own CPU
// time would leave out.
BENCHMARK(BM_WorktreeCollect)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

// The collector's own git command lines, hardening included, one per line.
const std::string& commandFile() {
    static const std::string path = [] {
        auto recording = std::make_shared<test::RecordingProcessRunner>();
        // This recording run happens once, outside the timed loop, and uses the same arguments as
        // the timed collector.
        const WorktreeCollector collector(true, bench::benchFolder("worktree-collector").string() + "/scratch");
        (void)collector.collect(context(recording));
        const std::string file = bench::benchFolder("worktree-collector").string() + "/commands.txt";
        std::ofstream out(file);
        for (const auto& call : recording->calls()) {
            std::vector<std::string> args = GitHardening::arguments();
            args.insert(args.end(), call.begin(), call.end());
            std::string line;
            // xargs splits its input at blanks but honours quotes, so quoting keeps an argument
            // with a space in one piece.
            for (const auto& arg : args) line += (line.empty() ? "" : " ") + ShellCommand::quoteIfNeeded(arg);
            out << line << "\n";
        }
        return file;
    }();
    return path;
}

void BM_SameGitCommandsXargsNproc(benchmark::State& state) {
    const std::string file = commandFile();
    // -L1 gives each line its own git process. xargs exits non-zero as soon as one command has
    // failed, and the closing true hides that from the shell's status.
    const std::string script =
        "export GIT_OPTIONAL_LOCKS=0 GIT_TERMINAL_PROMPT=0 GIT_CONFIG_NOSYSTEM=1\n"
        "xargs -P\"$(nproc)\" -L1 /usr/bin/git < \"$1\" >/dev/null 2>&1 || true";
    const SystemProcessRunner runner;
    for (auto _ : state) runner.run("/bin/sh", {"-c", script, "sh", file}, 600);
    int lines = 0;
    std::ifstream in(file);
    // One line is one command, so the line count is the number of git processes per iteration.
    for (std::string line; std::getline(in, line);) ++lines;
    state.counters["commands"] = lines;
}
BENCHMARK(BM_SameGitCommandsXargsNproc)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
