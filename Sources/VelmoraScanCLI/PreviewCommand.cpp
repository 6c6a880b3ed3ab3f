// `velmora-scan preview`: builds a plan and shows it, the items it takes
// along inside others, the items whose tool is missing, the chosen paths
// that are never reclaimed, its withheld items and its consequence warnings.
// Nothing is written and nothing is asked.
#include <iostream>

#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimPlan.hpp"
#include "Action/ReclaimSelector.hpp"
#include "CommandOptions.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/VisibleName.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {

// Puts a blank line ahead of the block even when there are no lines, so runPreview tests each list
// for emptiness before calling it.
void printBlock(const std::vector<std::string>& lines) {
    std::cout << "\n";
    for (const auto& line : lines) std::cout << line << "\n";
}

}  // namespace

// Shared with reclaim, whose question lists its items through this method, so a change in wording
// shows in both commands. The path shown is filePath() when it has a value, otherwise the item's
// plain path.
std::string VelmoraScanCLI::planItemLine(const ReclaimPlanItem& item) {
    std::string line = "  [" + std::string(rawValue(item.safety)) + "] " +
                       ByteUnits::format(item.sizeBytes, " ") + "  " +
                       VisibleName::of(item.filePath().value_or(item.path));
    // Removing this name frees none of a file that keeps another one.
    if (item.keptByOtherNames > 0)
        line += "  (not counted: " + ByteUnits::format(item.keptByOtherNames, " ") +
                " kept by other names outside the plan)";
    return line;
}

// Gives an empty list when nothing was repeated; reclaim relies on that and loops over the result
// without a test.
std::vector<std::string> VelmoraScanCLI::repeatedLines(const CheckedPlan& checked) {
    std::vector<std::string> lines;
    for (const auto& path : checked.repeated) {
        lines.push_back("Chosen more than once, planned once: " + VisibleName::of(path));
    }
    return lines;
}

void VelmoraScanCLI::runPreview(const std::vector<std::string>& args) {
    const auto options = CommandOptions::parse("preview", args, CommandOptions::planSpec({}));
    const std::string scanId =
        requireScanId("preview", options, "preview --scan-id <id> [--include <selector>]...");
    const auto selectors = parseIncludes("preview", options.all("--include"));
    // Thrown before the index is opened, so a command line without selectors touches no database.
    if (selectors.empty()) throw UsageError(ReclaimSelector::missingSelectorsMessage("preview"));
    // settledDb runs first, as an argument, and has closed its own writable store by the time this
    // read-only one opens.
    IndexStore store(settledDb(options), IndexStore::MigrationPolicy::all, IndexStore::Access::readOnly);
    // The result is dropped on purpose of showing the plan anyway: an unfinished scan only brings
    // a warning on stderr here, while reclaim keeps the result and demands "--yes".
    requireScan(store, scanId);
    checkSelectors("preview", store, scanId, selectors);

    const CheckedPlan checked = buildPlan(store, scanId, selectors, NeverReclaimedPaths::forStore(store));
    // A reference into checked, which therefore has to live as long as the plan is used.
    const ReclaimPlan& plan = checked.plan;
    std::cout << planHeader(plan) << "\n";
    for (const auto& item : plan.items) std::cout << planItemLine(item) << "\n";
    if (!checked.repeated.empty()) printBlock(repeatedLines(checked));
    if (!checked.covered.empty()) printBlock(coveredLines(checked.covered));
    if (!checked.unavailable.empty()) printBlock(unavailableLines(checked));
    if (!checked.leftOut.empty()) printBlock(leftOutLines(checked.leftOut));
    // Withheld items are named with their reasons here; reclaim prints only their number.
    if (!plan.protectedItems.empty()) {
        std::cout << "\nProtected, left out: " << plan.protectedItems.size() << "\n";
        for (const auto& held : plan.protectedItems) {
            std::cout << "  [protected] " << held.reason << ": "
                      << VisibleName::of(held.item.filePath().value_or(held.item.path)) << "\n";
        }
    }
    if (plan.tier() == PlanTier::requiresConsequenceWarning) {
        std::cout << "\nDESTRUCTIVE WARNINGS:\n";
        for (const auto& line : destructiveWarningLines(plan)) std::cout << line << "\n";
    }
}

}  // namespace velmora
