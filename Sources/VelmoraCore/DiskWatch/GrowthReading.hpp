// The growth of one sample against its baseline (the oldest sample within a
// day before it, or the last one before a pause of a day or more).
#pragma once

#include <cstdint>

#include "DiskWatch/VolumeSample.hpp"

namespace velmora {

struct GrowthReading {
    VolumeSample sample;
    VolumeSample baseline;
    std::int64_t deltaBytes = 0;  // usedImportant(sample) - usedImportant(baseline)
    double span = 0;              // seconds from the baseline to the sample
    bool isPurgeable = false;     // the sample's step filled purgeable space

    bool operator==(const GrowthReading&) const = default;
};

}  // namespace velmora
