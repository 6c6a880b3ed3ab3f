// Annotates scan records while a walk runs: sets a record's category and the
// bundle id of the application that owns its path, leaving every other field
// as it was. One instance may be used from several threads at once.
#pragma once

#include "ScanRecord.hpp"

namespace velmora {

class ScanRecordAnnotator {
public:
    virtual ~ScanRecordAnnotator() = default;
    // Never fails.
    virtual void annotate(ScanRecord& record) const = 0;
};

}  // namespace velmora
