/*
 * Supplies a generated index with a fixed folder plan and a rule for drawing record values. Both
 * are plain functions held in one shared layout, built on first use and passed along with each
 * request for an index. The values come from the random generator handed in, so changing the
 * number or order of draws changes the records that follow.
 */
#include "QueryBenchLayout.hpp"

#include <algorithm>
#include <chrono>
#include <random>

#include <fmt/format.h>

#include "BenchFolder.hpp"
#include "Model/StoredDateCodec.hpp"

namespace velmora::QueryBenchLayout {

namespace {

std::vector<GeneratedScan::Segment> segments(const std::string& root, long long count) {
    // The fixed segments take 50,000 + 200,000 + 750,000 + 300 = 1,000,300 rows; the last one gets
    // the rest of count, or 0 when count is smaller.
    return {{root + "/s1m/s250k/s50k", 50'000, true},
            {root + "/s1m/s250k/b", 200'000, true},
            {root + "/s1m/c", 750'000, true},
            {root + "/small", 300, false},
            {root + "/rest", std::max<long long>(count - 1'000'300, 0), true}};
}

GeneratedScan::Values draw(std::string&, bool isDirectory, std::mt19937_64& random) {
    static const char* categories[] = {"Apps", "SystemData", "DevCache", "Media", "Documents", "Other"};
    std::uniform_int_distribution<long long> blocks(1, 4096);
    std::uniform_int_distribution<long long> moment(1'420'070'400'000, 1'765'000'000'000);
    GeneratedScan::Values values;
    values.size = isDirectory ? 0 : blocks(random) * blocks(random) * 16;
    // One draw steers several fields, so they are linked: a multiple of 100 gets the distant-past
    // date and, being a multiple of 20 that ends in 0, also a bundle identifier and an added date.
    const auto r = random();
    values.modifiedAt = r % 100 == 0 ? StoredDateCodec::distantPastText()
                                     : StoredDateCodec::text(Date{std::chrono::milliseconds{moment(random)}});
    if (r % 7 != 6) values.category = categories[r % 6];
    if (r % 20 == 0) values.bundleId = fmt::format("com.bench.app{}", (r >> 8) % 50);
    if (r % 10 < 7) values.addedAt = StoredDateCodec::text(Date{std::chrono::milliseconds{moment(random)}});
    return values;
}

}  // namespace

const GeneratedIndex::Layout& layout() {
    static const GeneratedIndex::Layout layout{bigScan, otherScan, home, "/Users/other", segments, draw};
    return layout;
}

GeneratedIndex& index(long long millions) {
    return GeneratedIndex::of(bench::benchFolder("query"), layout(), millions);
}

}  // namespace velmora::QueryBenchLayout
