#include "Agents/MCPProbeResult.hpp"

#include <fmt/format.h>

namespace velmora {

std::string MCPProbeResult::summary() const {
    return fmt::format("{} tools, overview in {}", toolCount, formatSeconds(overviewSeconds));
}

std::string MCPProbeResult::formatSeconds(double seconds) {
    return seconds < 10 ? fmt::format("{:.2f} s", seconds) : fmt::format("{:.0f} s", seconds);
}

}  // namespace velmora
