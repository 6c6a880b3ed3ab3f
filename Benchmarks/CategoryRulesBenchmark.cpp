// Classifying one million generated paths, as a walk does once per entry:
// the time per path and the heap allocations per path (counted by replacing
// the global allocation functions of this program). All-ASCII paths should
// take well under a microsecond each and never allocate.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "Classification/CategoryRules.hpp"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// These replace the program's allocation functions, so freeing what this
// operator new returned is correct; GCC cannot see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using velmora::Category;
using velmora::CategoryRules;

// Paths shaped like a home folder's: Library folders with per-application
// and shared caches, developer caches, media, documents and plain files,
// 3 to 12 components deep.
std::vector<std::string> generatePaths(std::size_t count, bool nonASCII) {
    const std::vector<std::string> bases{
        "/Users/me/Library/Caches/com.apple.Safari",
        "/Users/me/Library/Caches/Homebrew/downloads",
        "/Users/me/Library/Caches/CloudKit",
        "/Users/me/Library/Containers/com.example.notes/Data/Library",
        "/Users/me/Library/Application Support/Code/User/workspaceStorage",
        "/Users/me/Library/Developer/Xcode/DerivedData/App-abcdef/Build",
        "/Users/me/Library/Logs/DiagnosticReports",
        "/Users/me/code/web/node_modules/react/cjs",
        "/Users/me/code/rust/target/debug/deps",
        "/Users/me/.cargo/registry/src/index",
        "/Users/me/Documents/Projects/2024/report",
        "/Users/me/Pictures/Photos Library.photoslibrary/originals/A",
        "/Users/me/Movies/Final Cut/Render Files",
        "/Applications/Xcode.app/Contents/Developer/Platforms",
        "/private/var/folders/ab/cdefgh/T",
        "/opt/local/share/doc/package",
    };
    const std::vector<std::string> names{"readme", "index",  "IMG_2041", "clip",  "report", "data",
                                         "cache",  "module", "notes",    "photo", "Song",   "archive"};
    const std::vector<std::string> extensions{".js", ".JPG", ".mov", ".pdf", ".md",   "",      ".tar.gz",
                                              ".db", ".png", ".mp3", ".txt", ".rlib", ".json", ".numbers"};
    std::mt19937 random(42);
    std::vector<std::string> paths;
    paths.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string path = bases[random() % bases.size()];
        const int extra = static_cast<int>(random() % 4);
        for (int k = 0; k < extra; ++k)
            path += "/" + names[random() % names.size()] + std::to_string(random() % 100);
        path += "/" + names[random() % names.size()];
        if (nonASCII) path += "-\xC3\xA9t\xC3\xA9";  // "-été"
        path += extensions[random() % extensions.size()];
        paths.push_back(std::move(path));
    }
    return paths;
}

void classifyAll(benchmark::State& state, bool nonASCII) {
    const auto paths = generatePaths(1'000'000, nonASCII);
    long long classified = 0;
    long long allocated = 0;
    for (auto _ : state) {
        const auto before = allocations.load(std::memory_order_relaxed);
        for (const auto& path : paths) benchmark::DoNotOptimize(CategoryRules::classify(path));
        allocated += allocations.load(std::memory_order_relaxed) - before;
        classified += static_cast<long long>(paths.size());
    }
    state.SetItemsProcessed(classified);
    state.counters["time_per_path"] = benchmark::Counter(
        static_cast<double>(classified), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_path"] = static_cast<double>(allocated) / static_cast<double>(classified);
}

void BM_ClassifyMillionASCIIPaths(benchmark::State& state) {
    classifyAll(state, false);
}
void BM_ClassifyMillionNonASCIIPaths(benchmark::State& state) {
    classifyAll(state, true);
}

BENCHMARK(BM_ClassifyMillionASCIIPaths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyMillionNonASCIIPaths)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
