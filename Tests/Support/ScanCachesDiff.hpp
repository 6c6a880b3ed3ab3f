// Compares the derived caches of two scans in one index: the scan totals,
// the category totals and the current folder-rollup trees, node by node (each
// node by its folder path, its payload decoded, its largest files in rank
// order so that the order they were met in does not count).
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"

namespace velmora::test {

// One line per difference, "<what>: <a's> | <b's>"; a missing cache is a
// difference. Empty when both scans' caches say the same.
std::vector<std::string> scanCachesDifference(IndexStore& store, const std::string& a, const std::string& b);

}  // namespace velmora::test
