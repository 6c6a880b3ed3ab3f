// The layout of the query benchmarks' generated indexes, shared by the
// index-query benchmark and the application's page benchmarks that read the
// same index: the two scans, the home folder, the folders of a scan and the
// values drawn for each record.
#pragma once

#include <string>

#include "GeneratedIndex.hpp"

namespace velmora::QueryBenchLayout {

inline const std::string bigScan = "bench-big";
inline const std::string otherScan = "bench-other";
inline const std::string home = "/Users/bench";

// /Users/bench/s1m/s250k/s50k nest 50,000, 250,000 and 1,000,000 rows
// (folders of 1,000 entries, each folder's row first); a folder of 300
// files; the rest of the scan under …/rest. Sizes, categories, bundle
// identifiers and dates drawn as a user's disk would hold them.
const GeneratedIndex::Layout& layout();

// The index of `millions` million records in the query benchmarks' folder.
GeneratedIndex& index(long long millions);

}  // namespace velmora::QueryBenchLayout
