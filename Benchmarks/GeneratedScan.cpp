// The records of one generated scan, written 200,000 to a transaction.
#include "GeneratedScan.hpp"

#include <cstdlib>

#include <fmt/format.h>

#include "Model/StoredDateCodec.hpp"
#include "Platform/SQLiteDatabase.hpp"

namespace velmora {

namespace {

// Generates scan records and inserts them in batches, one transaction each. Both public writers
// pass a callback that is asked for one record at a time, in order, and keeps its own position and
// random state between calls. The order of the random draws is therefore part of the result: an
// added or moved draw changes the records after it.
constexpr long long rowsPerTransaction = 200'000;

// Writes `count` records; `next` gives each one's path, kind and values in order.
void insert(
    IndexStore& store, const std::string& scanId, long long count,
    const std::function<void(std::string& path, bool& isDirectory, GeneratedScan::Values& values)>& next) {
    // The inner loop advances `written`, so 450,000 records make transactions of 200,000, 200,000
    // and 50,000.
    for (long long written = 0; written < count;) {
        store.write([&](SQLiteDatabase& db) {
            auto st = db.prepare(
                "INSERT INTO scan_records (path, fileResourceIdentifier, size, allocSize, linkCount, "
                "mayShareBlocks, modifiedAt, isDirectory, isRegularFile, scanId, category, bundleId, addedAt)"
                " VALUES (?, x'0102', ?, ?, 1, 0, ?, ?, ?, ?, ?, ?, ?)");
            // Reused from row to row, so `next` must assign the whole path; the kind and values
            // start fresh each time.
            std::string path;
            for (long long n = 0; n < rowsPerTransaction && written < count; ++n, ++written) {
                bool isDirectory = false;
                GeneratedScan::Values values;
                next(path, isDirectory, values);
                st.bindAll(path, values.size, values.size, values.modifiedAt, isDirectory, !isDirectory,
                           scanId, values.category, values.bundleId, values.addedAt);
                st.run();
                st.reset();
            }
        });
    }
}

std::string dateText(long long millis) {
    return StoredDateCodec::text(Date{std::chrono::milliseconds{millis}});
}

}  // namespace

void GeneratedScan::write(IndexStore& store, const std::string& scanId, const std::vector<Segment>& segments,
                          std::mt19937_64& random, const Draw& draw) {
    long long count = 0;
    for (const auto& segment : segments) count += segment.rows;
    std::size_t segment = 0;
    long long offset = 0;
    insert(store, scanId, count, [&](std::string& path, bool& isDirectory, Values& values) {
        // A loop, not a single test, so that segments of zero rows are passed over, even several
        // in a row.
        while (offset == segments[segment].rows) {
            ++segment;
            offset = 0;
        }
        const auto& seg = segments[segment];
        const long long i = offset++;
        // Folder rows count towards `rows`: entry 2000 is the folder "d0002" and entry 2001 the
        // file "d0002/f002001", so 1,000,000 rows hold 999,000 files.
        isDirectory = seg.withFolders && i % 1000 == 0;
        if (isDirectory) {
            path = fmt::format("{}/d{:04}", seg.folder, i / 1000);
        } else if (seg.withFolders) {
            path = fmt::format("{}/d{:04}/f{:06}", seg.folder, i / 1000, i);
        } else {
            path = fmt::format("{}/f{:03}", seg.folder, i);
        }
        values = draw(path, isDirectory, random);
    });
}

void GeneratedScan::writeHomeFiles(IndexStore& store, const std::string& scanId, const std::string& home,
                                   long long count, const HomeFiles& files) {
    static const char* categories[] = {"Apps", "SystemData", "DevCache", "Media", "Documents", "Other"};
    static const char* tops[] = {"Movies", "Library/Caches", "Documents", "Downloads", "Projects", "Music"};
    std::mt19937_64 random(42);
    std::uniform_int_distribution<long long> blocks(1, 4096);
    std::uniform_int_distribution<long long> moment(files.firstMillis, files.lastMillis);
    long long n = 0;
    insert(store, scanId, count, [&](std::string& path, bool&, Values& values) {
        // Top folder, extension, category and bundle come from bits of this one number, so
        // switching those options leaves later records' draws unchanged.
        const auto r = random();
        const std::string extension =
            files.extensions.empty() ? "" : files.extensions[(r >> 8) % files.extensions.size()];
        path = fmt::format("{}/{}/d{:04}/f{:07}{}", home, tops[r % 6], n / 1000, n, extension);
        ++n;
        // From 512 to 2,097,152 bytes.
        values.size = blocks(random) * 512;
        values.modifiedAt = dateText(moment(random));
        values.category = files.categories ? categories[(r >> 8) % 6] : "Other";
        if (files.bundleIds && (r >> 16) % 20 == 0)
            values.bundleId = fmt::format("com.bench.app{}", (r >> 24) % 45);
        // The remainder is 0 to 9, so 10 dates every file and 0 none. The date is drawn only for
        // chosen files, so changing the share shifts the draws that follow.
        if (static_cast<int>((r >> 32) % 10) < files.addedOutOfTen) values.addedAt = dateText(moment(random));
    });
}

long long GeneratedScan::recordCountFromEnvironment() {
    const char* text = std::getenv("VELMORA_MCP_BENCH_RECORDS");
    // Text without a leading number reads as 0 and, like zero or a negative count, gives the
    // default.
    return text != nullptr && std::atoll(text) > 0 ? std::atoll(text) : 1'000'000;
}

}  // namespace velmora
