// `velmora-scan reclaim`: builds a plan, confirms it by its tier (naming the
// items a tool cleans, which do not go to the Trash, and saying that a
// permanent run deletes the others; without a question such a deletion
// needs "--yes-destructive"), applies the protection
// list once more and runs it through the reclaim runner, which records the
// run in the undo log before its first item and as each one finishes, and
// then updates the index with what moved. SIGINT, SIGTERM and SIGHUP let the
// item at hand finish and end the run with its record and exit 130; a run in
// which an item failed exits 1.
#include <iostream>
#include <memory>
#include <optional>
#include <stop_token>

#include <fmt/format.h>

#include "Action/ActionEngine.hpp"
#include "Action/NeverReclaimedPaths.hpp"
#include "Action/ReclaimPlanBuilder.hpp"
#include "Action/ReclaimRunError.hpp"
#include "Action/ReclaimRunner.hpp"
#include "Action/ReclaimSelector.hpp"
#include "Action/SQLiteUndoLogStore.hpp"
#include "Action/ToolCleanedWording.hpp"
#include "CleanCommands/CleanCommandExecutor.hpp"
#include "CleanCommands/OllamaRemoval.hpp"
#include "CommandOptions.hpp"
#include "DevCaches/Detectors/AgentLeftoverRecheck.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Model/VisibleName.hpp"
#include "Platform/TerminationSignals.hpp"
#include "Protection/ProtectionStore.hpp"
#include "Trash/SystemTrashClient.hpp"
#include "UnusedServices/UnusedEnvironment.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

namespace {

// The Mode line, and the items a tool cleans when there are any: they do not
// go to the Trash and cannot be put back, so the confirmation names them.
std::vector<std::string> modeLines(const ReclaimPlan& plan, ReclaimMode mode) {
    const std::string how = mode == ReclaimMode::permanent ? "PERMANENT (no Trash)" : "trash";
    const auto byTool = ToolCleanedWording::items(plan);
    if (byTool.empty()) return {"Mode:    " + how};
    const std::size_t moved = plan.items.size() - byTool.size();
    std::vector<std::string> lines;
    if (moved == 0) {
        lines.push_back("Mode:    " + ToolCleanedWording::everyItem() + ":");
    } else {
        lines.push_back(fmt::format("Mode:    {} for {} item(s); {}:", how, moved,
                                    ToolCleanedWording::someItems(byTool.size())));
    }
    for (const auto* item : byTool) {
        lines.push_back(fmt::format("  {}: {}", VisibleName::of(item->filePath().value_or(item->path)),
                                    VisibleName::of(ToolCleanedWording::commandText(item->cleanCommand))));
        if (auto note = ToolCleanedWording::volumesNote(item->cleanCommand)) lines.push_back("    " + *note);
    }
    return lines;
}

// How many items the question lists before "and N more".
constexpr std::size_t kItemsListed = 20;

using Answer = VelmoraScanCLI::Answer;

// The question, after the items it is about.
Answer askAbout(const ReclaimPlan& plan, const std::string& question) {
    for (std::size_t i = 0; i < plan.items.size() && i < kItemsListed; ++i) {
        std::cout << VelmoraScanCLI::planItemLine(plan.items[i]) << "\n";
    }
    if (plan.items.size() > kItemsListed)
        std::cout << "  and " << plan.items.size() - kItemsListed << " more\n";
    return VelmoraScanCLI::answerTo(question);
}

bool isDockerItem(const ReclaimPlanItem& item) {
    return ToolCleanedWording::isToolCleaned(item) &&
           ToolLocator::toolName(item.cleanCommand.executable) == "docker";
}

// How many items the run deletes for good (not into the Trash): in the
// permanent mode, those not cleaned by their own tools.
std::size_t deletedForGood(const ReclaimPlan& plan, ReclaimMode mode) {
    if (mode != ReclaimMode::permanent) return 0;
    return plan.items.size() - ToolCleanedWording::items(plan).size();
}

// The question of the tier, preceded in the permanent mode by what happens to the items.
std::string question(const std::string& tierQuestion, std::size_t deleted) {
    if (deleted == 0) return tierQuestion;
    return L10n::plural(static_cast<std::int64_t>(deleted),
                        "{} item is deleted permanently, not moved to the Trash.",
                        "{} items are deleted permanently, not moved to the Trash.") +
           " " + tierQuestion;
}

// Asks by tier; yes with "--yes". Throws the usage error of a destructive
// plan without "--yes-destructive", of a permanent deletion that is not
// asked ("--yes") without it, and of a scan that did not finish without
// "--yes": such a plan is never run on a mere answer.
Answer confirmed(const ReclaimPlan& plan, ReclaimMode mode, bool yes, bool yesDestructive,
                 bool completeScan) {
    const std::size_t deleted = deletedForGood(plan, mode);
    const auto requireYes = [&] {
        if (!completeScan && !yes) {
            throw VelmoraScanCLI::UsageError(
                "the scan did not finish: re-run with --yes to reclaim from it all the same");
        }
        if (deleted > 0 && yes && !yesDestructive) {
            throw VelmoraScanCLI::UsageError(
                "permanent deletion: re-run with --yes-destructive to delete without a question (or without "
                "--yes to be asked)");
        }
    };
    const auto ask = [&](const std::string& tierQuestion) {
        return yes ? Answer::yes : askAbout(plan, question(tierQuestion, deleted));
    };
    switch (plan.tier()) {
        case PlanTier::auto_:
            requireYes();
            return ask("Proceed with reclaim?");
        case PlanTier::requiresConfirmation:
            requireYes();
            return ask("This includes items that need confirmation. Proceed?");
        case PlanTier::requiresConsequenceWarning:
            break;
    }
    std::cout << "DESTRUCTIVE WARNINGS:\n";
    for (const auto& line : VelmoraScanCLI::destructiveWarningLines(plan)) std::cout << line << "\n";
    std::cout << "\n";
    if (!yesDestructive) {
        throw VelmoraScanCLI::UsageError(
            "destructive plan: re-run with --yes-destructive to proceed (and --yes to bypass standard "
            "confirm)");
    }
    requireYes();
    return ask("DESTRUCTIVE plan - final confirmation. Proceed?");
}

// Why nothing ran after the question.
std::string declinedReason(Answer answer) {
    return answer == Answer::none ? "no answer came (the input ended)." : "the answer was not yes.";
}

std::string protectedSinceLine(std::size_t count) {
    return fmt::format("Protected since the plan was built: {} item(s) left out", count);
}

}  // namespace

std::vector<std::string> VelmoraScanCLI::reclaimOutcomeLines(const ReclaimOutcome& outcome) {
    using Kind = ReclaimItemOutcome::Status::Kind;
    std::size_t done = 0;
    std::size_t protectedNow = 0;
    bool docker = false;
    for (const auto& entry : outcome.items) {
        const auto kind = entry.status.kind;
        if (kind == Kind::protected_) ++protectedNow;
        if (kind != Kind::trashed && kind != Kind::cleaned && kind != Kind::cleanedUnmeasured) continue;
        ++done;
        docker = docker || isDockerItem(entry.item);
    }
    std::vector<std::string> lines;
    if (protectedNow > 0) lines.push_back(protectedSinceLine(protectedNow));
    lines.push_back(fmt::format("Reclaimed: {} across {}", ByteUnits::format(outcome.freedBytes(), " "),
                                L10n::plural(static_cast<std::int64_t>(done), "{} item", "{} items")));
    if (docker) {
        lines.push_back(
            "Docker Desktop's disk image does not shrink by itself: what Docker freed is free "
            "inside it, not yet on this disk.");
    }
    const auto pathOf = [](const ReclaimItemOutcome& entry) {
        return VisibleName::of(entry.item.filePath().value_or(entry.item.path));
    };
    std::vector<std::string> notes;
    for (const auto& entry : outcome.items) {
        if (entry.status.kind == Kind::trashed && !entry.status.note.empty())
            notes.push_back("  - " + pathOf(entry) + ": " + entry.status.note);
    }
    if (!notes.empty()) {
        lines.push_back(fmt::format("Moved otherwise than reviewed: {}", notes.size()));
        lines.insert(lines.end(), notes.begin(), notes.end());
    }
    if (const auto gone = outcome.alreadyGone(); !gone.empty()) {
        lines.push_back(fmt::format("Already gone, nothing to do: {}", gone.size()));
        for (const auto& entry : gone) lines.push_back("  - " + pathOf(entry));
    }
    if (const auto failed = outcome.failures(); !failed.empty()) {
        lines.push_back(fmt::format("Failures:  {}", failed.size()));
        for (const auto& entry : failed) {
            lines.push_back("  - " + pathOf(entry) + ": " + VisibleName::of(entry.status.reason));
        }
    }
    if (outcome.indexError) {
        lines.push_back("The index could not be updated (" + *outcome.indexError +
                        "); the next scan corrects it.");
    }
    return lines;
}

void VelmoraScanCLI::endReclaim(const ReclaimOutcome& outcome, std::optional<int> signal,
                                std::size_t planned) {
    // The run's own outcome decides: a signal that came once every item had
    // run (while the index was updated) found nothing left to stop, and the
    // run's record is complete.
    if (signal && outcome.stopped) {
        const std::string rest =
            outcome.notRun.empty()
                ? std::string("`velmora-scan history` lists what moved.")
                : fmt::format("{} item(s) were not run; `velmora-scan history` lists what moved.",
                              outcome.notRun.size());
        throw Interrupted(*signal, "interrupted: the reclaim stopped after the item at hand; " + rest);
    }
    if (!outcome.notRun.empty()) {
        throw std::runtime_error(fmt::format(
            "The run could no longer be recorded in the index, so it stopped: {} item(s) were not run; "
            "`velmora-scan history` lists what moved.",
            outcome.notRun.size()));
    }
    const auto failures = outcome.failures();
    if (!failures.empty()) {
        throw std::runtime_error(
            L10n::plural(static_cast<std::int64_t>(planned), "{} of {} item could not be reclaimed.",
                         "{} of {} items could not be reclaimed.", failures.size(), planned));
    }
}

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
    IndexStore store(settledDb(options), IndexStore::MigrationPolicy::all);
    const bool complete = requireScan(store, scanId);
    checkSelectors("reclaim", store, scanId, selectors);

    // One gate for the plan and the run.
    const NeverReclaimedPaths gate = NeverReclaimedPaths::forStore(store);
    const CheckedPlan checked = buildPlan(store, scanId, selectors, gate);
    const ReclaimPlan& plan = checked.plan;
    if (!checked.leftOut.empty()) {
        for (const auto& line : leftOutLines(checked.leftOut)) std::cout << line << "\n";
    }
    if (!checked.unavailable.empty()) {
        for (const auto& line : unavailableLines(checked)) std::cout << line << "\n";
    }
    for (const auto& line : repeatedLines(checked)) std::cout << line << "\n";
    if (!checked.covered.empty()) {
        std::cout << "Taken along by another item, counted once: " << checked.covered.size() << "\n";
    }
    if (!plan.protectedItems.empty()) {
        std::cout << "Protected: " << plan.protectedItems.size()
                  << " item(s) left out (Settings > Protected)\n";
    }
    if (plan.items.empty()) {
        std::cout << "Plan is empty - nothing to reclaim.\n";
        return;
    }
    std::cout << planHeader(plan);
    for (const auto& line : modeLines(plan, mode)) std::cout << line << "\n";
    std::cout << "\n";
    if (const auto answer = confirmed(plan, mode, yes, yesDestructive, complete); answer != Answer::yes) {
        throw Declined(declinedReason(answer));
    }

    const auto runner = ReclaimRunner::system(store, mode, gate);

    // Protections added while the question waited still count.
    const ReclaimPlan fresh = plan.applyingProtection(ProtectionStore(store).loadForPlanning());
    const std::size_t protectedBefore = fresh.protectedItems.size() - plan.protectedItems.size();
    // Shown before the run, so that it stands whatever ends the run.
    if (protectedBefore > 0) std::cout << protectedSinceLine(protectedBefore) << "\n";
    if (fresh.items.empty()) {
        std::cout << "Nothing left to reclaim.\n";
        return;
    }

    // A signal lets the item at hand finish (a folder being deleted stops
    // between entries); the run is recorded as it stood, and the index hears
    // of what moved.
    std::optional<int> signal;
    ReclaimOutcome outcome;
    std::optional<std::string> recordError;
    {
        std::stop_source stopper;
        TerminationSignals signals([&stopper](int) { stopper.request_stop(); });
        try {
            outcome = runner->execute(fresh, stopper.get_token());
        } catch (const ReclaimRunError& error) {
            // The items ran but the record could not be finished: what moved is still told.
            outcome = error.outcome();
            recordError = error.what();
        }
        outcome = runner->updateIndex(std::move(outcome));
        signal = signals.caught();
    }
    for (const auto& line : reclaimOutcomeLines(outcome)) std::cout << line << "\n";
    if (recordError) {
        // The error ends the run before endReclaim could say it.
        if (!outcome.notRun.empty()) std::cout << outcome.notRun.size() << " item(s) were not run.\n";
        std::cout
            << "The run's record could not be finished; `velmora-scan history` names every item that may "
               "have moved.\n";
        throw std::runtime_error(*recordError);
    }
    endReclaim(outcome, signal, fresh.items.size());
}

}  // namespace velmora
