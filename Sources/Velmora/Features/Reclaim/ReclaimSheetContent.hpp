// What the reclaim sheet shows of a plan, worked out once per change of the
// plan, the cleanup or the state's unused items: the worktree operations and
// removals with their git command lines, the counts the titles need, the
// rows (largest first, at most 200 items, 50 already gone and 50 protected),
// the header pills, the figures, the notes on items their own tool cleans,
// the consequence warnings and the run button's title and tone. Pure: no state, no reads besides the home
// folder that abbreviates locations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "AppRemoval/AppRemovalPlan.hpp"
#include "CleanCommands/WorktreeGitOperation.hpp"
#include "Features/Reclaim/ReclaimOutcomeContent.hpp"
#include "Model/PlatformWords.hpp"
#include "Model/UnusedItem.hpp"
#include "Model/WorktreeDetail.hpp"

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

    static std::vector<GitOperation> gitOperationsOf(const ReclaimPlan& plan);
    static std::vector<Removal> removalsOf(const std::vector<GitOperation>& operations,
                                           const std::vector<UnusedItem>& unusedItems);
    static std::size_t orphanCountOf(const ReclaimPlan& plan, const std::vector<UnusedItem>& unusedItems);
    // The first `count` indexes into the plan's items: plan order for an app
    // removal, else largest first with equal sizes in plan order.
    static std::vector<std::size_t> sortedItems(const ReclaimPlan& plan, bool appRemoval, std::size_t count);
    static std::vector<std::string> commandLinesOf(const std::vector<GitOperation>& operations,
                                                   const std::vector<Removal>& removals);
    static std::string modeOf(const ReclaimPlan& plan, std::size_t removals, std::size_t cloneSwaps,
                              std::size_t putBacks);
    // The run title of a plan that holds items their own tool cleans.
    static std::string toolRunTitle(const ReclaimPlan& plan);
    static ToolNotes toolNotesOf(const ReclaimPlan& plan);
    static std::string runTitleOf(const ReclaimPlan& plan, const std::optional<AppRemovalPlan>& appRemoval,
                                  std::size_t removals, std::size_t cloneSwaps, std::size_t putBacks);
    // Whether an item's row shows its tier pill.
    static bool showsTierPill(const ReclaimPlan& plan, const ReclaimPlanItem& item);
    static std::vector<PillText> removalTagsOf(const AppRemovalPlan& removal, const std::vector<std::string>& moving,
                                               const PlatformWords& words = PlatformWords::system());
    // The protected row's tooltip.
    static std::string protectedHelp(const ProtectedPlanItem& held);
};

}  // namespace velmora
