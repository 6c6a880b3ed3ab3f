// `velmora-scan reclaim`: builds a plan, confirms it by its tier (naming the
// items a tool cleans, which do not go to the Trash), applies the protection
// list once more and runs it through the reclaim runner's action engine,
// which records the run in the undo log before its first item and after
// each one. SIGINT, SIGTERM and SIGHUP let the item at hand finish and end
// the run with its record; a run in which an item failed exits 1.
#include <iostream>
#include <memory>
#include <optional>
#include <stop_token>

#include <fmt/format.h>

#include "Action/ActionEngine.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/ReclaimSelector.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "CleanCommands/OllamaRemoval.hpp"
#include "CommandOptions.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Intelligence/Detectors/AgentLeftoverRecheck.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/UnusedEnvironment.hpp"
#include "Platform/TerminationSignals.hpp"
#include "Platform/ToolLocator.hpp"
#include "Protection/ProtectionStore.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {

// Items cleaned by their own tool's command: they do not go to the Trash
// and cannot be put back, so the confirmation names them.
std::vector<const ReclaimPlanItem*> toolItems(const ReclaimPlan& plan) {
    std::vector<const ReclaimPlanItem*> items;
    for (const auto& item : plan.items) {
        if (item.cleanCommand.kind == CleanCommand::Kind::shellCommand) items.push_back(&item);
    }
    return items;
}

std::string commandText(const CleanCommand& command) {
    std::string text = ToolLocator::toolName(command.executable);
    for (const auto& arg : command.args) text += " " + arg;
    return text;
}

// The Mode line, and the items a tool cleans when there are any.
std::vector<std::string> modeLines(const ReclaimPlan& plan, ReclaimMode mode) {
    const std::string how = mode == ReclaimMode::permanent ? "PERMANENT (no Trash)" : "trash";
    const auto byTool = toolItems(plan);
    if (byTool.empty()) return {"Mode:    " + how};
    const std::size_t moved = plan.items.size() - byTool.size();
    std::vector<std::string> lines;
    if (moved == 0) {
        lines.push_back("Mode:    every item is cleaned by its own tool (no Trash; it cannot be put back):");
    } else {
        lines.push_back(
            fmt::format("Mode:    {} for {} item(s); {} item(s) cleaned by their own tool instead (no "
                        "Trash; they cannot be put back):",
                        how, moved, byTool.size()));
    }
    for (const auto* item : byTool) {
        lines.push_back(
            fmt::format("  {}: {}", item->filePath().value_or(item->path), commandText(item->cleanCommand)));
    }
    return lines;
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
    const auto options = CommandOptions::parse(
        "reclaim", args, CommandOptions::planSpec({"--permanent", "--yes", "--yes-destructive"}));
    const std::string scanId =
        requireScanId("reclaim", options, "reclaim --scan-id <id> --include <selector>...");
    const auto selectors = parseIncludes("reclaim", options.all("--include"));
    if (selectors.empty()) throw UsageError(ReclaimSelector::missingSelectorsMessage("reclaim"));
    const bool yes = options.has("--yes");
    const bool yesDestructive = options.has("--yes-destructive");
    const ReclaimMode mode = options.has("--permanent") ? ReclaimMode::permanent : ReclaimMode::trash;
    IndexStore store(parseDb(options), IndexStore::MigrationPolicy::all);
    requireScan(store, scanId);

    const CheckedPlan checked = buildPlan(store, scanId, selectors);
    const ReclaimPlan& plan = checked.plan;
    if (!checked.leftOut.empty()) {
        for (const auto& line : leftOutLines(checked.leftOut)) std::cout << line << "\n";
    }
    if (!checked.unavailable.empty()) {
        for (const auto& line : unavailableLines(checked)) std::cout << line << "\n";
    }
    if (!checked.covered.empty()) {
        std::cout << "Taken along by another item, counted once: " << checked.covered.size() << "\n";
    }
    if (!plan.protectedItems.empty()) {
        std::cout << "Protected: " << plan.protectedItems.size() << " item(s) left out (Settings > Protected)\n";
    }
    if (plan.items.empty()) {
        std::cout << "Plan is empty - nothing to reclaim.\n";
        return;
    }
    std::cout << planHeader(plan);
    for (const auto& line : modeLines(plan, mode)) std::cout << line << "\n";
    std::cout << "\n";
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

    // A signal lets the item at hand finish; the run is recorded as it stood.
    std::optional<int> signal;
    ReclaimResult result;
    {
        std::stop_source stopper;
        TerminationSignals signals([&stopper](int) { stopper.request_stop(); });
        result = runner->executeReviewed(fresh, stopper.get_token());
        signal = signals.caught();
    }
    std::cout << "Reclaimed: " << ByteUnits::format(result.totalReclaimedBytes(), " ") << " across "
              << result.succeededItems.size() << " items\n";
    if (!result.failedItems.empty()) {
        std::cout << "Failures:  " << result.failedItems.size() << "\n";
        for (const auto& failure : result.failedItems) {
            std::cout << "  - " << failure.item.filePath().value_or(failure.item.path) << ": "
                      << failure.errorDescription << "\n";
        }
    }
    if (result.interrupted()) {
        const std::string rest = fmt::format(
            "{} item(s) were not run; `velmora-scan history` lists what moved.", result.notRunItems.size());
        if (signal)
            throw Interrupted(*signal, "interrupted: the reclaim stopped after the item at hand; " + rest);
        throw std::runtime_error("The run could no longer be recorded in the index, so it stopped: " + rest);
    }
    if (!result.failedItems.empty()) {
        throw std::runtime_error(fmt::format("{} of {} items could not be reclaimed.",
                                             result.failedItems.size(), fresh.items.size()));
    }
}

}  // namespace velmora
