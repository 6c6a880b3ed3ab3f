// The rows a scan owns besides its records. Reads throw
// IndexStoreError::readFailed, writes IndexStoreError::writeFailed and change
// nothing when they fail; writes for an abandoned scan fail carrying
// CancellationError.
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Intelligence/DevCacheRecord.hpp"
#include "Workflow/AppRollup.hpp"

namespace velmora {

class DerivedRowStore {
public:
    // The scan's rollups, largest application first.
    static std::vector<AppRollup> appRollups(IndexStore& store, const std::string& scanId);
    static void write(IndexStore& store, const AppRollup& rollup);
    // Replaces every rollup of the scan at once; an empty list only clears.
    static void replaceAppRollups(IndexStore& store, const std::string& scanId,
                                  const std::vector<AppRollup>& rollups);
    static void deleteAppRollups(IndexStore& store, const std::string& scanId);

    // The scan's developer-cache findings, largest first.
    static std::vector<DevCacheRecord> devCaches(IndexStore& store, const std::string& scanId);
    // Inserts one row in a transaction of its own.
    static void write(IndexStore& store, const DevCacheRecord& record);
    static void deleteDevCaches(IndexStore& store, const std::string& scanId);
};

}  // namespace velmora
