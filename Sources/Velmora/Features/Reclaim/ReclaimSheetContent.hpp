// What the reclaim sheet shows of a plan, worked out once per change of the
// plan, the cleanup or the state's unused items: the worktree operations and
// removals with their git command lines, the counts the titles need, the
// rows (largest first, at most 200 items, 50 already gone and 50 protected),
// the header pills, the figures, the notes on items their own tool cleans,
// the consequence warnings and the run button's title and tone. Pure: no state, no reads besides the home
// folder that abbreviates locations. A plan may hold a hundred thousand
// items: they are read in one pass (PlanWalk), and only the rows shown are
// ordered.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Action/PlanTier.hpp"
#include "Action/ReclaimPlan.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"
#include "CleanCommands/WorktreeGitOperation.hpp"
#include "Features/Reclaim/ReclaimOutcomeContent.hpp"
#include "Model/PlatformWords.hpp"
#include "UnusedValues/UnusedItem.hpp"
#include "UnusedValues/WorktreeDetail.hpp"

namespace velmora {

struct ReclaimSheetContent {
    static constexpr std::size_t itemRowLimit = 200;
    static constexpr std::size_t goneRowLimit = 50;
    static constexpr std::size_t protectedRowLimit = 50;
    static constexpr std::size_t warningLimit = 5;
    static constexpr std::size_t toolCommandLimit = 5;

    struct GitOperation {
        std::size_t item;  // index into the plan's items
        WorktreeGitOperation operation;
        std::string git;
    };
    struct Removal {
        std::string path;
        std::string repo;
        std::optional<WorktreeDetail> detail;
        std::string git;
    };
    // A pill as the outcome view's rows have them.
    using PillText = ReclaimOutcomeContent::PillText;
    struct Row {
        enum class Kind { item, gone, protected_ };
        Kind kind = Kind::item;
        std::string title;
        std::string location;
        std::string help;
        std::string sizeText;
        // The item's tier pill, or the gone / protected pill; empty text for none.
        PillText pill;
    };

    std::vector<GitOperation> gitOperations;
    std::vector<Removal> removals;
    std::size_t orphanCount = 0;
    std::size_t cloneSwaps = 0;
    std::size_t putBacks = 0;
    std::vector<std::string> commandLines;

    std::string title;
    PillText tierPill;
    std::vector<PillText> headerPills;
    std::string itemsText;
    std::string totalText;
    std::string modeText;
    // For items their own tool cleans: what that means, the first command
    // lines and what a prune of volumes deletes; empty without such items.
    struct ToolNotes {
        std::string sentence;
        std::vector<std::string> commands;
        std::string volumes;
    };
    ToolNotes toolNotes;
    std::vector<Row> rows;
    std::string moreText;  // "+1 more items", or empty
    std::vector<PillText> worktreePills;
    std::vector<std::string> warnings;
    bool showsWarnings = false;
    std::string runTitle;
    std::string runTone;  // danger or accent

    // With an app removal: the paths the plan really moves (its items'
    // paths, sorted), and the removal section's tags over those of its items.
    std::vector<std::string> moving;
    std::vector<PillText> removalTags;

    static ReclaimSheetContent make(const ReclaimPlan& plan, const std::optional<AppRemovalPlan>& appRemoval,
                                    const std::vector<UnusedItem>& unusedItems,
                                    const PlatformWords& words = PlatformWords::system());

    // What one pass over a plan's items finds: every figure the sheet shows
    // of all of them, and the few items it lists or words.
    struct PlanWalk {
        PlanTier tier = PlanTier::auto_;
        std::int64_t totalBytes = 0;
        std::size_t cloneSwaps = 0;
        std::size_t putBacks = 0;
        // The items their own tool cleans, in plan order, and their bytes.
        std::vector<const ReclaimPlanItem*> byTool;
        std::int64_t byToolBytes = 0;
        std::vector<GitOperation> gitOperations;
        // The rows' items (indexes into the plan's items, at most the row
        // limit): plan order for an app removal, else largest first with
        // equal sizes in plan order.
        std::vector<std::size_t> shown;
        // The first destructive items (at most the warning limit), in plan order.
        std::vector<std::size_t> destructive;
    };
    static PlanWalk walk(const ReclaimPlan& plan, bool appRemoval, std::size_t rowLimit);

    static std::vector<Removal> removalsOf(const std::vector<GitOperation>& operations,
                                           const std::vector<UnusedItem>& unusedItems);
    static std::size_t orphanCountOf(const ReclaimPlan& plan, const std::vector<UnusedItem>& unusedItems);
    static std::vector<std::string> commandLinesOf(const std::vector<GitOperation>& operations,
                                                   const std::vector<Removal>& removals);
    static std::string modeOf(std::size_t items, const PlanWalk& walked, std::size_t removals);
    // The run title of a plan that holds items their own tool cleans.
    static std::string toolRunTitle(std::size_t items, const PlanWalk& walked);
    static ToolNotes toolNotesOf(std::size_t items, const PlanWalk& walked);
    static std::string runTitleOf(const ReclaimPlan& plan, const PlanWalk& walked,
                                  const std::optional<AppRemovalPlan>& appRemoval, std::size_t removals);
    // Whether an item's row shows its tier pill.
    static bool showsTierPill(const ReclaimPlan& plan, PlanTier tier, const ReclaimPlanItem& item);
    static std::vector<PillText> removalTagsOf(const AppRemovalPlan& removal, const std::vector<std::string>& moving,
                                               const PlatformWords& words = PlatformWords::system());
    // The protected row's tooltip.
    static std::string protectedHelp(const ProtectedPlanItem& held);
};

}  // namespace velmora
