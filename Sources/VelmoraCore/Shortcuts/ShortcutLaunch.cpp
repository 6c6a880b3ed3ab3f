// The background-intent launch rule.
#include "Shortcuts/ShortcutLaunch.hpp"

#include <algorithm>

namespace velmora::ShortcutLaunch {

bool isBackgroundLaunch(std::int32_t parentPID, bool wasActive, const std::vector<std::string>& arguments,
                        bool watchLaunch) {
    if (parentPID != 1 || wasActive || watchLaunch) return false;
    // Arguments are compared whole, so "--watch=1" does not count as "--watch". With no arguments
    // the result is true, and the checks above have decided alone.
    return std::none_of(arguments.begin(), arguments.end(),
                        [](const std::string& argument) { return argument == "--mcp-bridge" || argument == "--watch"; });
}

}  // namespace velmora::ShortcutLaunch
