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
#include "Model/VisibleName.hpp"
#include "Platform/GitCommand.hpp"

namespace velmora {

namespace {

// The tier's word and tone, by position: auto, confirm, destructive.
ReclaimSheetContent::PillText tierWord(int position) {
    // Position 0 is auto and 1 is confirm; whatever else arrives gets the strictest word, so an
    // unexpected value is never shown as milder than destructive.
    switch (position) {
        case 0:
            return {"auto", "ok", "", ""};
        case 1:
            return {"confirm", "warn", "", ""};
        default:
            return {"destructive", "danger", "", ""};
    }
}

// The two overloads put an item's safety and a plan's tier on one scale. That holds only while
// both enums list their values in the same order, auto, confirm, destructive; reordering one would
// give wrong words in tierWord and wrong matches in showsTierPill.
int positionOf(ReclaimSafety safety) {
    return static_cast<int>(safety);
}

int positionOf(PlanTier tier) {
    return static_cast<int>(tier);
}

// In an app removal the title is the label of the kind the removal plan gives this location; a
// location without a kind falls back to the source title, as in an ordinary plan.
std::string rowTitle(const ReclaimPlanItem& item, const std::optional<AppRemovalPlan>& appRemoval) {
    if (appRemoval) {
        if (const auto kind = appRemoval->kind(item.storedLocation())) return label(*kind);
    }
    return sourceTitle(item);
}

bool isDuplicate(const ReclaimPlanItem& item, DuplicateMode mode) {
    return item.cleanCommand.kind == CleanCommand::Kind::duplicate && item.cleanCommand.mode == mode;
}

}  // namespace

// Gathers in one pass over the items what the title, mode, notes, warnings and rows are later made
// from. The byTool entries point into plan.items, so the plan must outlive the result and its
// items must not be moved or resized meanwhile.
ReclaimSheetContent::PlanWalk ReclaimSheetContent::walk(const ReclaimPlan& plan, bool appRemoval,
                                                        std::size_t rowLimit) {
    PlanWalk walked;
    bool confirm = false;
    bool destructive = false;
    // The largest items so far as a heap whose top is the one a larger item
    // displaces: most items of a long plan are passed over after one look at
    // their size, and no index of every item is made.
    const auto before = [&](std::size_t a, std::size_t b) {
        // Larger sizes come first and equal sizes keep plan order through the index. No two
        // indexes compare as equal, so the rows come out the same for the same plan.
        const auto left = plan.items[a].sizeBytes;
        const auto right = plan.items[b].sizeBytes;
        return left != right ? left > right : a < b;
    };
    auto& shown = walked.shown;
    // Reserves no more than can be shown, so a short plan does not allocate for the full row
    // limit.
    shown.reserve(std::min(rowLimit, plan.items.size()));
    for (std::size_t i = 0; i < plan.items.size(); ++i) {
        const ReclaimPlanItem& item = plan.items[i];
        walked.totalBytes += item.sizeBytes;
        if (item.safety == ReclaimSafety::destructive) {
            // The flag is set for each destructive item while the index list stops at
            // warningLimit, so the tier does not depend on how many warnings are kept.
            destructive = true;
            if (walked.destructive.size() < warningLimit) walked.destructive.push_back(i);
        }
        confirm = confirm || item.safety == ReclaimSafety::confirm;
        if (isDuplicate(item, DuplicateMode::clone)) ++walked.cloneSwaps;
        if (isDuplicate(item, DuplicateMode::restore)) ++walked.putBacks;
        if (ToolCleanedWording::isToolCleaned(item)) {
            walked.byTool.push_back(&item);
            walked.byToolBytes += item.sizeBytes;
            if (WorktreeGitOperation::isGit(item.cleanCommand.executable)) {
                // Arguments that do not parse as a known worktree operation add no git entry, but
                // the item has already been counted among those a tool cleans.
                if (auto operation = WorktreeGitOperation::parse(item.cleanCommand.args))
                    walked.gitOperations.push_back({i, std::move(*operation), item.cleanCommand.executable});
            }
        }
        // An app removal keeps the plan's own order and simply takes the first rowLimit items; no
        // heap is built for it.
        if (appRemoval) {
            if (shown.size() < rowLimit) shown.push_back(i);
        } else if (shown.size() < rowLimit) {
            // With a limit of 2 and sizes 5, 9, 7, the heap first holds 5 and 9 with 5 at the
            // front. Then 7 comes before 5 and takes its place, and the final sort gives 9, 7.
            shown.push_back(i);
            std::push_heap(shown.begin(), shown.end(), before);
        } else if (rowLimit > 0 && before(i, shown.front())) {
            // pop_heap moves the smallest shown item to the back, where the new index overwrites
            // it, and push_heap restores the heap. The rowLimit test in the condition keeps front
            // from being called on an empty vector.
            std::pop_heap(shown.begin(), shown.end(), before);
            shown.back() = i;
            std::push_heap(shown.begin(), shown.end(), before);
        }
    }
    // Sorting by the same comparison the heap was built with puts the largest first. The list of
    // an app removal never was a heap, so sort_heap must not run on it.
    if (!appRemoval) std::sort_heap(shown.begin(), shown.end(), before);
    // The strictest item decides: one destructive item among many auto ones makes the whole plan
    // destructive. An empty plan ends as auto.
    walked.tier = destructive ? PlanTier::requiresConsequenceWarning
                  : confirm   ? PlanTier::requiresConfirmation
                              : PlanTier::auto_;
    return walked;
}

// Picks the worktree removals out of the git operations, in plan order. The detail comes from the
// stale worktree with exactly the same path; without such a match it stays empty, and
// commandLinesOf then has no command to re-create that worktree.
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
    // The set holds views of the paths in unusedItems, which must stay unchanged while it is in
    // use. It removes duplicate paths, but the count below is of plan items, so two items at one
    // orphaned location count as 2.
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

// Lists each operation in plan order, with the prune of its repository directly after each
// removal, then the commands that would re-create the worktrees. One removal with a known
// re-create command gives four lines: remove, prune, the heading and the command. Two removals in
// one repository list its prune twice.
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
    // The heading appears only if at least one command follows it.
    if (!recreate.empty()) {
        lines.push_back("# re-create");
        lines.insert(lines.end(), recreate.begin(), recreate.end());
    }
    return lines;
}

// The first match wins. A removal makes the mode git even in a mixed plan, whereas "Put back" and
// the clone word need every item to be of that sort. After that the share of tool-cleaned items
// decides: 0 of 3 gives Trash, 1 of 3 gives Trash plus the tool, 3 of 3 the tool alone.
std::string ReclaimSheetContent::modeOf(std::size_t items, const PlanWalk& walked, std::size_t removals) {
    if (removals > 0) return "git";
    // The test above zero matters for an empty plan, where 0 equals 0 and the mode would otherwise
    // read "Put back".
    if (walked.putBacks > 0 && walked.putBacks == items) return "Put back";
    if (walked.cloneSwaps > 0 && walked.cloneSwaps == items) return L10n::tr("Clone");
    // Items a tool cleans never go to the Trash: the mode names the tool.
    const std::size_t byTool = walked.byTool.size();
    if (byTool == 0) return "Trash";
    // When soleTool yields no single name, the general word stands in for it.
    const std::string tools = ToolCleanedWording::soleTool(walked.byTool).value_or(L10n::tr("tools"));
    return byTool == items ? tools : L10n::tr("Trash + {}", tools);
}

// Words the button for a plan in which a tool cleans at least one item; runTitleOf calls it only
// then. The Trash share is the total less the tool share: of 10 GB with 4 GB cleaned by a tool, 6
// GB are moved and 4 GB cleaned. A destructive tier puts the acknowledgement in front of either
// form.
std::string ReclaimSheetContent::toolRunTitle(std::size_t items, const PlanWalk& walked) {
    const std::int64_t byToolBytes = walked.byToolBytes;
    const std::string tool =
        ToolCleanedWording::soleTool(walked.byTool).value_or(L10n::tr("their own tools"));
    const bool destructive = walked.tier == PlanTier::requiresConsequenceWarning;
    if (walked.byTool.size() == items) {
        return destructive ? L10n::tr("I understand, clean {} with {}", formatBytes(byToolBytes), tool)
                           : L10n::tr("Clean {} with {}", formatBytes(byToolBytes), tool);
    }
    const std::string moved = formatBytes(walked.totalBytes - byToolBytes);
    return destructive
               ? L10n::tr("I understand, move {} to Trash, clean {} with {}", moved, formatBytes(byToolBytes), tool)
               : L10n::tr("Move {} to Trash, clean {} with {}", moved, formatBytes(byToolBytes), tool);
}

// Returns empty notes when no tool is involved. Otherwise the sentence depends on whether the
// tools clean all items or just some of them.
ReclaimSheetContent::ToolNotes ReclaimSheetContent::toolNotesOf(std::size_t items, const PlanWalk& walked) {
    const auto& byTool = walked.byTool;
    ToolNotes notes;
    if (byTool.empty()) return notes;
    notes.sentence = (byTool.size() == items ? ToolCleanedWording::everyItem()
                                             : ToolCleanedWording::someItems(byTool.size())) +
                     ".";
    // The loop runs past toolCommandLimit on purpose: the commands stop there, but a later item
    // may be the first with a note on volumes. The first note found is kept.
    for (std::size_t i = 0; i < byTool.size(); ++i) {
        if (i < toolCommandLimit)
            notes.commands.push_back(ToolCleanedWording::commandText(byTool[i]->cleanCommand));
        if (notes.volumes.empty())
            notes.volumes = ToolCleanedWording::volumesNote(byTool[i]->cleanCommand).value_or("");
    }
    return notes;
}

// Chooses the button's words by precedence: worktree removal, empty plan, put back, clones, app
// removal, tools, then a plain move to the Trash. The order matters because a plan can meet
// several conditions, such as an app removal that includes items cleaned by a tool.
std::string ReclaimSheetContent::runTitleOf(const ReclaimPlan& plan, const PlanWalk& walked,
                                            const std::optional<AppRemovalPlan>& appRemoval,
                                            std::size_t removals) {
    const std::size_t items = plan.items.size();
    const std::size_t cloneSwaps = walked.cloneSwaps;
    const std::size_t putBacks = walked.putBacks;
    const std::string size = formatBytes(walked.totalBytes);
    if (removals > 0) return L10n::tr("Remove {}", size);
    // Nothing is left to run: the button says so rather than "Move 0 B".
    if (items == 0 && !appRemoval) return L10n::tr("Nothing to reclaim");
    // Holds only when every item is put back; a mixed plan goes on to the cases below.
    if (putBacks > 0 && putBacks == items) {
        return items == 1 ? std::string("Put back") : L10n::tr("Put back {} files", putBacks);
    }
    // One clone alone reads "Replace 1 with a clone" and three read "Replace 3 with clones". With
    // 2 clones among 5 items the title is "Replace 2, trash 3".
    if (cloneSwaps >= 1) {
        if (cloneSwaps == items) {
            return "Replace " + std::to_string(items) + " with " + (items == 1 ? "a clone" : "clones");
        }
        return L10n::tr("Replace {}, trash {}", cloneSwaps, items - cloneSwaps);
    }
    if (appRemoval) return appRemoval->confirmTitle(plan);
    if (!walked.byTool.empty()) return toolRunTitle(items, walked);
    if (walked.tier == PlanTier::requiresConsequenceWarning)
        return L10n::tr("I understand, move {} to Trash", size);
    return L10n::tr("Move {} to Trash", size);
}

// In a plan of one item, walk takes the tier from that very item, so a pill on the row would only
// repeat the one in the header. From two items on, each row shows its own.
bool ReclaimSheetContent::showsTierPill(const ReclaimPlan& plan, PlanTier tier, const ReclaimPlanItem& item) {
    return plan.items.size() >= 2 || positionOf(item.safety) != positionOf(tier);
}

// Names the protected path that holds the item back if one is recorded, otherwise the reason.
std::string ReclaimSheetContent::protectedHelp(const ProtectedPlanItem& held) {
    if (held.protectedPath) return L10n::tr("Protected: {}", abbreviateHome(*held.protectedPath));
    return VisibleName::of(held.reason);
}

std::vector<ReclaimSheetContent::PillText> ReclaimSheetContent::removalTagsOf(
    const AppRemovalPlan& removal, const std::vector<std::string>& moving, const PlatformWords& words) {
    std::vector<PillText> tags;
    const std::set<std::string> paths(moving.begin(), moving.end());
    // The tags belong to a temporary that the loop keeps alive until it ends, so their strings can
    // be moved out instead of copied.
    for (auto& tag : AppRemovalPlanSectionContent::make(removal, paths, std::string(), words).tags) {
        tags.push_back(
            {std::move(tag.text), std::move(tag.tone), std::move(tag.symbol), std::move(tag.tooltip)});
    }
    return tags;
}

// Builds the whole content of the sheet. The walk comes first because nearly everything after it
// reads its totals, tier or indexes; removals need the git operations, and the command lines need
// both.
ReclaimSheetContent ReclaimSheetContent::make(const ReclaimPlan& plan,
                                              const std::optional<AppRemovalPlan>& appRemoval,
                                              const std::vector<UnusedItem>& unusedItems,
                                              const PlatformWords& words) {
    ReclaimSheetContent content;
    PlanWalk walked = walk(plan, appRemoval.has_value(), itemRowLimit);
    // The operations are moved out, so from here on they are read from content; walked no longer
    // holds them.
    content.gitOperations = std::move(walked.gitOperations);
    content.removals = removalsOf(content.gitOperations, unusedItems);
    content.orphanCount = orphanCountOf(plan, unusedItems);
    content.cloneSwaps = walked.cloneSwaps;
    content.putBacks = walked.putBacks;
    content.commandLines = commandLinesOf(content.gitOperations, content.removals);

    content.title = appRemoval ? L10n::tr("Remove {}", VisibleName::of(appRemoval->displayName))
                               : L10n::tr("Reclaim plan");
    // A plan with nothing left to run has no tier to show.
    if (!plan.items.empty() || appRemoval) {
        // The pill takes tone and word from the tier, then the word is extended in place, so
        // confirm becomes "confirm tier". Rows use the bare word.
        content.tierPill = tierWord(positionOf(walked.tier));
        content.tierPill.text = L10n::tr("{} tier", content.tierPill.text);
    }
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
    // Count and total cover only the items still to run; those already gone or protected appear in
    // the header pills and in rows of their own.
    content.itemsText = std::to_string(plan.items.size());
    content.totalText = formatBytes(walked.totalBytes);
    content.modeText = modeOf(plan.items.size(), walked, content.removals.size());
    content.toolNotes = toolNotesOf(plan.items.size(), walked);

    for (const std::size_t index : walked.shown) {
        const ReclaimPlanItem& item = plan.items[index];
        Row row;
        row.title = rowTitle(item, appRemoval);
        row.location = ReclaimOutcomeContent::location(item);
        row.help = VisibleName::of(item.storedLocation());
        row.sizeText = formatBytes(item.sizeBytes);
        if (showsTierPill(plan, walked.tier, item)) row.pill = tierWord(positionOf(item.safety));
        content.rows.push_back(std::move(row));
    }
    // The walk shows at most itemRowLimit items, so the remainder is the plan's count less that
    // limit: three items over it read "+3 more items".
    if (plan.items.size() > itemRowLimit)
        content.moreText = L10n::tr("+{} more items", plan.items.size() - itemRowLimit);
    for (std::size_t i = 0; i < plan.alreadyGone.size() && i < goneRowLimit; ++i) {
        const ReclaimPlanItem& item = plan.alreadyGone[i];
        Row row;
        row.kind = Row::Kind::gone;
        row.title = rowTitle(item, appRemoval);
        // Where it was, as an item row says: a folder's last name alone
        // could be anywhere.
        row.location = ReclaimOutcomeContent::location(item);
        row.help = VisibleName::of(item.storedLocation());
        row.sizeText = formatBytes(item.sizeBytes);
        row.pill = {L10n::tr("Already gone"), "grey", "", ""};
        content.rows.push_back(std::move(row));
    }
    for (std::size_t i = 0; i < plan.protectedItems.size() && i < protectedRowLimit; ++i) {
        const ProtectedPlanItem& held = plan.protectedItems[i];
        Row row;
        row.kind = Row::Kind::protected_;
        // Only an app removal with a known kind for the location sets a title here; otherwise the
        // row is identified by its path alone.
        if (appRemoval) {
            if (const auto kind = appRemoval->kind(held.item.storedLocation())) row.title = label(*kind);
        }
        row.location = abbreviateHome(held.item.storedLocation());
        row.help = protectedHelp(held);
        row.sizeText = formatBytes(held.item.sizeBytes);
        row.pill = {VisibleName::of(held.reason), "grey", "lock.fill", ""};
        content.rows.push_back(std::move(row));
    }

    if (!content.removals.empty()) {
        // This assigns the list whole, so it has to come before the orphan pill is appended below,
        // which would otherwise be lost.
        content.worktreePills = {{L10n::tr("No --force"), "ok", "checkmark.shield", ""},
                                 {L10n::tr("Re-checked first"), "ok", "arrow.clockwise", ""},
                                 {L10n::tr("Branch kept"), "grey", "arrow.triangle.branch", ""},
                                 {L10n::tr("Build output not recoverable"), "warn", "", ""}};
    }
    // Independent of the removals above: a plan that only moves orphaned worktrees to the Trash
    // still gets this one pill.
    if (content.orphanCount >= 1) {
        content.worktreePills.push_back(
            {L10n::tr("Git can't check {}", content.orphanCount), "warn", "questionmark.circle",
             L10n::tr("git can no longer check changes inside orphaned worktrees. They go to the Trash.")});
    }

    content.showsWarnings = walked.tier == PlanTier::requiresConsequenceWarning && !appRemoval;
    if (content.showsWarnings) {
        // walk has already limited these indexes to warningLimit. An item for which no warning is
        // worded adds nothing, so fewer may be shown even when more destructive items follow.
        for (const std::size_t index : walked.destructive) {
            if (auto warning = DestructiveConsequence::warning(plan.items[index]))
                content.warnings.push_back(std::move(*warning));
        }
    }
    content.runTitle = runTitleOf(plan, walked, appRemoval, content.removals.size());
    if (appRemoval) {
        // Items without a file path are left out, so moving can be shorter than the plan.
        for (const auto& item : plan.items) {
            if (auto path = item.filePath()) content.moving.push_back(std::move(*path));
        }
        // unique drops only neighbours that are equal, so the paths must be sorted first. The
        // finished list is then what the removal tags are worked out from.
        std::sort(content.moving.begin(), content.moving.end());
        content.moving.erase(std::unique(content.moving.begin(), content.moving.end()), content.moving.end());
        content.removalTags = removalTagsOf(*appRemoval, content.moving, words);
    }
    // The button's tone follows the tier alone, so a destructive app removal is red-flagged here
    // even though it shows no warnings above.
    content.runTone = walked.tier == PlanTier::requiresConsequenceWarning ? "danger" : "accent";
    return content;
}

}  // namespace velmora
