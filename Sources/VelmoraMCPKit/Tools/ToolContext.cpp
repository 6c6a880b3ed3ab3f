#include "Tools/ToolContext.hpp"

#include "Tools/ScanAge.hpp"

namespace velmora {

// The index is not opened by the tools yet: there is no default scan, and a
// named scan cannot be found, which the placeholder reports.
JSONValue ToolContext::scanAge(const std::optional<std::string>& scanId) const {
    if (!scanId) return ScanAge::json(std::nullopt, now());
    return ScanAge::json(ScanAge::Scan{*scanId, std::nullopt, std::nullopt}, now());
}

std::optional<std::string> ToolContext::abandonRunningScan(std::chrono::milliseconds) {
    if (ownership_ != ScanOwnership::session) return std::nullopt;
    return std::nullopt;
}

}  // namespace velmora
