// The reclaim sheet's words, rows and git lines.
#include "Features/Reclaim/ReclaimSheetContent.hpp"

#include <algorithm>
#include <set>

#include "Action/DestructiveConsequence.hpp"
#include "Action/ToolCleanedWording.hpp"
#include "AppRemoval/AppRemovalItemKind.hpp"
#include "Design/Formatting/Formatting.hpp"
#include "Design/Formatting/SourceTitle.hpp"
#include "Features/Reclaim/AppRemovalPlanSectionContent.hpp"
#include "Features/Reclaim/ReclaimOutcomeContent.hpp"
#include "Model/ByteUnits.hpp"
#include "Model/L10n.hpp"
#include "Platform/GitCommand.hpp"

namespace velmora {

namespace {

// The tier's word and tone, by position: auto, confirm, destructive.
ReclaimSheetContent::PillText tierWord(int position) {
    switch (position) {
        case 0:
            return {"auto", "ok", "", ""};
        case 1:
            return {"confirm", "warn", "", ""};
        default:
            return {"destructive", "danger", "", ""};
    }
}

int positionOf(ReclaimSafety safety) {
    return static_cast<int>(safety);
}

int positionOf(PlanTier tier) {
    return static_cast<int>(tier);
}

std::string rowTitle(const ReclaimPlanItem& item, const std::optional<AppRemovalPlan>& appRemoval) {
    if (appRemoval) {
        if (const auto kind = appRemoval->kind(item.storedLocation())) return label(*kind);
    }
    return sourceTitle(item.source);
}

bool isDuplicate(const ReclaimPlanItem& item, DuplicateMode mode) {
    return item.cleanCommand.kind == CleanCommand::Kind::duplicate && item.cleanCommand.mode == mode;
}

}  // namespace

std::vector<ReclaimSheetContent::GitOperation> ReclaimSheetContent::gitOperationsOf(const ReclaimPlan& plan) {
    std::vector<GitOperation> operations;
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const CleanCommand& command = plan.items[i].cleanCommand;
        if (command.kind != CleanCommand::Kind::shellCommand ||
            !WorktreeGitOperation::isGit(command.executable)) {
            continue;
        }
        if (auto operation = WorktreeGitOperation::parse(command.args)) {
            operations.push_back({i, std::move(*operation), command.executable});
        }
    }
    return operations;
}

std::vector<ReclaimSheetContent::Removal> ReclaimSheetContent::removalsOf(
    const std::vector<GitOperation>& operations, const std::vector<UnusedItem>& unusedItems) {
    std::vector<Removal> removals;
    for (const auto& entry : operations) {
        if (entry.operation.kind != WorktreeGitOperation::Kind::remove) continue;
        Removal removal{entry.operation.path, entry.operation.repo, std::nullopt, entry.git};
        const auto stale = std::find_if(unusedItems.begin(), unusedItems.end(), [&](const UnusedItem& item) {
            return item.kind == UnusedKind::staleWorktree && item.path == entry.operation.path;
        });
        if (stale != unusedItems.end()) removal.detail = stale->worktree;
        removals.push_back(std::move(removal));
    }
    return removals;
}

std::size_t ReclaimSheetContent::orphanCountOf(const ReclaimPlan& plan,
                                               const std::vector<UnusedItem>& unusedItems) {
    // The orphaned worktrees first: there are seldom any, and then no item's
    // location needs decoding (a plan may hold a hundred thousand items).
    std::set<std::string_view> orphans;
    for (const auto& unused : unusedItems) {
        if (unused.worktree && unused.worktree->role == WorktreeDetail::Role::orphan)
            orphans.insert(unused.path);
    }
    if (orphans.empty()) return 0;
    std::size_t count = 0;
    for (const auto& item : plan.items) {
        if (orphans.contains(item.storedLocation())) ++count;
    }
    return count;
}

std::vector<std::size_t> ReclaimSheetContent::sortedItems(const ReclaimPlan& plan, bool appRemoval,
                                                          std::size_t count) {
    std::vector<std::size_t> order(plan.items.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const std::size_t kept = std::min(count, order.size());
    if (!appRemoval) {
        // Only the first rows are shown: ordering them alone, equal sizes by
        // plan position, costs a fraction of sorting a long plan whole.
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(kept), order.end(),
                          [&](std::size_t a, std::size_t b) {
                              const auto left = plan.items[a].sizeBytes;
                              const auto right = plan.items[b].sizeBytes;
                              return left != right ? left > right : a < b;
                          });
    }
    order.resize(kept);
    return order;
}

std::vector<std::string> ReclaimSheetContent::commandLinesOf(const std::vector<GitOperation>& operations,
                                                             const std::vector<Removal>& removals) {
    std::vector<std::string> lines;
    for (const auto& entry : operations) {
        lines.push_back(GitCommand::display(entry.git, entry.operation.args()));
        if (entry.operation.kind == WorktreeGitOperation::Kind::remove) {
            lines.push_back(
                GitCommand::display(entry.git, WorktreeGitOperation::prune(entry.operation.repo).args()));
        }
    }
    std::vector<std::string> recreate;
    for (const auto& removal : removals) {
        if (!removal.detail) continue;
        if (auto command = removal.detail->recreateCommand()) recreate.push_back(std::move(*command));
    }
    if (!recreate.empty()) {
        lines.push_back("# re-create");
        lines.insert(lines.end(), recreate.begin(), recreate.end());
    }
    return lines;
}

std::string ReclaimSheetContent::modeOf(const ReclaimPlan& plan, std::size_t removals, std::size_t cloneSwaps,
                                        std::size_t putBacks) {
    const std::size_t items = plan.items.size();
    if (removals > 0) return "git";
    if (putBacks > 0 && putBacks == items) return "Put back";
    if (cloneSwaps > 0 && cloneSwaps == items) return L10n::tr("Clone");
    // Items a tool cleans never go to the Trash: the mode names the tool.
    const std::size_t byTool = ToolCleanedWording::items(plan).size();
    if (byTool == 0) return "Trash";
    const std::string tools = ToolCleanedWording::soleTool(plan).value_or(L10n::tr("tools"));
    return byTool == items ? tools : L10n::tr("Trash + {}", tools);
}

std::string ReclaimSheetContent::toolRunTitle(const ReclaimPlan& plan) {
    std::int64_t byToolBytes = 0;
    const auto byTool = ToolCleanedWording::items(plan);
    for (const auto* item : byTool) byToolBytes += item->sizeBytes;
    const std::string tool = ToolCleanedWording::soleTool(plan).value_or(L10n::tr("their own tools"));
    const bool destructive = plan.tier() == PlanTier::requiresConsequenceWarning;
    if (byTool.size() == plan.items.size()) {
        return destructive ? L10n::tr("I understand, clean {} with {}", formatBytes(byToolBytes), tool)
                           : L10n::tr("Clean {} with {}", formatBytes(byToolBytes), tool);
    }
    const std::string moved = formatBytes(plan.totalBytes() - byToolBytes);
    return destructive
               ? L10n::tr("I understand, move {} to Trash, clean {} with {}", moved, formatBytes(byToolBytes), tool)
               : L10n::tr("Move {} to Trash, clean {} with {}", moved, formatBytes(byToolBytes), tool);
}

ReclaimSheetContent::ToolNotes ReclaimSheetContent::toolNotesOf(const ReclaimPlan& plan) {
    const auto byTool = ToolCleanedWording::items(plan);
    ToolNotes notes;
    if (byTool.empty()) return notes;
    notes.sentence = (byTool.size() == plan.items.size() ? ToolCleanedWording::everyItem()
                                                         : ToolCleanedWording::someItems(byTool.size())) +
                     ".";
    for (std::size_t i = 0; i < byTool.size(); ++i) {
        if (i < toolCommandLimit)
            notes.commands.push_back(ToolCleanedWording::commandText(byTool[i]->cleanCommand));
        if (notes.volumes.empty())
            notes.volumes = ToolCleanedWording::volumesNote(byTool[i]->cleanCommand).value_or("");
    }
    return notes;
}

std::string ReclaimSheetContent::runTitleOf(const ReclaimPlan& plan,
                                            const std::optional<AppRemovalPlan>& appRemoval,
                                            std::size_t removals, std::size_t cloneSwaps,
                                            std::size_t putBacks) {
    const std::size_t items = plan.items.size();
    const std::string size = formatBytes(plan.totalBytes());
    if (removals > 0) return L10n::tr("Remove {}", size);
    if (putBacks > 0 && putBacks == items) {
        return items == 1 ? std::string("Put back") : L10n::tr("Put back {} files", putBacks);
    }
    if (cloneSwaps >= 1) {
        if (cloneSwaps == items) {
            return "Replace " + std::to_string(items) + " with " + (items == 1 ? "a clone" : "clones");
        }
        return L10n::tr("Replace {}, trash {}", cloneSwaps, items - cloneSwaps);
    }
    if (appRemoval) return appRemoval->confirmTitle(plan);
    if (!ToolCleanedWording::items(plan).empty()) return toolRunTitle(plan);
    if (plan.tier() == PlanTier::requiresConsequenceWarning)
        return L10n::tr("I understand, move {} to Trash", size);
    return L10n::tr("Move {} to Trash", size);
}

bool ReclaimSheetContent::showsTierPill(const ReclaimPlan& plan, const ReclaimPlanItem& item) {
    // The plan's tier walks every item: only a one-item plan needs it.
    return plan.items.size() >= 2 || positionOf(item.safety) != positionOf(plan.tier());
}

std::string ReclaimSheetContent::protectedHelp(const ProtectedPlanItem& held) {
    if (held.protectedPath) return L10n::tr("Protected: {}", abbreviateHome(*held.protectedPath));
    return held.reason;
}

std::vector<ReclaimSheetContent::PillText> ReclaimSheetContent::removalTagsOf(
    const AppRemovalPlan& removal, const std::vector<std::string>& moving, const PlatformWords& words) {
    std::vector<PillText> tags;
    const std::set<std::string> paths(moving.begin(), moving.end());
    for (auto& tag : AppRemovalPlanSectionContent::make(removal, paths, std::string(), words).tags) {
        tags.push_back(
            {std::move(tag.text), std::move(tag.tone), std::move(tag.symbol), std::move(tag.tooltip)});
    }
    return tags;
}

ReclaimSheetContent ReclaimSheetContent::make(const ReclaimPlan& plan,
                                              const std::optional<AppRemovalPlan>& appRemoval,
                                              const std::vector<UnusedItem>& unusedItems,
                                              const PlatformWords& words) {
    ReclaimSheetContent content;
    content.gitOperations = gitOperationsOf(plan);
    content.removals = removalsOf(content.gitOperations, unusedItems);
    content.orphanCount = orphanCountOf(plan, unusedItems);
    for (const auto& item : plan.items) {
        if (isDuplicate(item, DuplicateMode::clone)) ++content.cloneSwaps;
        if (isDuplicate(item, DuplicateMode::restore)) ++content.putBacks;
    }
    content.commandLines = commandLinesOf(content.gitOperations, content.removals);

    content.title = appRemoval ? L10n::tr("Remove {}", appRemoval->displayName) : L10n::tr("Reclaim plan");
    content.tierPill = tierWord(positionOf(plan.tier()));
    content.tierPill.text = L10n::tr("{} tier", content.tierPill.text);
    if (!plan.alreadyGone.empty()) {
        content.headerPills.push_back(
            {L10n::tr("{} already gone", plan.alreadyGone.size()), "grey", "checkmark",
             L10n::tr("Removed since the scan. Cleared from the lists when this plan runs.")});
    }
    if (!plan.protectedItems.empty()) {
        content.headerPills.push_back({L10n::tr("{} protected", plan.protectedItems.size()), "grey",
                                       "lock.fill",
                                       L10n::tr("On your protected list, so left out. Never touched.")});
    }
    content.itemsText = std::to_string(plan.items.size());
    content.totalText = formatBytes(plan.totalBytes());
    content.modeText = modeOf(plan, content.removals.size(), content.cloneSwaps, content.putBacks);
    content.toolNotes = toolNotesOf(plan);

    const auto order = sortedItems(plan, appRemoval.has_value(), itemRowLimit);
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ReclaimPlanItem& item = plan.items[order[i]];
        Row row;
        row.title = rowTitle(item, appRemoval);
        row.location = ReclaimOutcomeContent::location(item);
        row.help = item.storedLocation();
        row.sizeText = formatBytes(item.sizeBytes);
        if (showsTierPill(plan, item)) row.pill = tierWord(positionOf(item.safety));
        content.rows.push_back(std::move(row));
    }
    if (plan.items.size() > itemRowLimit)
        content.moreText = L10n::tr("+{} more items", plan.items.size() - itemRowLimit);
    for (std::size_t i = 0; i < plan.alreadyGone.size() && i < goneRowLimit; ++i) {
        const ReclaimPlanItem& item = plan.alreadyGone[i];
        Row row;
        row.kind = Row::Kind::gone;
        row.title = rowTitle(item, appRemoval);
        row.help = item.storedLocation();
        row.sizeText = formatBytes(item.sizeBytes);
        row.pill = {L10n::tr("Already gone"), "grey", "", ""};
        content.rows.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < plan.protectedItems.size() && i < protectedRowLimit; ++i) {
        const ProtectedPlanItem& held = plan.protectedItems[i];
        Row row;
        row.kind = Row::Kind::protected_;
        if (appRemoval) {
            if (const auto kind = appRemoval->kind(held.item.storedLocation())) row.title = label(*kind);
        }
        row.location = abbreviateHome(held.item.storedLocation());
        row.help = protectedHelp(held);
        row.sizeText = formatBytes(held.item.sizeBytes);
        row.pill = {held.reason, "grey", "lock.fill", ""};
        content.rows.push_back(std::move(row));
    }

    if (!content.removals.empty()) {
        content.worktreePills = {{L10n::tr("No --force"), "ok", "checkmark.shield", ""},
                                 {L10n::tr("Re-checked first"), "ok", "arrow.clockwise", ""},
                                 {L10n::tr("Branch kept"), "grey", "arrow.triangle.branch", ""},
                                 {L10n::tr("Build output not recoverable"), "warn", "", ""}};
    }
    if (content.orphanCount >= 1) {
        content.worktreePills.push_back(
            {L10n::tr("Git can't check {}", content.orphanCount), "warn", "questionmark.circle",
             L10n::tr("git can no longer check changes inside orphaned worktrees. They go to the Trash.")});
    }

    content.showsWarnings = plan.tier() == PlanTier::requiresConsequenceWarning && !appRemoval;
    if (content.showsWarnings) {
        std::size_t looked = 0;
        for (const auto& item : plan.items) {
            if (looked == warningLimit) break;
            if (item.safety != ReclaimSafety::destructive) continue;
            ++looked;
            if (auto warning = DestructiveConsequence::warning(item))
                content.warnings.push_back(std::move(*warning));
        }
    }
    content.runTitle =
        runTitleOf(plan, appRemoval, content.removals.size(), content.cloneSwaps, content.putBacks);
    if (appRemoval) {
        for (const auto& item : plan.items) {
            if (auto path = item.filePath()) content.moving.push_back(std::move(*path));
        }
        std::sort(content.moving.begin(), content.moving.end());
        content.moving.erase(std::unique(content.moving.begin(), content.moving.end()), content.moving.end());
        content.removalTags = removalTagsOf(*appRemoval, content.moving, words);
    }
    content.runTone = plan.tier() == PlanTier::requiresConsequenceWarning ? "danger" : "accent";
    return content;
}

}  // namespace velmora
