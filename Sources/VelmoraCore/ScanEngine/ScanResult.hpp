// The outcome of one root's walk into the index.
#pragma once

#include <string>
#include <vector>

#include "Model/ScanFailure.hpp"

namespace velmora {

struct ScanResult {
    std::string scanId;
    long long recordsWritten = 0;
    std::vector<ScanFailure> failures;  // in the order they happened
    long long bundleIdRecords = 0;      // stored records that carry a bundle id
    long long filesWritten = 0;         // stored records that are files (ScanRecordStore::countsAsFile)

    bool succeeded() const { return failures.empty(); }
    bool operator==(const ScanResult&) const = default;
};

}  // namespace velmora
