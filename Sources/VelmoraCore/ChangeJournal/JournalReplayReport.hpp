// What one replay of the change history found: how many ordinary events it
// handed on, whether it reached the history end, and whether any part of the
// history was lost. Stored as a JSON object (the disk watch keeps it).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velmora {

struct JournalReplayReport {
    long long eventsSeen = 0;
    std::optional<std::uint64_t> lastEventId;
    bool historyDone = false;
    bool mustScanSubDirs = false;
    std::vector<std::string> mustScanPaths;
    bool idsWrapped = false;
    bool rootChanged = false;
    bool budgetExhausted = false;
    bool failed = false;

    static constexpr size_t maximumMustScanPaths = 100;

    // Nothing lost or failed, and the replay ended at the history end or by
    // its budget.
    bool isUsable() const;
    // Nothing lost or failed, and the whole history up to now was read.
    bool isComplete() const;

    // The stored form: keys in field order, lastEventId left out when absent.
    nlohmann::ordered_json toJSON() const;
    // Throws nlohmann::json::exception when a key other than lastEventId is
    // missing or has the wrong type.
    static JournalReplayReport fromJSON(const nlohmann::json& object);

    friend bool operator==(const JournalReplayReport&, const JournalReplayReport&) = default;
};

}  // namespace velmora
