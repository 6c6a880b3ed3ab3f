// The scan-age block of a payload: which scan it describes and how old it is.
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "Protocol/JSONValue.hpp"

namespace velmora::ScanAge {

using Date = std::chrono::system_clock::time_point;

// The dates of one scan that the block needs.
struct Scan {
    std::string scanId;
    std::optional<Date> createdAt;
    std::optional<Date> completedAt;
};

// {"scan_id", "scanned_at", "age_hours"} (all null without a scan), with a
// "note" for a scan that has no recorded dates.
JSONValue json(const std::optional<Scan>& scan, Date now);

// ISO 8601 in UTC with whole seconds and "Z".
std::string utcText(Date date);

}  // namespace velmora::ScanAge
