// What the rules were told, the newest only.
#include "Services/Watch/WatchRulesModel.hpp"

namespace velmora {

std::optional<std::string> WatchRulesModel::confirmNote(const std::string&) const {
    return std::nullopt;
}

void WatchRulesModel::sampleTaken(bool liveRead) {
    lastLiveRead = liveRead;
    ++samplesTaken;
}

void WatchRulesModel::scanReadings(const std::vector<DevCacheRecord>& records, Date at) {
    lastReadingAt = at;
    lastReadingCount = records.size();
    ++readings;
}

}  // namespace velmora
