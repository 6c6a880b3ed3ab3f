// The line of a program's output that explains what happened: the last line
// that holds more than spaces and tabs, cut to 300 characters with "..." when
// longer. Error texts of tools (docker, git, package managers) end with it.
#pragma once

#include <string>

namespace velmora {

std::string lastOutputLine(const std::string& text);

// The last line that holds more than spaces and tabs, trimmed of them, whole.
std::string lastNonEmptyLine(const std::string& text);

}  // namespace velmora
