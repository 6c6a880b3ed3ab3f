#include "IndexStore/ScanRecordBatch.hpp"

#include "Model/StoredDateCodec.hpp"

namespace velmora {

ScanRecordBatch::ScanRecordBatch(const std::vector<ScanRecord>& records) : records_(records) {
    modifiedAt_.reserve(records.size());
    addedAt_.reserve(records.size());
    const std::string* lastScanId = nullptr;
    for (const auto& r : records) {
        if (lastScanId == nullptr || *lastScanId != r.scanId) {
            scanIds_.insert(r.scanId);
            lastScanId = &r.scanId;
        }
        modifiedAt_.push_back(StoredDateCodec::text(r.modifiedAt));
        addedAt_.push_back(r.addedAt ? std::optional(StoredDateCodec::text(*r.addedAt)) : std::nullopt);
    }
}

}  // namespace velmora
