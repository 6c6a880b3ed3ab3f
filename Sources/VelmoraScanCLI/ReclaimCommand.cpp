// `velmora-scan reclaim`: builds a plan, confirms it by its tier, applies the
// protection list once more and runs it through the reclaim runner's action
// engine, which records the run in the undo log.
#include <algorithm>
#include <iostream>
#include <memory>

#include "Action/ActionEngine.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/ReclaimSelector.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "CleanCommands/OllamaRemoval.hpp"
#include "Explain/NeverReclaimedPaths.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Intelligence/Detectors/AgentLeftoverRecheck.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/UnusedEnvironment.hpp"
#include "Platform/ToolLocator.hpp"
#include "Protection/ProtectionStore.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {

bool hasFlag(const std::vector<std::string>& args, const std::string& flag) {
    return std::find(args.begin(), args.end(), flag) != args.end();
}

// Asks by tier; false when the user declined. Throws the usage error of a
// destructive plan without "--yes-destructive".
bool confirmed(const ReclaimPlan& plan, bool yes, bool yesDestructive) {
    switch (plan.tier()) {
        case PlanTier::auto_:
            return yes || VelmoraScanCLI::askConfirmation("Proceed with reclaim?");
        case PlanTier::requiresConfirmation:
            return yes || VelmoraScanCLI::askConfirmation("This includes items that need confirmation. Proceed?");
        case PlanTier::requiresConsequenceWarning:
            break;
    }
    std::cout << "DESTRUCTIVE WARNINGS:\n";
    for (const auto& line : VelmoraScanCLI::destructiveWarningLines(plan)) std::cout << line << "\n";
    std::cout << "\n";
    if (!yesDestructive) {
        throw VelmoraScanCLI::UsageError(
            "destructive plan: re-run with --yes-destructive to proceed (and --yes to bypass standard confirm)");
    }
    return yes || VelmoraScanCLI::askConfirmation("DESTRUCTIVE plan - final confirmation. Proceed?");
}

}  // namespace

void VelmoraScanCLI::runReclaim(const std::vector<std::string>& args) {
    const auto scanId = parseScanId(args);
    if (!scanId) throw UsageError("reclaim --scan-id <id> --include <selector>...");
    const auto db = parseDb(args);
    const bool yes = hasFlag(args, "--yes");
    const bool yesDestructive = hasFlag(args, "--yes-destructive");
    const ReclaimMode mode = hasFlag(args, "--permanent") ? ReclaimMode::permanent : ReclaimMode::trash;
    IndexStore store(db, IndexStore::MigrationPolicy::all);
    const auto selectors = parseIncludes(args);
    if (selectors.empty()) throw UsageError(ReclaimSelector::missingSelectorsMessage("reclaim"));
    requireScan(store, *scanId);

    std::vector<LeftOutPath> leftOut;
    const ReclaimPlan plan = buildPlan(store, *scanId, selectors, leftOut);
    if (!leftOut.empty()) {
        for (const auto& line : leftOutLines(leftOut)) std::cout << line << "\n";
    }
    if (!plan.protectedItems.empty()) {
        std::cout << "Protected: " << plan.protectedItems.size() << " item(s) left out (Settings > Protected)\n";
    }
    if (plan.items.empty()) {
        std::cout << "Plan is empty - nothing to reclaim.\n";
        return;
    }
    std::cout << planHeader(plan)
              << "Mode:    " << (mode == ReclaimMode::permanent ? "PERMANENT (no Trash)" : "trash") << "\n\n";
    if (!confirmed(plan, yes, yesDestructive)) {
        std::cout << "Aborted.\n";
        return;
    }

    const auto runner = ReclaimRunner::system(store, mode);

    // Protections added while the question waited still count.
    const ReclaimPlan fresh = plan.applyingProtection(ProtectionStore(store).loadForPlanning());
    if (fresh.protectedItems.size() > plan.protectedItems.size()) {
        std::cout << "Protected since the plan was built: " << fresh.protectedItems.size() - plan.protectedItems.size()
                  << " item(s) left out\n";
    }
    if (fresh.items.empty()) {
        std::cout << "Nothing left to reclaim.\n";
        return;
    }

    const ReclaimResult result = runner->executeReviewed(fresh);
    std::cout << "Reclaimed: " << ByteUnits::format(result.totalReclaimedBytes(), " ") << " across "
              << result.succeededItems.size() << " items\n";
    if (!result.failedItems.empty()) {
        std::cout << "Failures:  " << result.failedItems.size() << "\n";
        for (const auto& failure : result.failedItems) {
            std::cout << "  - " << failure.item.filePath().value_or(failure.item.path) << ": "
                      << failure.errorDescription << "\n";
        }
    }
}

}  // namespace velmora
