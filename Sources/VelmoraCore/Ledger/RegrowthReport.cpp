#include "Ledger/RegrowthReport.hpp"

namespace velmora {

std::optional<RegrowthReport::UnderFolder> RegrowthReport::regrowth(const std::string& folder) const {
    if (const auto own = byPath.find(folder); own != byPath.end()) {
        return UnderFolder{own->second.cameBackBytes(), own->second.cleanedAt};
    }
    const std::string prefix = folder == "/" ? folder : folder + "/";
    std::optional<UnderFolder> sum;
    // Paths below the folder sort right after its prefix.
    for (auto row = byPath.lower_bound(prefix); row != byPath.end() && row->first.starts_with(prefix);
         ++row) {
        if (!sum) {
            sum = UnderFolder{row->second.cameBackBytes(), row->second.cleanedAt};
        } else {
            sum->cameBack += row->second.cameBackBytes();
            if (row->second.cleanedAt < sum->since) sum->since = row->second.cleanedAt;
        }
    }
    return sum;
}

}  // namespace velmora
