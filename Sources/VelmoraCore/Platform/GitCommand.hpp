// The one shell-quoting rule for git command lines shown to the user (the
// worktree rows, the reclaim sheet, refusal messages, the MCP tools). The
// lines are only ever shown; commands run from argument vectors.
#pragma once

#include <string>
#include <vector>

namespace velmora::GitCommand {

// The text unchanged when it is not empty and every character is one of the
// 71 safe ones (ASCII letters, digits and - _ . / : @ + = ,); otherwise in
// single quotes, each single quote written as '\''.
std::string quote(const std::string& argument);

// The executable's file name (unquoted) and each argument quoted, joined by
// single blanks.
std::string display(const std::string& executable, const std::vector<std::string>& args);

}  // namespace velmora::GitCommand
