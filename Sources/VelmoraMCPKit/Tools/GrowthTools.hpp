// Functions shared by the growth tools and the "explain_growth" prompt.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <unicode/timezone.h>

namespace velmora {

class GrowthTools {
public:
    using Date = std::chrono::system_clock::time_point;
    struct DayInterval {
        Date start;  // local midnight of the day
        Date end;    // local midnight of the next day (23 or 25 hours later on clock changes)
    };

    // "YYYY-MM-DD" naming a real day of the Gregorian calendar in the time zone.
    static std::optional<DayInterval> parseDay(std::string_view text, const icu::TimeZone& timeZone);

    // The text of the "explain_growth" prompt: the hand-off text for the event
    // (which wins) or the day, or the general text when neither can be used.
    static std::string promptText(const std::optional<std::string>& day, std::optional<std::int64_t> eventId);
};

}  // namespace velmora
