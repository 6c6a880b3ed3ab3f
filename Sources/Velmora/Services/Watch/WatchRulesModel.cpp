// What the rules were told, the newest only, and the notes of the plans they opened.
#include "Services/Watch/WatchRulesModel.hpp"

namespace velmora {

std::optional<WatchRuleConfirmNote> WatchRulesModel::confirmNote(const std::string& planId) const {
    const auto found = notes_.find(planId);
    if (found == notes_.end()) return std::nullopt;
    return found->second;
}

void WatchRulesModel::noteOpened(const std::string& planId, WatchRuleConfirmNote note) {
    notes_[planId] = std::move(note);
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
