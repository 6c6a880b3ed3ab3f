// The query benchmarks' indexes, kept open for the whole run.
#include "GeneratedIndex.hpp"

#include <chrono>
#include <map>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "IndexStore/ScanSummaryStore.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {

// Builds each index once per process and returns the same open one afterwards, keyed by size
// alone: a later call for that size ignores its folder and layout. Both scans draw from one
// generator seeded with the size, so the order of the two writes decides the second scan's
// records. The sizes can be read from a comma-separated environment variable.
GeneratedIndex& GeneratedIndex::of(const std::filesystem::path& folder, const Layout& layout,
                                   long long millions) {
    // Made after `folder`, so closed before the folder is removed at exit.
    static std::map<long long, GeneratedIndex> indexes;
    auto& index = indexes[millions];
    if (index.store) return index;
    index.path = folder / fmt::format("index-{}m.sqlite", millions);
    index.store = std::make_shared<IndexStore>(index.path);
    const auto started = std::chrono::steady_clock::now();
    std::mt19937_64 random(static_cast<unsigned long>(millions));
    GeneratedScan::write(*index.store, layout.bigScan, layout.segments(layout.home, millions * 1'000'000),
                         random, layout.draw);
    GeneratedScan::write(*index.store, layout.otherScan, layout.segments(layout.otherRoot, 1'000'000), random,
                         layout.draw);
    ScanSummaryStore::writeScanMetadata(*index.store, layout.bigScan, Date{}, {layout.home});
    // Runs after both scans are in, so the query planner's statistics cover them both.
    index.store->write([](SQLiteDatabase& db) { db.execute("ANALYZE"); });
    fmt::print(stderr, "built the {}M index in {:.1f} s ({} MB)\n", millions,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
               std::filesystem::file_size(index.path) / 1'000'000);
    return index;
}

std::vector<long long> GeneratedIndex::sizesFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    std::vector<long long> sizes;
    std::istringstream in(text != nullptr ? text : "1,5");
    std::string piece;
    // Empty pieces are skipped because std::stoll throws on them: "5,,10" gives 5 and 10, and a
    // variable set to nothing gives no sizes.
    while (std::getline(in, piece, ',')) {
        if (!piece.empty()) sizes.push_back(std::stoll(piece));
    }
    return sizes;
}

}  // namespace velmora
