// Compares the rows of two scans in one index: the records (path, sizes,
// link count, folder flag, dates, category, bundle id, identifier) and the
// hard-link rows, each way with SQL EXCEPT.
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"

namespace velmora::test {

// One line per row that only one of the scans holds, "only in <scan>: ...";
// empty when both hold the same rows.
std::vector<std::string> scanRowsDifference(IndexStore& store, const std::string& a, const std::string& b);

}  // namespace velmora::test
