/*
 * Builds the block that tells how old a scan's data is. The completion date is preferred, the
 * creation date stands in for it, and `now` comes from the caller, so the result depends on the
 * arguments alone.
 */
#include "Tools/ScanAge.hpp"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace velmora::ScanAge {

std::string utcText(Date date) {
    // floor rounds towards the past even before 1970, where a plain cast would round towards zero.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(date).time_since_epoch().count();
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec);
}

JSONValue json(const std::optional<Scan>& scan, Date now) {
    if (!scan) return JSONValue{{"scan_id", nullptr}, {"scanned_at", nullptr}, {"age_hours", nullptr}};
    const std::optional<Date> reference = scan->completedAt ? scan->completedAt : scan->createdAt;
    if (!reference) {
        return JSONValue{{"scan_id", scan->scanId},
                         {"scanned_at", nullptr},
                         {"age_hours", nullptr},
                         {"note", "This scan predates recorded scan dates; treat it as old and suggest a rescan."}};
    }
    // Hours with one decimal: 5400 seconds give 1.5.
    const double hours = std::chrono::duration<double>(now - *reference).count() / 3600.0;
    double rounded = std::round(hours * 10) / 10;
    // A scan dated after `now`, as when the clock was set back, shows age 0.
    if (rounded < 0) rounded = 0;
    return JSONValue{{"scan_id", scan->scanId}, {"scanned_at", utcText(*reference)}, {"age_hours", rounded}};
}

}  // namespace velmora::ScanAge
