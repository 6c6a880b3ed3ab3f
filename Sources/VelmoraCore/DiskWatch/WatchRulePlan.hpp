// The reclaim plan a watch rule offers for its source: only the items that
// need no confirmation (tier auto). Items of tier confirm or destructive stay
// for the user to review in the developer-cache section; their bytes are
// counted for the line that says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Action/ReclaimPlan.hpp"
#include "IndexStore/IndexStore.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora::WatchRulePlan {

// The source's rows of tier auto with a size above 0 and usable members
// (none, or a list that decodes and is not empty), in their order.
std::vector<DevCacheRecord> rows(const std::string& source, const std::vector<DevCacheRecord>& records);
// The bytes of the source's usable rows of tier confirm.
std::int64_t confirmBytes(const std::string& source, const std::vector<DevCacheRecord>& records);
// The plan builder's plan of the source, cut down to the items of its auto
// rows (and the protected items among them); absent when nothing is left to
// clean, when every such item is protected, or when the builder fails. The
// builder reads the user's protected list beside the index.
std::optional<ReclaimPlan> build(IndexStore& store, const std::string& scanId, const std::string& source,
                                 const std::vector<DevCacheRecord>& records);

}  // namespace velmora::WatchRulePlan
