// The one wording every front end uses for plan items that their own tool
// cleans (a tool's command line, not a move to the Trash): nothing of them
// goes to the Trash and they cannot be put back, and a Docker prune that
// takes volumes deletes them and their data for good. Texts are looked up in
// the current language at each call.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "Model/CleanCommand.hpp"

namespace velmora {

class ToolCleanedWording {
public:
    ToolCleanedWording() = delete;

    // Whether the item's clean command is a tool's command line.
    static bool isToolCleaned(const ReclaimPlanItem& item);
    // The plan's items that their own tool cleans, in plan order.
    static std::vector<const ReclaimPlanItem*> items(const ReclaimPlan& plan);
    // For a plan whose every item a tool cleans.
    static std::string everyItem();
    // For `count` such items beside items that go to the Trash.
    static std::string someItems(std::size_t count);
    // The tool's name and its arguments, as one line ("docker system prune -a");
    // a word a shell would split or expand is quoted (ShellCommand::quoteIfNeeded).
    static std::string commandText(const CleanCommand& command);
    // The name of the one tool that cleans every such item of the plan; none
    // when there are none or several tools.
    static std::optional<std::string> soleTool(const ReclaimPlan& plan);
    // The same over the plan's items that `items` found.
    static std::optional<std::string> soleTool(const std::vector<const ReclaimPlanItem*>& toolCleaned);
    // That a Docker prune deletes volumes for good, when the command prunes
    // volumes ("--volumes", or "volume prune"); none for any other command.
    static std::optional<std::string> volumesNote(const CleanCommand& command);
};

}  // namespace velmora
