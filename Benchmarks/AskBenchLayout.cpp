/*
 * Builds the inputs the Ask filter benchmarks share: an index filled with synthetic records, and a
 * fixed list of questions to run on it. `index` hands `segments` and `draw` to GeneratedIndex as
 * callbacks, the first dividing a scan's records between two folders and the second filling in one
 * row at a time. The layout and the question list are function-local statics, built on first use
 * and then shared by later callers.
 */
#include "AskBenchLayout.hpp"

#include <algorithm>
#include <chrono>
#include <random>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora::AskBenchLayout {

namespace {

const std::vector<const char*>& extensions() {
    static const std::vector<const char*> list{"mp4", "mov", "mkv", "jpg", "png",   "heic", "pdf",  "docx",
                                               "txt", "md",  "zip", "dat", "bin",   "js",   "o",    "json",
                                               "h",   "cpp", "log", "db",  "plist", "css",  "html", "svg"};
    return list;
}

// Rows of one scan below `root`: a folder of 100,000 records ("work"), the
// rest under "rest", folders of 1,000 entries each with the folder's row first.
std::vector<GeneratedScan::Segment> segments(const std::string& root, long long count) {
    // The two counts add up to `count`: 1,000,000 gives 100,000 and 900,000, while 60,000 gives
    // 60,000 and 0.
    return {{root + "/work", std::min(folderRows, count), true},
            {root + "/rest", std::max(count - folderRows, 0LL), true}};
}

// Values follow from the order of the draws, so adding or moving one changes the rows generated
// after it. A file's `path` gains its extension in place.
GeneratedScan::Values draw(std::string& path, bool isDirectory, std::mt19937_64& random) {
    static const char* categories[] = {"Apps", "SystemData", "DevCache", "Media", "Documents", "Other"};
    std::uniform_int_distribution<long long> blocks(1, 4096);
    std::uniform_int_distribution<long long> moment(1'420'070'400'000, 1'765'000'000'000);
    const auto r = random();
    if (!isDirectory) path = fmt::format("{}.{}", path, extensions()[r % extensions().size()]);
    GeneratedScan::Values values;
    // From 16 to 268,435,456 bytes, leaning towards small; about a quarter of files exceed
    // 100,000,000.
    values.size = isDirectory ? 0 : blocks(random) * blocks(random) * 16;
    values.modifiedAt = StoredDateCodec::text(Date{std::chrono::milliseconds{moment(random)}});
    values.category = categories[(r >> 8) % 6];
    // Around seven rows in ten get this date; the others also skip its draw.
    if (r % 10 < 7) values.addedAt = StoredDateCodec::text(Date{std::chrono::milliseconds{moment(random)}});
    return values;
}

AskFilterChip chip(AskFilterClause clause) {
    return {std::move(clause), AskFilterOrigin::parsed, {}};
}

}  // namespace

GeneratedIndex& index(long long millions) {
    static const GeneratedIndex::Layout layout{bigScan, otherScan, home, "/home/other", segments, draw};
    return GeneratedIndex::of(bench::benchFolder("ask-filter"), layout, millions);
}

const std::vector<Case>& cases() {
    // Chips are copied into each case, so `videos` and `over100MB` can be reused.
    static const std::vector<Case> list = [] {
        const auto over100MB = chip(AskFilterClause::minSize(100'000'000));
        const auto videos = chip(AskFilterClause::kind(AskFileKind::video));
        return std::vector<Case>{
            {"videos over 100 MB", {videos, over100MB}},
            {"videos over 100 MB in ~/work", {videos, over100MB, chip(AskFilterClause::folder("~/work"))}},
            {"videos, images and documents over 100 MB",
             {videos, chip(AskFilterClause::kind(AskFileKind::image)),
              chip(AskFilterClause::kind(AskFileKind::document)), over100MB}},
        };
    }();
    return list;
}

}  // namespace velmora::AskBenchLayout
