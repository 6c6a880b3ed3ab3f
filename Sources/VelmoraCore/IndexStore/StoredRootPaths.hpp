// The roots a stored scan walked, in canonical form, without repeats and
// without roots that lie inside another listed root.
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"

namespace velmora {

// An empty list when the scan has no `scans` row or no roots. Throws readFailed.
std::vector<std::string> storedRootPaths(IndexStore& store, const std::string& scanId);

}  // namespace velmora
