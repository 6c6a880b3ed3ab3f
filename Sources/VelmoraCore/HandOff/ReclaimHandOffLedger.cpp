/*
 * Applies the closing of a plan to the ledger; non-proposals change nothing there.
 */
#include "HandOff/ReclaimHandOffLedger.hpp"

namespace velmora {

void ReclaimHandOffLedger::closed(const std::string& planId, bool ran, Time at) {
    if (ran || !proposals.contains(planId)) return;
    proposals.erase(planId);
    lastDismissal = at;
}

}  // namespace velmora
