// Whether a client that reads its configuration only at launch still has to
// be restarted after an edit: while any running instance started at or
// before the edit. With none running, the next launch reads the new file.
// Times are seconds on the boot clock.
#pragma once

#include <vector>

namespace velmora::AgentRestartRule {

bool stillNeeded(double editTime, const std::vector<double>& instanceStarts);

}  // namespace velmora::AgentRestartRule
