// The developer-cache findings of a scan, stored in `dev_caches`. Reads throw
// IndexStoreError::readFailed, writes IndexStoreError::writeFailed and change
// nothing when they fail; writes for an abandoned scan fail carrying
// CancellationError.
#pragma once

#include <string>
#include <vector>

#include "IndexStore/IndexStore.hpp"
#include "Model/DevCacheRecord.hpp"

namespace velmora {

class DevCacheStore {
public:
    // The scan's findings, largest first.
    static std::vector<DevCacheRecord> devCaches(IndexStore& store, const std::string& scanId);
    static void write(IndexStore& store, const DevCacheRecord& record);
    static void deleteDevCaches(IndexStore& store, const std::string& scanId);
    // Makes the scan's rows of one detector equal to the records (those of
    // another scan or detector are ignored), in one transaction. Rows are
    // compared by their content, in any order, ids and duplicate notes
    // aside; equal rows are left alone with their ids. True when replaced.
    static bool replaceDevCaches(IndexStore& store, const std::string& scanId, const std::string& detectorName,
                                 const std::vector<DevCacheRecord>& records);
    // The text two rows of one scan and detector are compared by.
    static std::vector<std::string> rowKey(const DevCacheRecord& record);
    // One text per clean command, whatever the key order or spacing of its JSON.
    static std::string commandKey(const std::string& cleanCommandJSON);
};

}  // namespace velmora
