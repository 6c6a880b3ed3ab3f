// A list of scan records made ready for the index before the write lock is
// taken: the stored date texts are formatted here, on the thread that filled
// the batch, so the one writer only binds the batch and steps SQLite. The
// texts of a batch share one buffer, so a record costs no allocation here.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Model/ScanRecord.hpp"

namespace velmora {

class ScanRecordBatch {
public:
    // The records must stay alive and unchanged while the batch is used.
    explicit ScanRecordBatch(const std::vector<ScanRecord>& records);

    const std::vector<ScanRecord>& records() const { return records_; }
    std::size_t size() const { return records_.size(); }
    // The stored texts of record i's modification and added dates.
    std::string_view modifiedAtText(std::size_t i) const;
    std::optional<std::string_view> addedAtText(std::size_t i) const;
    // The scans the records belong to.
    const std::set<std::string>& scanIds() const { return scanIds_; }

private:
    const std::vector<ScanRecord>& records_;
    std::vector<char> dates_;  // per record: its modification text, then its added text
    std::set<std::string> scanIds_;
};

}  // namespace velmora
