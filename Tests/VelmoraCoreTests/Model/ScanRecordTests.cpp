/*
 * Checks the record stored for each scanned file: its JSON form, its equality and hash, and how it
 * is built from an entry of the file walk. Optional fields are left out of the JSON when unset,
 * and the other keys are required on reading.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unordered_set>

#include "Model/ScanRecord.hpp"
#include "ScanEngine/ScanEngine.hpp"

namespace velmora {
namespace {

// Leaves the optional fields unset, so tests can add them one by one. Each call gives an equal
// record.
ScanRecord sample() {
    ScanRecord r;
    r.path = "/Users/a/file.txt";
    r.fileResourceIdentifier = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    r.size = 10;
    r.allocSize = 4096;
    r.linkCount = 1;
    // The second argument is in nanoseconds: 123000000 appears as ".123" in the JSON date.
    r.modifiedAt = dateFromUnix(1700000000, 123000000);
    r.isRegularFile = true;
    r.scanId = "S";
    return r;
}

TEST(ScanRecord, JsonLeavesOutAbsentOptionalsAndRoundTrips) {
    const auto record = sample();
    const nlohmann::json json = record;
    // An unset field must be absent, not written as null.
    for (const auto* key : {"id", "addedAt", "category", "bundleId", "lensTags"})
        EXPECT_FALSE(json.contains(key));
    EXPECT_EQ(json.at("modifiedAt"), "2023-11-14 22:13:20.123");
    EXPECT_EQ(json.get<ScanRecord>(), record);

    auto full = record;
    full.id = 7;
    full.addedAt = dateFromUnix(1600000000, 0);
    full.category = "Documents";
    full.bundleId = "com.example";
    full.lensTags = "t";
    // With each optional filled in, a field forgotten in either direction would break the
    // equality.
    EXPECT_EQ(nlohmann::json(full).get<ScanRecord>(), full);
}

TEST(ScanRecord, DecodingNeedsTheRequiredKeysWithTheirTypes) {
    nlohmann::json json = sample();
    // On reading, null counts the same as a missing optional key.
    json["category"] = nullptr;
    EXPECT_EQ(json.get<ScanRecord>(), sample());
    auto missing = json;
    missing.erase("linkCount");
    EXPECT_THROW(missing.get<ScanRecord>(), nlohmann::json::exception);
    auto mistyped = json;
    // A wrong type throws rather than being converted.
    mistyped["isDirectory"] = "no";
    EXPECT_THROW(mistyped.get<ScanRecord>(), nlohmann::json::exception);
}

TEST(ScanRecord, EqualityAndHashCoverTheId) {
    auto a = sample();
    auto b = a;
    b.id = 1;
    EXPECT_NE(a, b);
    // The third element equals the first and must hash alike to be dropped, which leaves two.
    std::unordered_set<ScanRecord, ScanRecordHash> set{a, b, sample()};
    EXPECT_EQ(set.size(), 2u);
}

TEST(ScanRecord, MadeFromAWalkerEntry) {
    FileEnumeratorEntry entry;
    entry.path = "/x/y";
    entry.size = 5;
    entry.allocSize = 4096;
    entry.linkCount = 2;
    entry.mayShareBlocks = true;
    entry.addedAt = dateFromUnix(1, 0);
    entry.isRegularFile = true;
    entry.fileResourceIdentifier = {9};
    entry.volumeIdentifier = std::array<std::uint8_t, 8>{1};
    // The entry is moved from, so the checks below compare with literals instead of reading it
    // again.
    const auto record = ScanEngine::makeRecord(std::move(entry), "scan");
    EXPECT_EQ(record.path, "/x/y");
    // The entry has no modification date, and the record's date is not optional, so a fixed
    // far-past date stands for "unknown".
    EXPECT_EQ(record.modifiedAt, distantPast());
    EXPECT_EQ(record.addedAt, dateFromUnix(1, 0));
    EXPECT_EQ(record.linkCount, 2);
    EXPECT_TRUE(record.mayShareBlocks);
    EXPECT_EQ(record.scanId, "scan");
    // These are not known from the walk and stay unset.
    EXPECT_FALSE(record.id || record.category || record.bundleId || record.lensTags);
}

}  // namespace
}  // namespace velmora
