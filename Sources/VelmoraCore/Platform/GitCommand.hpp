// The git command lines shown to the user (the worktree rows, the reclaim
// sheet, refusal messages, the MCP tools), quoted by the core's one shell rule
// (ShellCommand::quoteIfNeeded). The lines are only ever shown; commands run
// from argument vectors.
#pragma once

#include <string>
#include <vector>

namespace velmora::GitCommand {

// The executable's file name (unquoted) and each argument quoted when
// needed, joined by single blanks.
std::string display(const std::string& executable, const std::vector<std::string>& args);

}  // namespace velmora::GitCommand
