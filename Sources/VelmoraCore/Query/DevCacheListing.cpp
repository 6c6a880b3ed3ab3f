/*
 * Sorts the rows, sums the grand total and the tier totals in one pass, then puts the tiers in
 * order. Loading by scan only feeds stored rows into the same builder, so both ways give the same
 * shape.
 */
#include "Query/DevCacheListing.hpp"

#include <algorithm>
#include <map>

#include "DevCaches/DevCacheStore.hpp"

namespace velmora {

// The match is exact, so "Auto" ranks 9 like any unknown text.
int DevCacheListing::tierOrder(std::string_view safety) {
    if (safety == "auto") return 0;
    if (safety == "confirm") return 1;
    if (safety == "destructive") return 2;
    return 9;
}

DevCacheListing DevCacheListing::of(std::vector<DevCacheRecord> rows) {
    DevCacheListing listing;
    std::stable_sort(rows.begin(), rows.end(), [](const DevCacheRecord& a, const DevCacheRecord& b) {
        if (a.sizeBytes != b.sizeBytes) return a.sizeBytes > b.sizeBytes;
        return a.path < b.path;
    });
    std::map<std::string, DevCacheTierTotal> tiers;
    for (const auto& row : rows) {
        listing.totalBytes += row.sizeBytes;
        // The first row of a tier creates its entry with zero counts. Two "auto" rows of 5 and 3
        // bytes end as count 2, bytes 8.
        auto& tier = tiers[row.safety];
        tier.safety = row.safety;
        tier.count += 1;
        tier.bytes += row.sizeBytes;
    }
    // The map gives tier texts in ascending order; the stable sort keeps it among unknown tiers.
    for (auto& [safety, tier] : tiers) listing.byTier.push_back(std::move(tier));
    std::stable_sort(listing.byTier.begin(), listing.byTier.end(),
                     [](const DevCacheTierTotal& a, const DevCacheTierTotal& b) {
                         return tierOrder(a.safety) < tierOrder(b.safety);
                     });
    // Moved last, because the loop above still reads the rows.
    listing.rows = std::move(rows);
    return listing;
}

DevCacheListing DevCacheListing::forScan(IndexStore& store, const std::string& scanId) {
    return of(DevCacheStore::devCaches(store, scanId));
}

}  // namespace velmora
