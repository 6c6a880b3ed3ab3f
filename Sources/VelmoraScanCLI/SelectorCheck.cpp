// The check of preview's and reclaim's selectors against the scan: a
// detector or application name that names nothing is a usage error that
// lists the known names, never an empty plan.
#include "Action/ReclaimSelectorCheck.hpp"
#include "IndexStore/IndexStore.hpp"
#include "VelmoraScanCLI.hpp"

namespace velmora {

void VelmoraScanCLI::checkSelectors(const std::string& command, IndexStore& store, const std::string& scanId,
                                    const std::vector<ReclaimSelector>& selectors) {
    if (const auto refusal = ReclaimSelectorCheck::firstRefusal(store, scanId, selectors))
        throw UsageError(command + ": " + *refusal);
}

}  // namespace velmora
