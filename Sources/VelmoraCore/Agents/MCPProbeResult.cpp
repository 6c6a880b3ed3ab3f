/*
 * Turns a passed test's numbers into display text; the time-out error uses the same format for
 * seconds.
 */
#include "Agents/MCPProbeResult.hpp"

#include <fmt/format.h>

#include "Model/L10n.hpp"

namespace velmora {

std::string MCPProbeResult::summary() const {
    return fmt::format("{}, overview in {}", L10n::plural(toolCount, "{} tool", "{} tools"),
                       formatSeconds(overviewSeconds));
}

std::string MCPProbeResult::formatSeconds(double seconds) {
    // The unrounded value picks the format, so 9.996 gives "10.00 s" and 10 gives "10 s".
    return seconds < 10 ? fmt::format("{:.2f} s", seconds) : fmt::format("{:.0f} s", seconds);
}

}  // namespace velmora
