/*
 * Builds a readable command line for display: "/usr/bin/git" with "status" becomes "git status",
 * and a name without a slash stays whole.
 */
#include "Platform/GitCommand.hpp"

#include "Platform/ShellCommand.hpp"

namespace velmora::GitCommand {

std::string display(const std::string& executable, const std::vector<std::string>& args) {
    const auto slash = executable.rfind('/');
    std::string line = slash == std::string::npos ? executable : executable.substr(slash + 1);
    for (const auto& arg : args) line += " " + ShellCommand::quoteIfNeeded(arg);
    return line;
}

}  // namespace velmora::GitCommand
