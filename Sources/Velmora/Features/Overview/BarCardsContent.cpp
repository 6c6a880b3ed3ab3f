/*
 * Turns app rollups and developer cache records into the bars of two cards, largest first. Apps
 * are ranked and cut to `topAppCount`, while cache records are first summed per detector and
 * safety tier and every detector keeps its bar. In both cards the first bar's total becomes the
 * scale, so sorting has to come before the scale is read. Both end in `finish`, which picks the
 * placeholder from the bars built so far.
 */
#include "Features/Overview/BarCardsContent.hpp"

#include <algorithm>
#include <numeric>

#include "Design/Formatting/Formatting.hpp"
#include "Design/Theme/Theme.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "Model/VisibleName.hpp"
#include "State/AppSourceSlice.hpp"

namespace velmora {

namespace {

// `confirm` leaves the switch and shares "warn" with any value outside the named tiers.
const char* tierColor(SafetyTier tier) {
    switch (tier) {
        case SafetyTier::autoTier:
            return "ok";
        case SafetyTier::confirm:
            break;
        case SafetyTier::destructive:
            return "danger";
    }
    return "warn";
}

// Call it after the last bar is added. The two flags are never both true, and a card that has bars
// shows neither, even while loading.
void finish(BarCardsContent::Card& card, bool loading) {
    card.showsSkeleton = card.bars.empty() && loading;
    card.showsEmpty = card.bars.empty() && !loading;
}

}  // namespace

std::int64_t BarCardsContent::DetectorTotals::sum() const {
    std::int64_t total = 0;
    for (const auto& [tier, bytes] : byTier) total += bytes;
    return total;
}

// A safety text that names no tier counts as `confirm`, so its bytes join that tier's total and
// colour.
SafetyTier BarCardsContent::tier(const std::string& safety) {
    return SafetyTiers::fromRaw(safety).value_or(SafetyTier::confirm);
}

// The map yields detectors in name order and the stable sort keeps that order for equal sums: a 5,
// b 9, c 5 comes out as b, a, c.
std::vector<BarCardsContent::DetectorTotals> BarCardsContent::totals(
    const std::vector<DevCacheRecord>& caches) {
    std::map<std::string, std::map<SafetyTier, std::int64_t>> byDetector;
    for (const auto& cache : caches) byDetector[cache.detectorName][tier(cache.safety)] += cache.sizeBytes;
    std::vector<DetectorTotals> totals;
    for (auto& [name, byTier] : byDetector) totals.push_back({name, std::move(byTier)});
    std::stable_sort(totals.begin(), totals.end(),
                     [](const auto& a, const auto& b) { return a.sum() > b.sum(); });
    return totals;
}

BarCardsContent::Card BarCardsContent::topApps(const std::vector<AppRollup>& apps, bool loading) {
    // Positions are sorted instead of the records, which leaves the input untouched and keeps each
    // app's place for its id. Sizes 10, 40, 40 give the order 1, 2, 0.
    std::vector<std::size_t> order(apps.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return apps[a].totalAllocSize > apps[b].totalAllocSize;
    });
    if (order.size() > topAppCount) order.resize(topAppCount);
    Card card;
    // Without apps the card keeps its default scale.
    if (!order.empty()) card.scale = static_cast<double>(apps[order.front()].totalAllocSize);
    for (const std::size_t index : order) {
        const AppRollup& app = apps[index];
        Bar bar;
        // The place in `apps` is unique even when two apps share a name or bundle id, but it
        // follows the input's order and so may differ between two lists.
        bar.id = std::to_string(index);
        // The name as a desktop file gave it, shown as every name is.
        bar.name = VisibleName::of(app.displayName);
        bar.seed = app.bundleId;
        bar.segments = barSegments(app);
        bar.valueText = formatBytes(app.totalAllocSize);
        bar.tooltip = bar.name + " \u00B7 " + bar.valueText;
        card.bars.push_back(std::move(bar));
    }
    finish(card, loading);
    return card;
}

BarCardsContent::Card BarCardsContent::devCaches(const std::vector<DevCacheRecord>& caches, bool loading) {
    const std::vector<DetectorTotals> detectors = totals(caches);
    Card card;
    if (!detectors.empty()) card.scale = static_cast<double>(detectors.front().sum());
    for (const auto& detector : detectors) {
        Bar bar;
        bar.id = detector.name;
        bar.name = DevCacheDetectorCatalog::displayName(detector.name);
        // Segments follow the fixed order of `allCases`, not their size, so tiers line up the same
        // way in every bar.
        for (const SafetyTier tier : SafetyTiers::allCases) {
            const auto found = detector.byTier.find(tier);
            // A tier without bytes adds no segment; a detector whose tiers are all empty still
            // gets a bar with its name and value.
            if (found == detector.byTier.end() || found->second <= 0) continue;
            bar.segments.push_back({std::string(SafetyTiers::rawValue(tier)),
                                    static_cast<double>(found->second), Theme::color(tierColor(tier)),
                                    tierOpacity});
        }
        bar.valueText = formatBytes(detector.sum());
        card.bars.push_back(std::move(bar));
    }
    finish(card, loading);
    return card;
}

}  // namespace velmora
