// The Docker rows the panel shows: the current scan's stored rows, or, when
// the last check could not write its rows (a scan or compaction held the
// index), the rows of that check's inspection built in memory for the scan.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Features/DevCaches/DockerPanelSnapshot.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora::DockerPanelRows {

// `stored` when there is no snapshot, when its rows were stored or without a
// scan id; otherwise one row per location of the inspection, in order, for
// `scanId` (a location whose row cannot be made is left out). Writes nothing.
std::vector<DevCacheRecord> planRows(const std::optional<DockerPanelSnapshot>& snapshot,
                                     const std::vector<DevCacheRecord>& stored,
                                     const std::optional<std::string>& scanId);

}  // namespace velmora::DockerPanelRows
