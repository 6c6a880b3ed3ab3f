/*
 * Rules out, one after another, the commands that can go ahead or are not judged here; only a tool
 * command with neither a found tool nor a Trash fallback gets the message.
 */
#include "CleanCommands/ToolAvailability.hpp"

#include "CleanCommands/WorktreeGitOperation.hpp"
#include "DevCaches/DetectorBase/ToolCleanup.hpp"

namespace velmora::ToolAvailability {

std::optional<std::string> missingTool(const CleanCommand& command, std::string_view path,
                                       const ToolLocator& locator) {
    if (command.kind != CleanCommand::Kind::shellCommand) return std::nullopt;
    // Git commands are not reported here, whether or not git is installed.
    if (WorktreeGitOperation::isGit(command.executable)) return std::nullopt;
    if (locator.executable(command.executable)) return std::nullopt;
    const std::string name = ToolLocator::toolName(command.executable);
    if (ToolCleanup::fallback(name, command.args, path).kind == ToolCleanup::Fallback::Kind::trash) {
        return std::nullopt;
    }
    return name + " is not installed.";
}

}  // namespace velmora::ToolAvailability
