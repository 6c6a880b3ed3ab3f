/*
 * Decides how far the outcome of a history replay can be relied on, and carries that outcome to
 * JSON and back under the same keys.
 */
#include "ChangeJournal/JournalReplayReport.hpp"

#include <nlohmann/json.hpp>

namespace velmora {

// Running out of budget is acceptable here: historyDone false with budgetExhausted true is usable,
// but not complete.
bool JournalReplayReport::isUsable() const {
    return !failed && !idsWrapped && !mustScanSubDirs && !rootChanged && (historyDone || budgetExhausted);
}

// Stricter than isUsable, so a complete report is also a usable one.
bool JournalReplayReport::isComplete() const {
    return !failed && !idsWrapped && !mustScanSubDirs && !rootChanged && historyDone && !budgetExhausted;
}

nlohmann::ordered_json JournalReplayReport::toJSON() const {
    nlohmann::ordered_json object;
    object["eventsSeen"] = eventsSeen;
    // An absent id leaves the key out; reading accepts a missing key or null.
    if (lastEventId) object["lastEventId"] = *lastEventId;
    object["historyDone"] = historyDone;
    object["mustScanSubDirs"] = mustScanSubDirs;
    object["mustScanPaths"] = mustScanPaths;
    object["idsWrapped"] = idsWrapped;
    object["rootChanged"] = rootChanged;
    object["budgetExhausted"] = budgetExhausted;
    object["failed"] = failed;
    return object;
}

// Apart from lastEventId each key is required: a missing one or a wrong type throws, so no
// half-filled report is returned.
JournalReplayReport JournalReplayReport::fromJSON(const nlohmann::json& object) {
    JournalReplayReport report;
    report.eventsSeen = object.at("eventsSeen").get<long long>();
    if (auto it = object.find("lastEventId"); it != object.end() && !it->is_null()) {
        report.lastEventId = it->get<std::uint64_t>();
    }
    report.historyDone = object.at("historyDone").get<bool>();
    report.mustScanSubDirs = object.at("mustScanSubDirs").get<bool>();
    report.mustScanPaths = object.at("mustScanPaths").get<std::vector<std::string>>();
    report.idsWrapped = object.at("idsWrapped").get<bool>();
    report.rootChanged = object.at("rootChanged").get<bool>();
    report.budgetExhausted = object.at("budgetExhausted").get<bool>();
    report.failed = object.at("failed").get<bool>();
    return report;
}

}  // namespace velmora
