// Which path selectors name something the scan holds. A plan is sized from
// the scan, so a path the scan never saw (or one that was created since)
// would be planned at a guess; the command line and the MCP tools refuse
// such selectors before a plan is built.
#pragma once

#include <string>
#include <vector>

#include "Action/ReclaimSelector.hpp"
#include "IndexStore/IndexStore.hpp"

namespace velmora {

class PathSelectorScope {
public:
    // The paths of the path selectors, in order, that the scan holds no row
    // for: neither a record at or below the path nor a further name of a
    // hard-linked file. Throws IndexStoreError::readFailed.
    static std::vector<std::string> notInScan(IndexStore& store, const std::string& scanId,
                                              const std::vector<ReclaimSelector>& selectors);
    // "These paths are not in scan <id>: <a>, <b>. path: selectors must name
    // a file or folder the scan indexed" (the callers add how to go on).
    static std::string message(const std::string& scanId, const std::vector<std::string>& paths);
    // The file-system path of a path selector (its value is a file URL).
    static std::string path(const ReclaimSelector& selector);
};

}  // namespace velmora
