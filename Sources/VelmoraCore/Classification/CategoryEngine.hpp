// Re-classifies every record of an existing scan in one write transaction,
// `batchSize` records between progress reports. A failure, an abandoned scan
// included, arrives as IndexStoreError::writeFailed and changes nothing.
#pragma once

#include <string>

#include "IndexStore/IndexStore.hpp"
#include "IndexStore/ScanRecordStore.hpp"
#include "Platform/FlatpakInstallations.hpp"

namespace velmora {

class CategoryEngine {
public:
    // Records inside the Flatpak installations' "app" folders are applications.
    CategoryEngine(IndexStore& store, long long batchSize,
                   FlatpakInstallations flatpak = FlatpakInstallations::system());

    // Returns the number of records updated; `progress` gets (done, total).
    long long classifyAll(const std::string& scanId, const ScanRecordStore::BatchProgress& progress = {});

private:
    IndexStore& store_;
    long long batchSize_;
    FlatpakInstallations flatpak_;
};

}  // namespace velmora
