// Emptying a generated Trash of 200,000 files in 2,000 folders (by default),
// each folder an entry with its .trashinfo: our emptier (a look for other file systems, the
// staging rename, then the deletion, per entry) beside trash-cli's
// `trash-empty --trash-dir` of the same Trash, alternated pair by pair, the
// Trash generated afresh and written back before every run. Both run with
// XDG_DATA_HOME set to this run's scratch folder, so the home Trash they see
// is the generated one and no other Trash is touched. `rm -rf` of the same
// folders runs in every pair too, as the floor of the deletion alone.
// Prints one row of Benchmarks/run-all.sh; exits 1 when an emptying failed or
// left something behind.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "AlternatedComparison.hpp"
#include "BenchFolder.hpp"
#include "BenchProcess.hpp"
#include "BenchRow.hpp"
#include "BenchTimer.hpp"
#include "Platform/HomeFolder.hpp"
#include "Trash/TrashEmptier.hpp"
#include "Trash/TrashLocation.hpp"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

constexpr int filesPerFolder = 100;

// Entries of the generated Trash: VELMORA_TRASH_BENCH_ENTRIES, 2,000 without it.
const int folders = [] {
    const char* text = std::getenv("VELMORA_TRASH_BENCH_ENTRIES");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 2000;
}();

fs::path dataHome() {
    return bench::benchFolder("trash-empty") / "data";
}
fs::path trash() {
    return dataHome() / "Trash";
}

void makeFile(const fs::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    (void)!::write(fd, text.data(), text.size());
    ::close(fd);
}

// A fresh Trash: one entry per folder, with its info file, as trash-cli lays
// them out; written back before it is emptied.
void generate() {
    std::error_code ignored;
    fs::remove_all(trash(), ignored);
    fs::create_directories(trash() / "files");
    fs::create_directories(trash() / "info");
    for (int f = 0; f < folders; ++f) {
        const std::string name = fmt::format("entry-{:04}", f);
        const fs::path folder = trash() / "files" / name;
        fs::create_directories(folder);
        for (int i = 0; i < filesPerFolder; ++i) makeFile(folder / fmt::format("file-{:03}", i), "x");
        makeFile(trash() / "info" / (name + ".trashinfo"),
                 "[Trash Info]\nPath=/home/u/" + name + "\nDeletionDate=2026-01-01T00:00:00\n");
    }
    ::sync();
}

bool emptyFolder(const fs::path& folder) {
    std::error_code error;
    return !fs::exists(folder, error) || fs::is_empty(folder, error);
}

// Milliseconds of one emptying of a fresh Trash; none when it failed or left
// an entry or an info file behind.
std::optional<double> timed(const std::function<bool()>& empty) {
    generate();
    bool ok = false;
    const double ms = bench::millisecondsOf([&] { ok = empty(); });
    if (!ok || !emptyFolder(trash() / "files") || !emptyFolder(trash() / "info")) return std::nullopt;
    return ms;
}

}  // namespace

int main() {
    ::setenv("XDG_DATA_HOME", dataHome().c_str(), 1);
    const std::string benchmark = "trash emptier / trash-empty --trash-dir, a scratch XDG_DATA_HOME";
    // The home Trash as the application finds it must be the generated one.
    const std::string files = TrashLocation::homeTrashFiles(HomeFolder::path());
    if (fs::path(files) != trash() / "files") {
        fmt::print(stderr, "the home Trash is {}, not the scratch one; nothing was emptied\n", files);
        return 1;
    }
    const auto trashEmpty = bench::onPath("trash-empty");
    const auto rm = bench::onPath("rm");
    if (!trashEmpty || !rm) {
        printSkipRow(benchmark, "trash-empty (Debian's trash-cli) is not installed");
        return 0;
    }
    const std::vector<TrashLocation> locations{{files, "Home", true}};
    const auto ours = [&] { return TrashEmptier::empty(locations) == TrashEmptier::Outcome::emptied(); };
    // Only this Trash: without --trash-dir it would empty every trash of every mount.
    const auto theirs = [&] {
        return bench::runProgram({*trashEmpty, "--trash-dir=" + trash().string()}) == 0;
    };
    const auto floor = [&] {
        return bench::runProgram({*rm, "-rf", (trash() / "files").string(), (trash() / "info").string()}) ==
               0;
    };

    // trash-empty's own start (its interpreter and modules), on the empty
    // Trash; the first run also warms its files.
    std::vector<double> startMs;
    for (int i = 0; i < 3; ++i) {
        std::error_code ignored;
        fs::remove_all(trash(), ignored);
        fs::create_directories(trash() / "files");
        fs::create_directories(trash() / "info");
        bool ok = false;
        startMs.push_back(bench::millisecondsOf([&] { ok = theirs(); }));
        if (!ok) {
            fmt::print(stderr, "trash-empty failed on an empty Trash\n");
            return 1;
        }
    }

    const int pairs = alternatedPairs();
    std::vector<double> oursMs, theirsMs, floorMs;
    for (int i = 0; i < pairs; ++i) {
        const auto a = timed(ours);
        const auto b = timed(theirs);
        const auto c = timed(floor);
        if (!a || !b || !c) {
            fmt::print(stderr, "an emptying failed or left files behind\n");
            return 1;
        }
        oursMs.push_back(*a);
        theirsMs.push_back(*b);
        floorMs.push_back(*c);
        fmt::print("pair {}: ours {:.1f} ms, trash-empty {:.1f} ms, rm -rf {:.1f} ms\n", i + 1, *a, *b, *c);
        std::fflush(stdout);
    }
    printPairRow(
        benchmark, oursMs, theirsMs, "ms", "<=1.00",
        fmt::format("{} files in {} entries; trash-empty's start alone {:.0f} ms; rm -rf of the same "
                    "folders {:.0f} ms",
                    folders * filesPerFolder, folders, benchMedian(startMs), benchMedian(floorMs)));
    return 0;
}
