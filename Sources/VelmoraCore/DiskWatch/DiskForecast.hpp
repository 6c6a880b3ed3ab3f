// When the volume is projected to be full at the pace of the last two weeks:
// the full date, what it rests on, its confidence, and the projected line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Model/Date.hpp"

namespace velmora {

struct DiskForecast {
    enum class Confidence { low, medium, high };

    struct Segment {
        double days = 0;
        std::int64_t usedBytes = 0;
        bool reachesCapacity = false;

        friend bool operator==(const Segment&, const Segment&) = default;
    };

    Date fullDate{};
    int basisDays = 0;
    Confidence confidence = Confidence::low;
    std::int64_t bytesPerDay = 0;
    double daysToFull = 0;
    std::int64_t usedBytes = 0;
    // The used space at which nothing is left free to the user: the total
    // less the blocks reserved for root.
    std::int64_t capacityBytes = 0;
    Date asOf{};

    bool isConfident() const { return confidence != Confidence::low; }

    // The used space `days` after asOf (negative counts as 0), never above
    // the capacity.
    std::int64_t projectedUsed(double days) const;
    // The stretch a chart showing at most `maxDays` ahead draws.
    Segment segment(double maxDays) const;

    // One object with the eight field names as keys in field order, the
    // confidence as its word and both dates as ISO 8601 UTC text to the
    // microsecond ("2026-03-14T05:06:07.123456Z"), so a forecast reads back
    // equal. Throws nlohmann::json::exception or std::invalid_argument when
    // the object is not a forecast (a missing key, a wrong type, an unknown
    // word or a date in another form).
    nlohmann::ordered_json toJSON() const;
    static DiskForecast fromJSON(const nlohmann::json& object);

    static std::string_view word(Confidence confidence);
    static std::optional<Confidence> confidenceNamed(std::string_view word);

    friend bool operator==(const DiskForecast&, const DiskForecast&) = default;
};

}  // namespace velmora
