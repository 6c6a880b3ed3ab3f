/*
 * Finds the path selectors that a scan has no entry for and words the message that lists them.
 * notInScan() turns each selector into a plain path with path(), then looks that path up in the
 * store.
 */
#include "Action/PathSelectorScope.hpp"

#include "IndexStore/ScanHardLinks.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Model/ReclaimPlanItem.hpp"
#include "Model/VisibleName.hpp"

namespace velmora {

// Borrows the plan item's own URL reading, so a selector and an item name the same path; a value
// it cannot read is used unchanged.
std::string PathSelectorScope::path(const ReclaimSelector& selector) {
    ReclaimPlanItem asURL;
    asURL.path = selector.value;
    return asURL.filePath().value_or(selector.value);
}

std::vector<std::string> PathSelectorScope::notInScan(IndexStore& store, const std::string& scanId,
                                                      const std::vector<ReclaimSelector>& selectors) {
    std::vector<std::string> missing;
    for (const auto& selector : selectors) {
        if (selector.kind != ReclaimSelector::Kind::path) continue;
        const std::string named = path(selector);
        if (ScanRecordStore::indexedSize(store, scanId, named)) continue;
        // A further name of a hard-linked file counts as known although the first lookup found
        // nothing for it.
        if (ScanHardLinks::isExtraName(store, scanId, named)) continue;
        missing.push_back(named);
    }
    return missing;
}

std::string PathSelectorScope::message(const std::string& scanId, const std::vector<std::string>& paths) {
    std::string joined;
    // The paths are the caller's, shown as every name is.
    for (const auto& p : paths) joined += (joined.empty() ? "" : ", ") + VisibleName::of(p);
    return "These paths are not in scan " + scanId + ": " + joined +
           ". path: selectors must name a file or folder the scan indexed";
}

}  // namespace velmora
