// The restart rule.
#include "Features/AgentAccess/AgentRestartRule.hpp"

#include <algorithm>

namespace velmora::AgentRestartRule {

// An edit at 500 with starts 480 and 510 gives true because of 480; an empty list gives false.
bool stillNeeded(double editTime, const std::vector<double>& instanceStarts) {
    return std::any_of(instanceStarts.begin(), instanceStarts.end(),
                       [editTime](double start) { return start <= editTime; });
}

}  // namespace velmora::AgentRestartRule
