// `velmora-scan preview`: builds a plan and shows it, the chosen paths that
// are never reclaimed, its withheld items and its consequence warnings.
// Nothing is written and nothing is asked.
#include <iostream>

#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimSelector.hpp"
#include "Explain/NeverReclaimedPaths.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

void VelmoraScanCLI::runPreview(const std::vector<std::string>& args) {
    const auto scanId = parseScanId(args);
    if (!scanId) throw UsageError("preview --scan-id <id> [--include <selector>]...");
    IndexStore store(parseDb(args), IndexStore::MigrationPolicy::all);
    const auto selectors = parseIncludes(args);
    if (selectors.empty()) throw UsageError(ReclaimSelector::missingSelectorsMessage("preview"));
    requireScan(store, *scanId);

    std::vector<LeftOutPath> leftOut;
    const ReclaimPlan plan = buildPlan(store, *scanId, selectors, leftOut);
    std::cout << planHeader(plan) << "\n";
    for (const auto& item : plan.items) {
        std::cout << "  [" << rawValue(item.safety) << "] " << ByteUnits::format(item.sizeBytes, " ") << "  "
                  << item.filePath().value_or(item.path) << "\n";
    }
    if (!leftOut.empty()) {
        std::cout << "\n";
        for (const auto& line : leftOutLines(leftOut)) std::cout << line << "\n";
    }
    if (!plan.protectedItems.empty()) {
        std::cout << "\nProtected, left out: " << plan.protectedItems.size() << "\n";
        for (const auto& held : plan.protectedItems) {
            std::cout << "  [protected] " << held.reason << ": " << held.item.filePath().value_or(held.item.path)
                      << "\n";
        }
    }
    if (plan.tier() == PlanTier::requiresConsequenceWarning) {
        std::cout << "\nDESTRUCTIVE WARNINGS:\n";
        for (const auto& line : destructiveWarningLines(plan)) std::cout << line << "\n";
    }
}

}  // namespace velmora
