/*
 * Picks out the plan items whose clean command is a shell command and builds the texts shown about
 * them. isToolCleaned is the one test behind the item list, and soleTool works on that list.
 * Executables are compared and shown by the name ToolLocator::toolName gives, so the command line,
 * the sole-tool answer and the Docker note agree on what a tool is called.
 */
#include "Action/ToolCleanedWording.hpp"

#include <algorithm>

#include "Model/L10n.hpp"
#include "Platform/ShellCommand.hpp"
#include "Platform/ToolLocator.hpp"

namespace velmora {

bool ToolCleanedWording::isToolCleaned(const ReclaimPlanItem& item) {
    return item.cleanCommand.kind == CleanCommand::Kind::shellCommand;
}

// The pointers lead into plan.items, so they hold only while the plan lives and its items are not
// added to, removed or reordered.
std::vector<const ReclaimPlanItem*> ToolCleanedWording::items(const ReclaimPlan& plan) {
    std::vector<const ReclaimPlanItem*> found;
    for (const auto& item : plan.items) {
        if (isToolCleaned(item)) found.push_back(&item);
    }
    return found;
}

std::string ToolCleanedWording::everyItem() {
    return L10n::tr("Every item is cleaned by its own tool (no Trash; it cannot be put back)");
}

std::string ToolCleanedWording::someItems(std::size_t count) {
    return L10n::plural(static_cast<std::int64_t>(count),
                        "{} item cleaned by its own tool instead (no Trash; it cannot be put back)",
                        "{} items cleaned by their own tool instead (no Trash; they cannot be put back)");
}

std::string ToolCleanedWording::commandText(const CleanCommand& command) {
    std::string text = ShellCommand::quoteIfNeeded(ToolLocator::toolName(command.executable));
    for (const auto& arg : command.args) text += " " + ShellCommand::quoteIfNeeded(arg);
    return text;
}

std::optional<std::string> ToolCleanedWording::soleTool(const ReclaimPlan& plan) {
    return soleTool(items(plan));
}

std::optional<std::string> ToolCleanedWording::soleTool(
    const std::vector<const ReclaimPlanItem*>& toolCleaned) {
    std::optional<std::string> tool;
    for (const auto* item : toolCleaned) {
        const std::string name = ToolLocator::toolName(item->cleanCommand.executable);
        // A second, different name settles the answer: docker and docker give docker, docker and
        // npm give none. An empty list leaves the name unset, which also reads as none.
        if (tool && *tool != name) return std::nullopt;
        tool = name;
    }
    return tool;
}

std::optional<std::string> ToolCleanedWording::volumesNote(const CleanCommand& command) {
    if (command.kind != CleanCommand::Kind::shellCommand) return std::nullopt;
    if (ToolLocator::toolName(command.executable) != "docker") return std::nullopt;
    const auto& args = command.args;
    const auto has = [&](const char* arg) { return std::find(args.begin(), args.end(), arg) != args.end(); };
    // Arguments are matched whole and at any position: "system prune --volumes" and "volume prune"
    // get the note, while "system prune -a" and "volume rm" do not.
    if (!has("prune") || !(has("--volumes") || has("volume"))) return std::nullopt;
    return L10n::tr("Docker deletes the unused volumes and the data in them for good.");
}

}  // namespace velmora
