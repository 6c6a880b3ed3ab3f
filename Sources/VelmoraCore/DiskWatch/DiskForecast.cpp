// The forecast's projection, its confidence words and its JSON form.
#include "DiskWatch/DiskForecast.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "Model/StoredDateCodec.hpp"

namespace velmora {

namespace {

// Floors to whole seconds first, so the microsecond remainder is never negative, even before 1970:
// 1.5 s before the epoch floors to -2 s and leaves 500000. The codec's text is cut to its 19
// characters of date and time, and index 10 becomes the "T" that dateMember looks for.
std::string dateText(Date date) {
    const auto seconds = std::chrono::floor<std::chrono::seconds>(date);
    std::string text = StoredDateCodec::text(seconds).substr(0, 19);
    text[10] = 'T';
    return text + fmt::format(".{:06}Z", (date - seconds).count());
}

// The length is tested first, so index 10 and the last character exist when they are read. The
// final "Z" is cut off before the codec parses the rest; a missing key or a non-string value
// throws from the JSON library instead.
Date dateMember(const nlohmann::json& object, const char* key) {
    const auto text = object.at(key).get<std::string>();
    std::optional<Date> date;
    if (text.size() > 19 && text[10] == 'T' && text.back() == 'Z') {
        date = StoredDateCodec::date(std::string_view(text).substr(0, text.size() - 1));
    }
    if (!date) throw std::invalid_argument(fmt::format("{} is not a date", key));
    return *date;
}

std::int64_t integerMember(const nlohmann::json& object, const char* key) {
    const auto& value = object.at(key);
    if (!value.is_number_integer()) throw std::invalid_argument(fmt::format("{} is not an integer", key));
    return value.get<std::int64_t>();
}

}  // namespace

// A straight line from usedBytes, with NaN days treated as 0. With 400 used, 50 a day and a
// capacity of 500, day 1 gives 450 and day 3 gives 550, cut to 500. The comparison is made on
// doubles before the cast, so a huge projection never reaches the integer conversion.
std::int64_t DiskForecast::projectedUsed(double days) const {
    const double d = std::isnan(days) || days < 0 ? 0 : days;
    const double projected =
        std::round(static_cast<double>(usedBytes) + static_cast<double>(bytesPerDay) * d);
    if (projected >= static_cast<double>(capacityBytes)) return capacityBytes;
    return static_cast<std::int64_t>(projected);
}

// Ends at maxDays or at the full date, whichever comes first: with daysToFull 12.5, a limit of 30
// gives 12.5 days and true, a limit of 7 gives 7 days and false. The flag compares days, not
// bytes, so it holds even if the rounded bytesPerDay leaves projectedUsed slightly below the
// capacity.
DiskForecast::Segment DiskForecast::segment(double maxDays) const {
    const double d = std::isnan(maxDays) || maxDays < 0 ? 0 : maxDays;
    const double days = std::min(d, daysToFull);
    return Segment{days, projectedUsed(days), d >= daysToFull};
}

// The ordered object keeps the keys in insertion order; a plain json object would sort them.
nlohmann::ordered_json DiskForecast::toJSON() const {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    object["fullDate"] = dateText(fullDate);
    object["basisDays"] = basisDays;
    object["confidence"] = word(confidence);
    object["bytesPerDay"] = bytesPerDay;
    object["daysToFull"] = daysToFull;
    object["usedBytes"] = usedBytes;
    object["capacityBytes"] = capacityBytes;
    object["asOf"] = dateText(asOf);
    return object;
}

DiskForecast DiskForecast::fromJSON(const nlohmann::json& object) {
    if (!object.is_object()) throw std::invalid_argument("a forecast is not an object");
    DiskForecast forecast;
    forecast.fullDate = dateMember(object, "fullDate");
    const auto basis = integerMember(object, "basisDays");
    // Checked while still 64 bits wide, because the narrowing cast below would change an oversized
    // value without an error.
    if (basis < std::numeric_limits<int>::min() || basis > std::numeric_limits<int>::max()) {
        throw std::invalid_argument("basisDays is out of range");
    }
    forecast.basisDays = static_cast<int>(basis);
    const auto confidence = confidenceNamed(object.at("confidence").get<std::string>());
    if (!confidence) throw std::invalid_argument("confidence is not a known word");
    forecast.confidence = *confidence;
    forecast.bytesPerDay = integerMember(object, "bytesPerDay");
    // Any JSON number is accepted here, so a whole value written as 12 reads as well as 12.5.
    const auto& days = object.at("daysToFull");
    if (!days.is_number()) throw std::invalid_argument("daysToFull is not a number");
    forecast.daysToFull = days.get<double>();
    forecast.usedBytes = integerMember(object, "usedBytes");
    forecast.capacityBytes = integerMember(object, "capacityBytes");
    forecast.asOf = dateMember(object, "asOf");
    return forecast;
}

std::string_view DiskForecast::word(Confidence confidence) {
    switch (confidence) {
        case Confidence::low:
            return "low";
        case Confidence::medium:
            return "medium";
        case Confidence::high:
            return "high";
    }
    return "low";
}

// Matching is exact and case-sensitive: "High" gives nothing, which makes fromJSON throw.
std::optional<DiskForecast::Confidence> DiskForecast::confidenceNamed(std::string_view word) {
    if (word == "low") return Confidence::low;
    if (word == "medium") return Confidence::medium;
    if (word == "high") return Confidence::high;
    return std::nullopt;
}

}  // namespace velmora
