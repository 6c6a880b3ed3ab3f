// A list of scan records made ready for the index before the write lock is
// taken: the stored date texts are formatted here, on the thread that filled
// the batch, so the one writer only binds the batch and steps SQLite.
#pragma once

#include <optional>
#include <set>
#include <string>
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
    const std::string& modifiedAtText(std::size_t i) const { return modifiedAt_[i]; }
    const std::optional<std::string>& addedAtText(std::size_t i) const { return addedAt_[i]; }
    // The scans the records belong to.
    const std::set<std::string>& scanIds() const { return scanIds_; }

private:
    const std::vector<ScanRecord>& records_;
    std::vector<std::string> modifiedAt_;
    std::vector<std::optional<std::string>> addedAt_;
    std::set<std::string> scanIds_;
};

}  // namespace velmora
