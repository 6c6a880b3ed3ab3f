/*
 * Checks how developer cache rows turn into a listing that is sorted by size, summed, and grouped
 * by safety text. Hand-built rows go straight to `DevCacheListing::of`, so ordering and totals are
 * tested without a database. The fixture case writes rows through `DevCacheStore` and loads them
 * again by scan id with `forScan`.
 */
#include <gtest/gtest.h>

#include "DevCaches/DevCacheStore.hpp"
#include "Model/CleanCommand.hpp"
#include "Query/DevCacheListing.hpp"
#include "QueryFixture.hpp"

namespace velmora {
namespace {

DevCacheRecord row(const std::string& detector, const std::string& path, std::int64_t bytes,
                   const std::string& safety, const std::string& scan = "scan-A") {
    DevCacheRecord r;
    r.scanId = scan;
    r.detectorName = detector;
    r.path = path;
    r.sizeBytes = bytes;
    r.safety = safety;
    r.cleanCommandJSON = CleanCommand::removeDirectory().jsonText();
    return r;
}

std::vector<std::string> paths(const DevCacheListing& listing) {
    std::vector<std::string> out;
    for (const auto& r : listing.rows) out.push_back(r.path);
    return out;
}

TEST(DevCacheListing, EmptyRowsGiveAnEmptyListing) {
    EXPECT_EQ(DevCacheListing::of({}), DevCacheListing{});
}

// The total is 5000 + 5000 + 10 + 7000 + 20 + 1 = 17031, and the auto tier adds npm and cargo to
// 5001. Known tiers come first in their fixed order, whatever their size; texts that match no tier
// follow as groups of their own, and such a text ranks 9.
TEST(DevCacheListing, RowsLargestFirstEqualSizesByPathTiersInTierOrder) {
    const auto listing = DevCacheListing::of({
        row("Xcode", "/b", 5000, "destructive"),
        row("npm", "/a", 5000, "auto"),
        row("odd", "/z", 10, "Weird"),
        row("pip", "/c", 7000, "confirm"),
        row("odd", "/y", 20, "Auto"),  // letter case matters: not the auto tier
        row("cargo", "/d", 1, "auto"),
    });
    EXPECT_EQ(paths(listing), (std::vector<std::string>{"/c", "/a", "/b", "/y", "/z", "/d"}));
    EXPECT_EQ(listing.totalBytes, 17031);
    EXPECT_EQ(listing.byTier, (std::vector<DevCacheTierTotal>{{"auto", 2, 5001},
                                                            {"confirm", 1, 7000},
                                                            {"destructive", 1, 5000},
                                                            {"Auto", 1, 20},
                                                            {"Weird", 1, 10}}));
    EXPECT_EQ(DevCacheListing::tierOrder("auto"), 0);
    EXPECT_EQ(DevCacheListing::tierOrder("destructive"), 2);
    EXPECT_EQ(DevCacheListing::tierOrder(""), 9);
}

class DevCacheListingStore : public test::QueryFixture {};

// The scan-B row is larger than both others, so a leak across scans would put it first and raise
// the total from 1200 to 6200.
TEST_F(DevCacheListingStore, ReadsOnlyTheScansStoredRows) {
    DevCacheStore::write(*store, row("npm", "/h/.npm", 300, "auto"));
    DevCacheStore::write(*store, row("gradle", "/h/.gradle", 900, "confirm"));
    DevCacheStore::write(*store, row("npm", "/other/.npm", 5000, "auto", "scan-B"));
    const auto listing = DevCacheListing::forScan(*store, "scan-A");
    EXPECT_EQ(paths(listing), (std::vector<std::string>{"/h/.gradle", "/h/.npm"}));
    EXPECT_EQ(listing.totalBytes, 1200);
    // The size is asserted first because the next line indexes into the vector. The auto tier
    // leads with 300 bytes although confirm holds 900.
    ASSERT_EQ(listing.byTier.size(), 2u);
    EXPECT_EQ(listing.byTier[0].safety, "auto");
    EXPECT_TRUE(DevCacheListing::forScan(*store, "none").rows.empty());
}

}  // namespace
}  // namespace velmora
