// How a finished scan was produced: a full walk, or an incremental update of
// an earlier scan with the number of folders it read again. Only the kind is
// stored with the scan; the rest travels in the workflow's result and texts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Model/Date.hpp"
#include "Model/IncrementalFallback.hpp"

namespace velmora {

struct ScanMode {
    enum class Kind { full, incremental };

    Kind kind = Kind::full;
    std::optional<long long> changedFolders;
    std::optional<std::string> baseScanId;
    std::optional<Date> since;
    std::optional<IncrementalFallback> fallback;

    bool operator==(const ScanMode&) const = default;

    // Kind full, nothing else: where every scan starts.
    static ScanMode full() { return {}; }

    // "Full scan", or "Updated 12 changed folders since 09:41".
    std::string summary() const;

    // The short since text of a date: its time when it falls on the same day
    // as `now` in the time zone, its month and day within the same year, else
    // month, day and year. The time zone is an ICU id; empty means the
    // system's.
    static std::string sinceText(Date date, Date now, const std::string& timeZone = {});

    // "full" / "incremental", and back (exact text only).
    static std::string_view rawValue(Kind kind);
    static std::optional<Kind> kindFromRaw(std::string_view raw);
};

}  // namespace velmora
