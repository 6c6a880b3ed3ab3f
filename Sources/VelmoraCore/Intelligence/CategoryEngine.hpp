// Re-classifies every record of an existing scan in one write transaction,
// `batchSize` records between progress reports. A failure, an abandoned scan
// included, arrives as IndexStoreError::writeFailed and changes nothing.
#pragma once

#include <string>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"

namespace velmora {

class CategoryEngine {
public:
    CategoryEngine(IndexStore& store, long long batchSize);

    // Returns the number of records updated; `progress` gets (done, total).
    long long classifyAll(const std::string& scanId, const ScanRecordStore::BatchProgress& progress = {});

private:
    IndexStore& store_;
    long long batchSize_;
};

}  // namespace velmora
