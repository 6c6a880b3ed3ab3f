/*
 * Checks selectors against the names that are known and builds a refusal sentence for one that
 * names nothing. Detector names are compared with the catalogue first and, in firstRefusal(), with
 * the scan's own rows; applications are looked up in the scan's records. An empty result means
 * there is no objection, which is also the answer for selector kinds a check does not cover.
 */
#include "Action/ReclaimSelectorCheck.hpp"

#include <set>
#include <vector>

#include <fmt/format.h>

#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "DevCaches/DevCacheStore.hpp"
#include "IndexStore/ScanReadiness.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

namespace {

// With 23 names the first 20 are joined by commas and " and 3 more" follows; with exactly 20 there
// is no such ending.
std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size() && i < ReclaimSelectorCheck::namesShown; ++i) {
        text += (i ? ", " : "") + names[i];
    }
    if (names.size() > ReclaimSelectorCheck::namesShown) {
        text += fmt::format(" and {} more", names.size() - ReclaimSelectorCheck::namesShown);
    }
    return text;
}

// The detectors the scan holds developer-cache rows of.
std::set<std::string> detectorsWithRows(IndexStore& store, const std::string& scanId) {
    std::set<std::string> names;
    for (const auto& row : DevCacheStore::devCaches(store, scanId)) names.insert(row.detectorName);
    return names;
}

}  // namespace

// Looks only at the catalogue, so it also refuses a name that just the scan's rows know;
// firstRefusal() makes that exception.
std::optional<std::string> ReclaimSelectorCheck::unknownDetector(const ReclaimSelector& selector) {
    if (selector.kind != ReclaimSelector::Kind::devCache) return std::nullopt;
    const auto known = DevCacheDetectorCatalog::knownNames();
    for (const auto& name : known) {
        if (name == selector.value) return std::nullopt;
    }
    return fmt::format("No detector is named \"{}\". The detectors are {}.", VisibleName::of(selector.value),
                       listed(known));
}

std::optional<std::string> ReclaimSelectorCheck::unknownApp(IndexStore& store, const std::string& scanId,
                                                            const ReclaimSelector& selector) {
    if (selector.kind != ReclaimSelector::Kind::appBundle) return std::nullopt;
    // An empty id skips the lookup and is refused; for any other, one record in the scan is
    // enough.
    if (!selector.value.empty() && !ScanRecordStore::records(store, scanId, selector.value).empty()) {
        return std::nullopt;
    }
    const std::string refused = fmt::format("Scan {} holds no application \"{}\".", VisibleName::of(scanId),
                                            VisibleName::of(selector.value));
    std::vector<std::string> known;
    for (const auto& rollup : AppRollupStore::appRollups(store, scanId))
        known.push_back(VisibleName::of(rollup.bundleId));
    if (!known.empty()) return fmt::format("{} Its applications are {}.", refused, listed(known));
    // No rollups can also mean that the scan is not classified yet, so this is asked before saying
    // that it holds no applications.
    if (!ScanReadiness::isClassified(store, scanId)) {
        return refused + " " + ScanReadiness::notClassifiedMessage(scanId);
    }
    return refused + " It holds no applications.";
}

std::optional<std::string> ReclaimSelectorCheck::firstRefusal(IndexStore& store, const std::string& scanId,
                                                              const std::vector<ReclaimSelector>& selectors) {
    // Filled when a detector name first misses the catalogue and then reused, so the rows are read
    // at most once per call, and not at all when each name is in the catalogue.
    std::optional<std::set<std::string>> withRows;
    for (const auto& selector : selectors) {
        if (auto refusal = unknownDetector(selector)) {
            if (!withRows) withRows = detectorsWithRows(store, scanId);
            if (!withRows->contains(selector.value)) return refusal;
            continue;
        }
        // Refusals follow the order of the selectors: the first one that names nothing decides,
        // and later ones are not looked at.
        if (auto refusal = unknownApp(store, scanId, selector)) return refusal;
    }
    return std::nullopt;
}

}  // namespace velmora
