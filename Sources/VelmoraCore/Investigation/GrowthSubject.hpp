// What a growth explanation is about: one disk-watch growth event, or a
// period of time (with the date field it is measured by).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "DiskWatch/GrowthAttribution.hpp"
#include "DiskWatch/GrowthEvent.hpp"
#include "Model/Date.hpp"
#include "Model/DateInterval.hpp"
#include "Model/FileDateField.hpp"

namespace velmora {

struct GrowthSubject {
    enum class Kind { growthEvent, period };
    using Date = velmora::Date;  // microseconds, as every stored time point

    Kind kind = Kind::period;
    std::optional<std::int64_t> eventId;
    std::optional<Date> start;
    std::optional<Date> end;  // exclusive for a period
    std::optional<std::int64_t> deltaBytes;
    std::optional<std::string> dateField;  // "added" or "modified" for a period
    std::optional<Date> indexedAt;

    bool operator==(const GrowthSubject&) const = default;

    // The subject of a stored growth event: its window from the baseline
    // sample (or its opening) to the latest sample, its growth, and the scan
    // time of the given attribution or, without one, of its own stored one.
    static GrowthSubject event(const GrowthEvent& event, const std::optional<GrowthAttribution>& attribution);

    // A thin subject that knows only an event id (and a delta, when known),
    // for hand-offs that have not read the event.
    static GrowthSubject event(std::optional<std::int64_t> eventId, std::int64_t deltaBytes) {
        GrowthSubject s;
        s.kind = Kind::growthEvent;
        s.eventId = eventId;
        s.deltaBytes = deltaBytes;
        return s;
    }

    static GrowthSubject period(const DateInterval& interval, FileDateField field) {
        GrowthSubject s;
        s.kind = Kind::period;
        s.start = interval.start;
        s.end = interval.end;
        s.dateField = std::string(toText(field));
        return s;
    }
};

// "growthEvent", "period".
std::string_view rawValue(GrowthSubject::Kind kind);
std::optional<GrowthSubject::Kind> growthSubjectKindFromRaw(std::string_view text);

}  // namespace velmora
