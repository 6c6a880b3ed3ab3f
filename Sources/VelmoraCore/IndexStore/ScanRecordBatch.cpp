/*
 * Formats the dates of a record list into one buffer of fixed-width slots and gathers the distinct
 * scan ids, all in the constructor. The text getters return views into that buffer, valid only
 * while the batch lives.
 */
#include "IndexStore/ScanRecordBatch.hpp"

#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

constexpr std::size_t kTextLength = StoredDateCodec::textLength;

}  // namespace

ScanRecordBatch::ScanRecordBatch(const std::vector<ScanRecord>& records) : records_(records) {
    dates_.resize(records.size() * 2 * kTextLength);
    const std::string* lastScanId = nullptr;
    char* out = dates_.data();
    for (const auto& r : records) {
        if (lastScanId == nullptr || *lastScanId != r.scanId) {
            scanIds_.insert(r.scanId);
            lastScanId = &r.scanId;
        }
        StoredDateCodec::write(r.modifiedAt, out);
        if (r.addedAt) StoredDateCodec::write(*r.addedAt, out + kTextLength);
        out += 2 * kTextLength;
    }
}

std::string_view ScanRecordBatch::modifiedAtText(std::size_t i) const {
    // With L as the text length, record 1 has its modification text at 2L and its added text at
    // 3L.
    return {dates_.data() + 2 * kTextLength * i, kTextLength};
}

std::optional<std::string_view> ScanRecordBatch::addedAtText(std::size_t i) const {
    // The slot of a record without an added date holds only zero bytes, so it must not be handed
    // out as text.
    if (!records_[i].addedAt) return std::nullopt;
    return std::string_view(dates_.data() + (2 * i + 1) * kTextLength, kTextLength);
}

}  // namespace velmora
