// Application cost and the developer-cache summary of the query facade,
// from the rollup and developer-cache rows the scan pipeline stored.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <nlohmann/json.hpp>

#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "Platform/UnicodeText.hpp"
#include "Query/IndexQuery.hpp"
#include "Query/QueryLimits.hpp"
#include "Query/StreamingTopPaths.hpp"

namespace velmora {

namespace {

// Caps the other applications offered by a lookup; the chosen one is not counted.
constexpr std::size_t maxCandidates = 10;
constexpr std::int64_t largestItemCount = 10;

std::string_view trimmedText(std::string_view text) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// Case folding does not depend on the locale and serves the whole-name comparison; the substring
// search uses lowered text instead.
icu::UnicodeString folded(std::string_view text) {
    return UnicodeText::unicode(text).foldCase();
}

icu::UnicodeString lowered(std::string_view text) {
    return UnicodeText::unicode(text).toLower(icu::Locale::getDefault());
}

// Turns a JSON number into a byte count, saturating instead of overflowing. The value must already
// be known to be a number, since get throws on other types.
std::int64_t bytesOf(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        // An unsigned value above the signed maximum would turn negative in the plain conversion
        // below, so it is capped first.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::numeric_limits<std::int64_t>::max())
            return std::numeric_limits<std::int64_t>::max();
        return value.get<std::int64_t>();
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) return 0;
    // Converting a double outside the integer range is undefined behaviour. The bound lies
    // slightly under 2^63, about 9.223e18, so whatever reaches the cast fits; 1.9 becomes 1.
    if (number >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (number <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(number);
}

ReclaimSafety safetyOf(const std::string& text) {
    if (text == "auto") return ReclaimSafety::auto_;
    if (text == "destructive") return ReclaimSafety::destructive;
    // Unknown text lands in the confirm tier, so an unrecognized value is never treated as
    // automatic.
    return ReclaimSafety::confirm;
}

}  // namespace

AppCost IndexQuery::appCost(const AppRollup& rollup) {
    AppCost cost{rollup.bundleId, rollup.displayName, rollup.totalAllocSize, {}};
    // The last argument turns parse exceptions off; bad JSON gives a discarded value, and the cost
    // keeps its total with an empty breakdown.
    const auto json = nlohmann::json::parse(rollup.breakdownJSON, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return cost;
    for (const auto& [source, value] : json.items()) {
        if (!value.is_number()) continue;
        const auto bytes = bytesOf(value);
        // Zero and negative amounts are dropped: {"a": 5, "b": 0, "c": "x"} yields the single
        // slice a with 5 bytes.
        if (bytes > 0) cost.breakdown.push_back({source, bytes});
    }
    std::sort(cost.breakdown.begin(), cost.breakdown.end(), [](const AppCostSlice& a, const AppCostSlice& b) {
        if (a.bytes != b.bytes) return a.bytes > b.bytes;
        return a.source < b.source;
    });
    return cost;
}

std::vector<AppRollup> IndexQuery::appRollups() const {
    return AppRollupStore::appRollups(*store_, scanId_);
}

std::vector<AppCost> IndexQuery::topApps(std::optional<std::int64_t> limit) const {
    // The rollups are not sorted here, so which applications count as the top ones depends on the
    // order the store returns.
    const auto rollups = appRollups();
    const auto count =
        std::min<std::size_t>(rollups.size(), static_cast<std::size_t>(QueryLimits::clamp(limit)));
    std::vector<AppCost> result;
    for (std::size_t i = 0; i < count; ++i) result.push_back(appCost(rollups[i]));
    return result;
}

AppCostLookup IndexQuery::appCost(std::string_view bundleIdOrName) const {
    const auto needle = trimmedText(bundleIdOrName);
    const auto rollups = appRollups();
    if (needle.empty()) return {};

    const auto foldedNeedle = folded(needle);
    const auto loweredNeedle = lowered(needle);
    const AppRollup* chosen = nullptr;
    // These pointers, like chosen, point into rollups, which must stay alive and unchanged until
    // the lookup is filled.
    std::vector<const AppRollup*> partial;
    for (const auto& rollup : rollups) {
        // The first whole match on id or name wins. The loop still runs to the end, because the
        // partial matches are needed for the candidates.
        if (!chosen &&
            (folded(rollup.bundleId) == foldedNeedle || folded(rollup.displayName) == foldedNeedle))
            chosen = &rollup;
        if (lowered(rollup.bundleId).indexOf(loweredNeedle) >= 0 ||
            lowered(rollup.displayName).indexOf(loweredNeedle) >= 0)
            partial.push_back(&rollup);
    }
    // Without a whole match, a lone partial match is taken as the answer. If the text occurs in
    // two applications, none is chosen and both are returned as candidates.
    if (!chosen && partial.size() == 1) chosen = partial.front();

    AppCostLookup lookup;
    for (const auto* rollup : partial) {
        if (lookup.candidates.size() == maxCandidates) break;
        // Skipping the chosen application happens after the size check but adds nothing to the
        // list, so it does not use up one of the ten places.
        if (chosen && rollup->bundleId == chosen->bundleId) continue;
        lookup.candidates.push_back(appCost(*rollup));
    }
    if (!chosen) return lookup;
    lookup.app = appCost(*chosen);
    for (auto& row :
         StreamingTopPaths::recordsForBundle(*store_, scanId_, chosen->bundleId, largestItemCount))
        lookup.largestItems.push_back(
            {std::move(row.path), row.allocSize, std::nullopt, std::nullopt, Category::apps});
    return lookup;
}

DevCacheSummary IndexQuery::devCacheSummary(std::optional<std::int64_t> limit) const {
    auto rows = DevCacheStore::devCaches(*store_, scanId_);
    DevCacheSummary summary;
    std::map<std::string, std::pair<std::int64_t, std::int64_t>> perDetector;
    for (const auto& row : rows) {
        // A detector seen for the first time starts with both numbers at zero, because the map
        // value-initializes new entries.
        auto& [bytes, count] = perDetector[row.detectorName];
        bytes += row.sizeBytes;
        count += 1;
        summary.totalBytes += row.sizeBytes;
        if (row.safety == "auto") summary.autoTierBytes += row.sizeBytes;
    }
    for (const auto& [detector, pair] : perDetector)
        summary.byDetector.push_back({detector, pair.first, pair.second});
    // The map delivers detectors in name order, and the stable sort keeps that order among equal
    // totals.
    std::stable_sort(
        summary.byDetector.begin(), summary.byDetector.end(),
        [](const DevCacheDetectorTotal& a, const DevCacheDetectorTotal& b) { return a.bytes > b.bytes; });
    std::sort(rows.begin(), rows.end(), [](const DevCacheRecord& a, const DevCacheRecord& b) {
        if (a.sizeBytes != b.sizeBytes) return a.sizeBytes > b.sizeBytes;
        return a.path < b.path;
    });
    // The limit shortens only the list of locations; the totals above already cover all rows.
    const auto count =
        std::min<std::size_t>(rows.size(), static_cast<std::size_t>(QueryLimits::clamp(limit)));
    for (std::size_t i = 0; i < count; ++i)
        summary.locations.push_back(
            {rows[i].detectorName, rows[i].path, rows[i].sizeBytes, safetyOf(rows[i].safety)});
    return summary;
}

}  // namespace velmora
