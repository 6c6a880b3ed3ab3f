// What a growth explanation is about: one disk-watch growth event, or a
// period of time (with the date field it is measured by).
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace velmora {

struct GrowthSubject {
    enum class Kind { growthEvent, period };
    using Date = std::chrono::system_clock::time_point;

    Kind kind = Kind::period;
    std::optional<std::int64_t> eventId;
    std::optional<Date> start;
    std::optional<Date> end;
    std::optional<std::int64_t> deltaBytes;
    std::optional<std::string> dateField;  // "added" or "modified" for a period
    std::optional<Date> indexedAt;

    static GrowthSubject event(std::optional<std::int64_t> eventId, std::int64_t deltaBytes) {
        GrowthSubject s;
        s.kind = Kind::growthEvent;
        s.eventId = eventId;
        s.deltaBytes = deltaBytes;
        return s;
    }

    static GrowthSubject period(Date start, Date end, std::string field) {
        GrowthSubject s;
        s.kind = Kind::period;
        s.start = start;
        s.end = end;
        s.dateField = std::move(field);
        return s;
    }
};

}  // namespace velmora
