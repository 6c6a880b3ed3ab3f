/*
 * Looks each item's path up in the map of measured bytes. Without an entry a succeeded item counts
 * its planned size, a failed one nothing.
 */
#include "Model/FreedBytes.hpp"

namespace velmora {

int64_t FreedBytes::of(const ReclaimPlanItem& item, const ByPath& freed) {
    const auto found = freed.find(item.path);
    return found == freed.end() ? item.sizeBytes : found->second;
}

int64_t FreedBytes::ofFailures(const std::vector<ReclaimItemFailure>& failed, const ByPath& freed) {
    int64_t total = 0;
    for (const auto& failure : failed) {
        const auto found = freed.find(failure.item.path);
        if (found != freed.end()) total += found->second;
    }
    return total;
}

int64_t FreedBytes::total(const std::vector<ReclaimPlanItem>& succeeded,
                          const std::vector<ReclaimItemFailure>& failed, const ByPath& freed) {
    // A failed item with an entry of 30 and a succeeded one planned at 100 without an entry total
    // 130.
    int64_t total = ofFailures(failed, freed);
    for (const auto& item : succeeded) total += of(item, freed);
    return total;
}

}  // namespace velmora
