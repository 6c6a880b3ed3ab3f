// Emptying a generated Trash of 200,000 files in 2,000 folders: our emptier
// (a look for other file systems, then the deletion, per entry) beside
// `rm -rf` of the same files and info folders and trash-cli's `trash-empty`
// (only with VELMORA_BENCH_TRASH_EMPTY=1, since it empties every trash),
// the three runs alternated over freshly generated copies; the medians are
// printed as rows of Benchmarks/run-all.sh.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchFolder.hpp"
#include "BenchRow.hpp"
#include "Trash/TrashEmptier.hpp"
#include "Trash/TrashLocation.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

constexpr int folders = 2000;
constexpr int filesPerFolder = 100;

fs::path dataHome() {
    return bench::benchFolder("trash-empty") / "data";
}
fs::path trash() {
    return dataHome() / "Trash";
}

// A fresh Trash: one entry per folder, with its info file, as trash-cli lays them out.
void generate() {
    std::error_code ignored;
    fs::remove_all(trash(), ignored);
    fs::create_directories(trash() / "files");
    fs::create_directories(trash() / "info");
    for (int f = 0; f < folders; ++f) {
        const std::string name = fmt::format("entry-{:04}", f);
        const fs::path folder = trash() / "files" / name;
        fs::create_directories(folder);
        for (int i = 0; i < filesPerFolder; ++i) {
            const int fd =
                ::open((folder / fmt::format("file-{:03}", i)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd >= 0) {
                (void)!::write(fd, "x", 1);
                ::close(fd);
            }
        }
        std::ofstream(trash() / "info" / (name + ".trashinfo"))
            << "[Trash Info]\nPath=/home/u/" << name << "\nDeletionDate=2026-01-01T00:00:00\n";
    }
}

// A program run without a shell; false when it did not exit with 0.
bool run(const std::vector<std::string>& args) {
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        std::vector<char*> argv;
        for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Milliseconds of one emptying of a fresh Trash; none when it failed.
std::optional<double> timed(const std::function<bool()>& empty) {
    generate();
    const auto started = std::chrono::steady_clock::now();
    const bool ok = empty();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::error_code error;
    const bool gone = !fs::exists(trash() / "files", error) || fs::is_empty(trash() / "files", error);
    if (!ok || !gone) return std::nullopt;
    return ms;
}

}  // namespace

int main() {
    ::setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
    const std::vector<TrashLocation> locations{{(trash() / "files").string(), "Home", true}};
    const auto ours = [&] { return TrashEmptier::empty(locations) == TrashEmptier::Outcome::emptied(); };
    const auto rm = [] {
        return run({"rm", "-rf", (trash() / "files").string(), (trash() / "info").string()});
    };
    // trash-cli's trash-empty cannot be pointed at one trash: it empties
    // every trash of this user on every mount, so it runs only when asked
    // for, on a machine of one's own.
    const auto trashEmpty = [] { return run({"trash-empty"}); };
    const int pairs = alternatedPairs();
    std::vector<double> oursMs, rmMs, trashEmptyMs;
    const char* withTrashEmpty = std::getenv("VELMORA_BENCH_TRASH_EMPTY");
    bool haveTrashEmpty = withTrashEmpty != nullptr && std::string(withTrashEmpty) == "1";
    if (!haveTrashEmpty)
        fmt::print(stderr, "trash-empty left out: set VELMORA_BENCH_TRASH_EMPTY=1 to run it\n");
    for (int i = 0; i < pairs; ++i) {
        const auto a = timed(ours);
        const auto b = timed(rm);
        const auto c = haveTrashEmpty ? timed(trashEmpty) : std::nullopt;
        if (!a || !b) {
            fmt::print(stderr, "an emptying failed\n");
            return 1;
        }
        oursMs.push_back(*a);
        rmMs.push_back(*b);
        if (c) {
            trashEmptyMs.push_back(*c);
        } else {
            haveTrashEmpty = false;
        }
    }
    const std::string what = fmt::format("{} files in {} folders", folders * filesPerFolder, folders);
    printPairRow("trash emptier vs rm -rf", oursMs, rmMs, "ms", "-", what);
    if (haveTrashEmpty) {
        printPairRow("trash emptier vs trash-empty", oursMs, trashEmptyMs, "ms", "-", what);
    }
    return 0;
}
