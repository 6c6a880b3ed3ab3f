// The disk watch's limit labels.
#include "DiskWatch/DiskWatchThresholdCopy.hpp"

#include "Model/L10n.hpp"
#include "Model/ShortBytes.hpp"

namespace velmora::DiskWatchThresholdCopy {

std::string floor(std::int64_t bytes) {
    if (bytes <= 0) return L10n::tr("Free space alert off");
    return L10n::tr("Alert when less than {} is free", GrowthExplainer::shortBytes(bytes));
}

// Has no off case, unlike floor and value: 0 or a negative figure still goes through shortBytes
// into the sentence.
std::string growth(std::int64_t bytes) {
    return L10n::tr("Alert if it grows {} in a day", GrowthExplainer::shortBytes(bytes));
}

std::string value(std::int64_t bytes) {
    // Zero and below count as off, the same boundary as in floor.
    if (bytes > 0) return GrowthExplainer::shortBytes(bytes);
    return L10n::tr("Off");
}

}  // namespace velmora::DiskWatchThresholdCopy
