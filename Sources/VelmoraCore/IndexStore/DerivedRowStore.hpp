// The rows a scan owns besides its records. Reads throw
// IndexStoreError::readFailed, writes IndexStoreError::writeFailed and change
// nothing when they fail; writes for an abandoned scan fail carrying
// CancellationError.
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Intelligence/DevCacheRecord.hpp"

namespace velmora {

class DerivedRowStore {
public:
    // The scan's developer-cache findings, largest first.
    static std::vector<DevCacheRecord> devCaches(IndexStore& store, const std::string& scanId);
    // Inserts one row in a transaction of its own.
    static void write(IndexStore& store, const DevCacheRecord& record);
    static void deleteDevCaches(IndexStore& store, const std::string& scanId);
};

}  // namespace velmora
