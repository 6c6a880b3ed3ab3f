#include "Tools/ToolContext.hpp"

namespace velmora {

std::optional<std::string> ToolContext::abandonRunningScan(std::chrono::milliseconds) {
    if (ownership_ != ScanOwnership::session) return std::nullopt;
    return std::nullopt;
}

}  // namespace velmora
