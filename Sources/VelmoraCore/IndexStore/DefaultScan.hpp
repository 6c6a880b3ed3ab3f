// The scan used wherever none is named, and the probe that tells whether a
// legacy scan (one without stored roots) indexed the home folder.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanSummary.hpp"

namespace velmora {

class DefaultScan {
public:
    // The default scan among `scans` (newest first), or among all scans when
    // none are given. Throws IndexStoreError::readFailed when the listing or a
    // probe fails; there is no partial answer.
    static std::optional<ScanSummary> defaultScan(IndexStore& store,
                                                  const std::optional<std::vector<ScanSummary>>& scans,
                                                  const std::set<std::string>& excluding,
                                                  const std::string& home);

    // Whether the scan has a record at exactly one of the paths.
    static bool scanHasRows(IndexStore& store, const std::string& scanId,
                            const std::vector<std::string>& paths);
};

}  // namespace velmora
