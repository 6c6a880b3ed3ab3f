// A name of a hard-linked file frees nothing while the file keeps another
// name outside the plan: du counts a file once, and removing one of its
// names leaves its blocks to the others. The scan counts such a file's bytes
// under the name it recorded first; a plan item that holds that name is
// sized without them unless every name of the file is inside the plan's
// items, and says how much it left out (ReclaimPlanItem::keptByOtherNames).
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/ReclaimPlanItem.hpp"

namespace velmora::LinkedNames {

// Sizes the file and folder items of a plan being built so. Throws
// IndexStoreError::readFailed when the index cannot be read.
void countOnce(IndexStore& store, const std::string& scanId, std::vector<ReclaimPlanItem>& items);

}  // namespace velmora::LinkedNames
