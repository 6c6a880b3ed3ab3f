#include "Action/ReclaimSelectorCheck.hpp"

#include <vector>

#include <fmt/format.h>

#include "Apps/AppRollupStore.hpp"
#include "DevCaches/DevCacheDetectorCatalog.hpp"
#include "IndexStore/ScanReadiness.hpp"
#include "IndexStore/ScanRecordStore.hpp"

namespace velmora {

namespace {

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

}  // namespace

std::optional<std::string> ReclaimSelectorCheck::unknownDetector(const ReclaimSelector& selector) {
    if (selector.kind != ReclaimSelector::Kind::devCache) return std::nullopt;
    const auto known = DevCacheDetectorCatalog::knownNames();
    for (const auto& name : known) {
        if (name == selector.value) return std::nullopt;
    }
    return fmt::format("No detector is named \"{}\". The detectors are {}.", selector.value, listed(known));
}

std::optional<std::string> ReclaimSelectorCheck::unknownApp(IndexStore& store, const std::string& scanId,
                                                            const ReclaimSelector& selector) {
    if (selector.kind != ReclaimSelector::Kind::appBundle) return std::nullopt;
    if (!selector.value.empty() && !ScanRecordStore::records(store, scanId, selector.value).empty()) {
        return std::nullopt;
    }
    const std::string refused = fmt::format("Scan {} holds no application \"{}\".", scanId, selector.value);
    std::vector<std::string> known;
    for (const auto& rollup : AppRollupStore::appRollups(store, scanId)) known.push_back(rollup.bundleId);
    if (!known.empty()) return fmt::format("{} Its applications are {}.", refused, listed(known));
    if (!ScanReadiness::isClassified(store, scanId)) {
        return refused + " " + ScanReadiness::notClassifiedMessage(scanId);
    }
    return refused + " It holds no applications.";
}

}  // namespace velmora
