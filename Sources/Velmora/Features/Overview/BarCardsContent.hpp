// The Overview's two bar cards worked out from the scan: "Top apps" (the
// seven largest applications, each bar split by where its bytes lie) and
// "Dev caches" (one bar per detector, split by safety tier: auto, confirm,
// destructive; any other safety text counts as confirm).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Design/Components/BarSegment.hpp"
#include "Design/Components/SafetyTier.hpp"
#include "Model/AppRollup.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora {

struct BarCardsContent {
    struct Bar {
        std::string id;
        std::string name;
        // What the app's initial tile is coloured by.
        std::string seed;
        std::vector<BarSegment> segments;
        std::string valueText;
        std::string tooltip;
    };
    struct Card {
        std::vector<Bar> bars;
        // The value that fills a whole track; 1 without bars.
        double scale = 1;
        bool showsSkeleton = false;
        bool showsEmpty = false;
    };
    struct DetectorTotals {
        std::string name;
        std::map<SafetyTier, std::int64_t> byTier;
        std::int64_t sum() const;
    };

    static constexpr std::size_t topAppCount = 7;
    static constexpr double tierOpacity = 0.85;

    // The tier a developer-cache row counts under.
    static SafetyTier tier(const std::string& safety);
    // Every detector with a row, largest sum first (equal sums by name).
    static std::vector<DetectorTotals> totals(const std::vector<DevCacheRecord>& caches);
    // The seven largest apps (equal sizes keep their order); the index of each
    // bar's rollup in `apps` is its id.
    static Card topApps(const std::vector<AppRollup>& apps, bool loading);
    static Card devCaches(const std::vector<DevCacheRecord>& caches, bool loading);
};

}  // namespace velmora
