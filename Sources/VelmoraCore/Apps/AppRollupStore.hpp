// The application rollups of a scan, stored in `app_rollups`. Reads throw
// IndexStoreError::readFailed, writes IndexStoreError::writeFailed and change
// nothing when they fail; writes for an abandoned scan fail carrying
// CancellationError.
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/AppRollup.hpp"

namespace velmora {

class AppRollupStore {
public:
    // The scan's rollups, largest application first.
    static std::vector<AppRollup> appRollups(IndexStore& store, const std::string& scanId);
    static void write(IndexStore& store, const AppRollup& rollup);
    // Replaces every rollup of the scan at once; an empty list only clears.
    static void replaceAppRollups(IndexStore& store, const std::string& scanId,
                                  const std::vector<AppRollup>& rollups);
    static void deleteAppRollups(IndexStore& store, const std::string& scanId);
};

}  // namespace velmora
